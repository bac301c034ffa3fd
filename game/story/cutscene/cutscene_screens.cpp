/*
 * Covers the interface during cutscenes with wipes, a black fill and a sleep picture. The wipes
 * share one counter, index, which rises to the frame count and, in the two that reopen, falls back
 * to 0; isTrans tells which half is running. The base create takes the frame count from the
 * sprite, and the shared drawGui turns index into a picture, so the subclasses differ only in what
 * happens at the turning point and afterwards. The room wipe reads its destination from a runner
 * at that point, not when it is created.
 */
#include "game/story/cutscene/cutscene_screens.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/events/trigger_events.hpp"
#include "game/core/globals.hpp"
#include "game/story/cutscene/obj_cutscene.hpp"
#include "game/town/player/obj_player.hpp"

namespace fw::game {

// --- the wipes ------------------------------------------------------------------------------

void par_cutscene_wipe::create() {
  depth = kDepth;
  sprite_ = keptSprite<"spr_transition">();
  const SpriteMeta* m = assets().sprite(sprite_);
  // At least 1, because the drawing divides by it and the clamp in shownFrame needs an upper bound
  // of 0 or more.
  frames_ = m ? std::max(m->frames, 1) : 15;
}

int par_cutscene_wipe::shownFrame() const {
  // The room wipe lets index reach frames_ itself, one past the last picture: with 15 frames, 15
  // still shows frame 14.
  return std::clamp(static_cast<int>(std::floor(index)), 0, frames_ - 1);
}

void par_cutscene_wipe::drawGui() {
  const int frame = shownFrame();
  if (sprite_ >= 0) {
    draw_sprite_tiled_ext(sprite_, frame, 0, 0, 4, 4, c_black, image_alpha);
    return;
  }
  // No art: black squares on a 64-pixel grid growing with the frame, as the room wipe draws.
  constexpr double kCell = 64;
  // With 15 frames the side grows from about 4.3 pixels at frame 0 to the full 64 at frame 14,
  // where the squares meet and cover everything.
  const double side = kCell * (frame + 1) / frames_;
  const double inset = (kCell - side) / 2;
  const Colour oldColour = draw_get_colour();
  const double oldAlpha = draw_get_alpha();
  draw_set_colour(c_black);
  draw_set_alpha(image_alpha);
  for (double y = 0; y < coreGlobal._gui_H; y += kCell)
    for (double x = 0; x < coreGlobal._gui_W; x += kCell)
      draw_rectangle(x + inset, y + inset, x + inset + side, y + inset + side, false);
  draw_set_colour(oldColour);
  draw_set_alpha(oldAlpha);
}

void obj_transition_cutscene::create() {
  par_cutscene_wipe::create();
  postTriggerEvent("transition_start");
}

void obj_transition_cutscene::step() {
  if (!isTrans) {
    index += transition_speed;
    if (index >= frames_) {
      index = frames_;
      // Set before the room change, so this persistent wipe starts opening on its next step. The
      // same holds when there is no valid room, which keeps the screen from staying covered.
      isTrans = true;
      Runtime& r = runtime();
      auto* owner = r.get<obj_cutscene>(runner);
      // Without its own runner the first one found supplies the room; with none at all, -1 takes
      // the branch that only logs.
      if (!owner) owner = r.first<obj_cutscene>();
      const int target = owner ? owner->target_room : -1;
      if (r.roomDef(target))
        r.room_goto(target);
      else
        log::debugf("cutscene wipe: no room {} to go to; it opens where it is", target);
    }
  } else {
    index -= transition_speed;
    if (index <= 0) {
      index = 0;
      instance_destroy();
    }
  }
}

void obj_transition_cutscene::roomEnd() {
  if (auto* p = runtime().first<obj_player>()) p->setState(obj_player::State::idle);
}

void obj_transition_cutscene::destroyEvent() { postTriggerEvent("transition_end"); }

void obj_transition_cutscene_effect::step() {
  if (!isTrans) {
    index += transition_speed;
    if (index >= frames_) {
      // Turns back from the last frame rather than from frames_, so with 15 frames at 0.5 per step
      // the next index is 13.5 and the opening shows at once.
      index = frames_ - 1;
      isTrans = true;
    }
  } else {
    index -= transition_speed;
    if (index <= 0) {
      index = 0;
      instance_destroy();
    }
  }
}

void obj_transition_cutscene_effect_fadein::step() {
  // Here isTrans means finished: index no longer moves and nothing in this step removes the wipe.
  if (isTrans) return;
  index += transition_speed;
  if (index >= frames_) {
    index = frames_ - 1;
    isTrans = true;
  }
}

// --- screens --------------------------------------------------------------------------------

void obj_cutscene_blackScreen::drawGui() {
  const Colour oldColour = draw_get_colour();
  draw_set_colour(c_black);
  draw_rectangle(0, 0, coreGlobal._gui_W, coreGlobal._gui_H, false);
  draw_set_colour(oldColour);
}

void obj_sleep_effect_cutscene::create() {
  depth = -130000;
  sprite_index = keptSprite<"spr_sleep_effect_cutscene">();
  image_index = 0;
}

void obj_sleep_effect_cutscene::animationEnd() {
  const SpriteMeta* m = assets().sprite(sprite_index);
  image_speed = 0;
  image_index = m ? std::max(m->frames - 1, 0) : 0;
}

void obj_sleep_effect_cutscene::drawGui() {
  if (sprite_index < 0) return;
  const SpriteMeta* m = assets().sprite(sprite_index);
  const double w = m ? m->width : 0;
  // At scale 4 the picture is four widths wide, so 2 * w is half of it: a width of 50 gives x =
  // 120.
  draw_sprite_ext(sprite_index, image_index, 2 * w + 20, coreGlobal._gui_H - 20, 4, 4, 0, c_white, 1);
}

}  // namespace fw::game
