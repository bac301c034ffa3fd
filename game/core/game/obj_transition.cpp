#include "game/core/game/obj_transition.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/localisation.hpp"
#include "game/story/dialogue/obj_textbox.hpp"
#include "game/story/notification/par_notification.hpp"
#include "game/story/quest/trigger_events.hpp"
#include "game/town/day_end.hpp"
#include "game/town/obj_player.hpp"

namespace fw::game {

namespace {
bool roomIs(const Runtime& r, int room, std::string_view name) {
  const RoomDef* d = r.roomDef(room);
  return d && d->name == name;
}
}  // namespace

void obj_transition::create() {
  depth = kDepth;
  runtime().each<obj_player>([](obj_player& p) { p.StateMachine_.trigger("to_lock"); });
  index = 0;
  transition_speed = 0.5;
  isTrans = false;
  sprite = assets().findQuiet(AssetKind::Sprite, "spr_transition");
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
      if (r.roomDef(global.target_room))
        r.room_goto(global.target_room);
      else
        log::debugf("room wipe: no room {} to travel to; the wipe uncovers where it is", global.target_room);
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
  for (double y = 0; y < global._gui_H; y += kCell)
    for (double x = 0; x < global._gui_W; x += kCell)
      draw_rectangle(x + inset, y + inset, x + inset + side, y + inset + side, false);
  draw_set_colour(oldColour);
  draw_set_alpha(oldAlpha);
}

// Runs in the room being left, while the screen is covered.
void obj_transition::roomEnd() {
  Runtime& r = runtime();
  if (r.roomName() == "room_Dungeon" && roomIs(r, global.target_room, "room_myroom")) dayEnd();
}

void obj_transition::giveBackState(InstanceId player, std::string state) {
  for (auto& [id, s] : giveBack_)
    if (id == player) {
      s = std::move(state);
      return;
    }
  giveBack_.emplace_back(player, std::move(state));
}

void obj_transition::destroyEvent() {
  restorePlayers();
  showPendingToasts();
  openGuideDialogue();
  postTriggerEvent("transition_end");
}

void obj_transition::restorePlayers() {
  runtime().each<obj_player>([this](obj_player& p) {
    for (const auto& [id, state] : giveBack_)
      if (id == p.id()) {
        p.StateMachine_.change(state);
        return;
      }
    // A player that was already locked left "lock", and so stays locked.
    if (p.StateMachine_.hasPrevious()) p.StateMachine_.change(p.StateMachine_.previous());
  });
}

void obj_transition::showPendingToasts() {
  if (global.hasAddIng) {
    const double at = global.addIngIndex;
    Value keys;
    if (at >= 0 && at == std::floor(at)) keys = global.addIngNotic.at(static_cast<std::size_t>(at));
    if (keys.isArray())
      for (const Value& key : keys.arr())
        show_text_notification(loc("notic_obtained") + " " + loc(key.str()), 0, 0.75, 20, 10, 5);
    global.hasAddIng = false;
  }
  if (!(global.notic_addRecipe.isNumber() && global.notic_addRecipe.real() == -4)) {
    if (global.notic_addRecipe.isString())
      show_text_notification(loc(global.notic_addRecipe.str()) + " " + loc("notic_unlocked"), 0, 0.75, 30, 10, 5);
    else
      log::debugf("room wipe: notic_addRecipe {} is not a recipe name key", global.notic_addRecipe.debugString());
    global.notic_addRecipe = Value(-4);
  }
}

// At most one guide per arrival; the other flag waits for its own room.
void obj_transition::openGuideDialogue() {
  if (!global.guide) return;
  const std::string& room = runtime().roomName();
  if (global.guideUI_offWork_myroom && room == "room_myroom") {
    textbox_open("Guide_firstday_myroom_offWork");
    global.guideUI_offWork_myroom = false;
  } else if (global.guideUI_offWork_businessRegion && room == "room_businessRegion") {
    textbox_open("Guide_firstday_offWork");
    global.guideUI_offWork_businessRegion = false;
  }
}

void obj_transition::bindFields(Fields& f) {
  Instance::bindFields(f);
  f.bind("sprite", sprite);
  f.bind("index", index);
  f.bind("transition_speed", transition_speed);
  f.bind("isTrans", isTrans);
}

obj_transition* createTransition() {
  Runtime* r = Runtime::currentPtr();
  if (!r) return nullptr;
  if (auto* t = r->first<obj_transition>()) return t;
  return r->create<obj_transition>(0, 0, "Instances");
}

}  // namespace fw::game
