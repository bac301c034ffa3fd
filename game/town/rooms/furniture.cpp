/*
 * Implements the furniture that the side view of the player's room lets the player select and use.
 * The room's controller marks one entity as selected, asks it for its key hint and calls
 * interactive_event on Interact; each class here supplies its own answers. The door starts a room
 * change, the beds open a dialogue, and the poster runs a small zoom that locks the room's
 * selection until it is put away. Quest signs and the door's frame follow the game clock.
 */
#include "game/town/rooms/furniture.hpp"

#include <algorithm>

#include "engine/collision/instance_shape.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/entity/town_player.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/core/globals.hpp"
#include "game/core/props/walls_and_props.hpp"
#include "game/town/player/obj_player.hpp"
#include "game/town/rooms/obj_myRoom.hpp"

namespace fw::game {

void OutlinedFurniture::draw() {
  if (!select) return draw_self();
  shader_set_outline(2, 16777215, 1);
  draw_self();
  // Ends the outline here, or whatever is drawn next would get it too.
  shader_reset();
}

// --- the door ---------------------------------------------------------------------------------

obj_door::obj_door() {
  sprite_index = propSprite("spr_door");
  InteractiveEvent = true;
}

void obj_door::interactive_event() {
  Runtime& r = runtime();
  // Comes first because the side view deactivates the walking player on its first step; the player
  // has to be active again before its direction and state are set below.
  setTownPlayersActive(r, true);
  coreGlobal.target_room = r.findRoom("room_livingroom_2F");
  coreGlobal.target_x = 244;
  coreGlobal.target_y = 52;
  coreGlobal.target_direction = 270;
  r.each<obj_player>([](obj_player& p) {
    p.direction = 270;
    p.setState(obj_player::State::idle);
  });
  // An unknown room gives a negative index and no transition, though a dialogue set in StartNode
  // still opens.
  if (coreGlobal.target_room >= 0) createTransition();
  if (StartNode != "empty") openDialogueBox(StartNode);
}

void obj_door::notic_button() { showInteractHint("notic_button_interact"); }

void obj_door::step() {
  keepQuestSign(x, y - 135);
  // True from 21600 up to but not including 66600. At 20000, before 06:00, it is false, so the
  // door shows the evening frame then too.
  HasQuest = coreGlobal.GameTime >= kMorning && coreGlobal.GameTime < kEvening;
  image_index = HasQuest ? 0 : 1;
}

// --- the beds ---------------------------------------------------------------------------------

obj_bed::obj_bed() {
  sprite_index = propSprite("spr_bed");
  InteractiveEvent = true;
  StartNode = "Guide_sleep";
}

void obj_bed::step() {
  // Measured from the top of the collision box, so the sign stays with the bed's upper edge
  // wherever the sprite's origin lies.
  keepQuestSign(x, bbox_top(*this) + 32);
  HasQuest = coreGlobal.GameTime >= kEvening;
}

void obj_bed::interactive_event() {
  if (StartNode != "empty") openDialogueBox(StartNode);
}

// Before the evening the bed can still be chosen and used, without a hint.
void obj_bed::notic_button() {
  if (coreGlobal.GameTime >= kEvening) showInteractHint("notic_button_interact");
}

obj_myroom_bed::obj_myroom_bed() {
  sprite_index = propSprite("spr_myroom_bed");
  InteractiveEvent = true;
  StartNode = "Guide_sleep";
}

void obj_myroom_bed::step() {
  keepQuestSign(x, bbox_top(*this) + 32);
  HasQuest = coreGlobal.GameTime >= kEvening;
}

void obj_myroom_bed::interactive_event() {
  if (StartNode != "empty") openDialogueBox(StartNode);
}

void obj_myroom_bed::notic_button() { showInteractHint("notic_button_interact"); }

// --- the computer -----------------------------------------------------------------------------

obj_computer::obj_computer() { sprite_index = propSprite("spr_computer"); }

// --- the poster -------------------------------------------------------------------------------

obj_poster::obj_poster() {
  sprite_index = propSprite("spr_poster");
  InteractiveEvent = true;
}

void obj_poster::create() {
  par_entity::create();
  startX = zoom_x = x;
  startY = zoom_y = y;
  // The middle of the view while the view shows the room from its top-left corner.
  const double viewW = coreGlobal._cam_W > 0 ? coreGlobal._cam_W : 320;
  // The fallback view of 320 by 180 gives a target of (160, 90).
  const double viewH = coreGlobal._cam_H > 0 ? coreGlobal._cam_H : 180;
  targetX = viewW / 2;
  targetY = viewH / 2;
  startScale = zoom_scale = 1;
  targetScale = 3;
  inspecting = false;
  progress = 0;
}

void obj_poster::interactive_event() {
  inspecting = true;
  // While intState is set, obj_myRoom's step returns before it reads the selection and Interact
  // keys, so the poster cannot be triggered again during the zoom. In a room without obj_myRoom
  // just the zoom runs.
  if (auto* room = runtime().first<obj_myRoom>()) room->intState = true;
}

void obj_poster::putAway() {
  inspecting = false;
  // Progress goes back to 0 here and not in interactive_event, so the next inspection depends on
  // this reset to grow from the poster again.
  progress = 0;
  zoom_x = startX;
  zoom_y = startY;
  zoom_scale = startScale;
  if (auto* room = runtime().first<obj_myRoom>()) room->intState = false;
}

void obj_poster::advanceZoom() {
  // With Delta_time at 1, 15 draws bring progress to 0.5 and the scale to 2. The cap at 1 then
  // holds the copy at its target until Back is pressed.
  progress = std::min(1.0, progress + coreGlobal.Delta_time / kZoomTime);
  zoom_x = startX + (targetX - startX) * progress;
  zoom_y = startY + (targetY - startY) * progress;
  zoom_scale = startScale + (targetScale - startScale) * progress;
}

// A fixed -500 puts the poster in front of furniture sorted by -y as long as that y is below 500.
void obj_poster::endStep() { depth = inspecting ? kDepthInspected : -y.get(); }

void obj_poster::draw() {
  const input::Verbs* verbs = input::Verbs::currentPtr();
  // Handled before drawing, so the copy is already gone in the frame in which Back is pressed.
  if (inspecting && verbs && verbs->pressed("Back")) putAway();
  draw_self();
  if (!inspecting) return;
  advanceZoom();
  // Drawn after draw_self, so the enlarged copy covers the poster, which stays on the wall.
  draw_sprite_ext(sprite_index, 0, zoom_x, zoom_y, zoom_scale, zoom_scale, 0, 16777215, 1);
}

}  // namespace fw::game
