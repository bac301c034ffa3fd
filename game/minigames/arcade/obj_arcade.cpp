/*
 * Takes the player from the arcade machine into its game and looks after the light and the draw
 * order around it. The interaction stores the destination and the way back in coreGlobal before it
 * asks for the transition. The controller switches the day-night light off once and relies on
 * roomEnd to switch it on again.
 */
#include "game/minigames/arcade/obj_arcade.hpp"

#include "engine/collision/instance_shape.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/entity/town_player.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/core/globals.hpp"
#include "game/core/props/walls_and_props.hpp"
#include "game/town/player/obj_player.hpp"

namespace fw::game {

namespace {

void setDayLight(Runtime& rt, bool on) {
  const int light = keptObject<"obj_lighting">();
  if (light < 0) return;
  if (on)
    rt.activateObject(light);
  else
    rt.deactivateObject(light);
}

}  // namespace

obj_arcade::obj_arcade() {
  sprite_index = propSprite("spr_arcade");
  InteractiveEvent = true;
}

void obj_arcade::interactive_event() {
  Runtime& r = runtime();
  coreGlobal.target_room = r.findRoom("room_flappychicken");
  // The player's place and facing at the machine: the game comes back to them.
  r.each<obj_player>([](obj_player& p) {
    coreGlobal.target_x = p.x;
    coreGlobal.target_y = p.y;
    coreGlobal.target_direction = p.direction;
  });
  // An unknown room has a negative index, and the player then stays where they are.
  if (coreGlobal.target_room >= 0) createTransition();
  if (StartNode != "empty") openDialogueBox(StartNode);
}

void obj_arcade::draw() {
  if (!select) return draw_self();
  shader_set_outline(2, 16777215, 1);
  draw_self();
  shader_reset();
}

void obj_gameCenter_controller::step() {
  // Runs once, so a light activated later in the room is not switched off again.
  if (started_) return;
  started_ = true;
  setDayLight(runtime(), false);
}

void obj_gameCenter_controller::roomEnd() { setDayLight(runtime(), true); }

obj_gameCenter_table::obj_gameCenter_table() { sprite_index = propSprite("spr_gameCenter_table"); }

// Lower depths draw in front: a top edge at 120 gives -120, so things further down the screen
// cover the table.
void obj_gameCenter_table::endStep() { depth = -bbox_top(*this); }

}  // namespace fw::game
