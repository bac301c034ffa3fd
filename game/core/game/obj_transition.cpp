#include "game/core/game/obj_transition.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/entity/town_player.hpp"
#include "game/core/events/trigger_events.hpp"
#include "game/core/game/day_end.hpp"
#include "game/core/globals.hpp"

namespace fw::game {

namespace {
bool roomIs(const Runtime& r, int room, std::string_view name) {
  const RoomDef* d = r.roomDef(room);
  return d && d->name == name;
}
}  // namespace

void obj_transition::create() {
  depth = kDepth;
  lockTownPlayers(runtime(), id());
  index = 0;
  transition_speed = 0.5;
  isTrans = false;
  startRoom_ = runtime().roomName();
  sprite = keptSprite<"spr_transition">();
  const SpriteMeta* m = assets().sprite(sprite);
  frames = m ? std::max(m->frames, 1) : kFallbackFrames;
  if (runtime().roomName() != "room_title") postTriggerEvent("transition_start");
}

void obj_transition::step() {
  if (!isTrans) {
    index += transition_speed;
    if (index >= frames) {
      index = frames;
      isTrans = true;
      Runtime& r = runtime();
      if (r.roomDef(coreGlobal.target_room))
        r.room_goto(coreGlobal.target_room);
      else
        log::debugf("room wipe: no room {} to travel to; the wipe uncovers where it is", coreGlobal.target_room);
    }
  } else {
    index -= transition_speed;
    if (index <= 0) {
      index = 0;
      instance_destroy();
    }
  }
}

int obj_transition::shownFrame() const {
  return std::clamp(static_cast<int>(std::floor(index)), 0, frames - 1);
}

void obj_transition::drawGui() {
  const int frame = shownFrame();
  if (sprite >= 0)
    draw_sprite_tiled_ext(sprite, frame, 0, 0, 4, 4, c_black, 1);
  else
    drawPattern(frame);
}

// No art yet: black squares on a grid of 64 interface pixels (16 sprite pixels at scale
// 4), growing with the frame; the last frame fills every cell.
void obj_transition::drawPattern(int frame) const {
  constexpr double kCell = 64;
  const double side = kCell * (frame + 1) / frames;
  const double inset = (kCell - side) / 2;
  const Colour oldColour = draw_get_colour();
  const double oldAlpha = draw_get_alpha();
  draw_set_colour(c_black);
  draw_set_alpha(1);
  for (double y = 0; y < coreGlobal._gui_H; y += kCell)
    for (double x = 0; x < coreGlobal._gui_W; x += kCell)
      draw_rectangle(x + inset, y + inset, x + inset + side, y + inset + side, false);
  draw_set_colour(oldColour);
  draw_set_alpha(oldAlpha);
}

// A room entered while the wipe is still covering came from somewhere else (an input script's
// `room`, the night's forced entry): that room holds, and the wipe uncovers it instead of
// travelling on to its own target afterwards.
void obj_transition::roomStart() {
  if (!isTrans && runtime().roomName() != startRoom_) {
    isTrans = true;
    index = frames;
  }
}

// Runs in the room being left, while the screen is covered.
void obj_transition::roomEnd() {
  Runtime& r = runtime();
  if (r.roomName() == "room_Dungeon" && roomIs(r, coreGlobal.target_room, "room_myroom")) dayEnd();
}

void obj_transition::destroyEvent() {
  releaseTownPlayers(runtime(), id());
  TripEndHooks& h = tripEndHooks();
  for (const auto* hook : {&h.ingredientToasts, &h.recipeToast, &h.guideDialogue})
    if (*hook) (*hook)();
  postTriggerEvent("transition_end");
}

TripEndHooks& tripEndHooks() {
  static TripEndHooks h;
  return h;
}


obj_transition* createTransition() {
  Runtime* r = Runtime::currentPtr();
  if (!r) return nullptr;
  if (auto* t = r->first<obj_transition>()) return t;
  return r->create<obj_transition>(0, 0, "Instances");
}

}  // namespace fw::game
