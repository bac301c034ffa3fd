/*
 * Gives each prop its sprite and flags in its constructor and leaves the rest to events: the
 * carpet takes its depth once at creation, while the door looks for the player at every step. The
 * door's collision flag carries over from one step to the next, so one visit opens one dialogue.
 */
#include "game/core/props/walls_and_props.hpp"

#include "engine/collision/instance_shape.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/entity/town_player.hpp"

namespace fw::game {

int propSprite(std::string_view name) {
  const int s = assets().findQuiet(AssetKind::Sprite, name);
  return s >= 0 ? s : -1;
}

obj_wall::obj_wall() { sprite_index = propSprite("spr_wall"); }

obj_carpet::obj_carpet() { sprite_index = propSprite("spr_carpet"); }

void obj_carpet::create() {
  Runtime& r = runtime();
  const int ground = r.layer_get_id("Tiles_Ground");
  if (ground < 0) {
    log::debugf("obj_carpet in {}: no layer Tiles_Ground to lie on; depth {} kept", r.roomName(), depth);
    return;
  }
  // With the ground layer at depth 300 the carpet gets 299; the depth is not followed if the
  // layer's changes later.
  depth = r.layer(ground)->def.depth - 1;
}

obj_cabinet::obj_cabinet() { sprite_index = propSprite("spr_cabinet"); }

obj_introduction::obj_introduction() {
  sprite_index = propSprite("spr_introduction");
  Collider = false;
  InteractiveEvent = true;
}

// A sign has a dialogue, yet it reads as something to use, not someone to talk to.
void obj_introduction::notic_button() { showInteractHint("notic_button_interact"); }

obj_introduction_door::obj_introduction_door() {
  Collider = false;  // the player walks onto it
  visible = false;
}

void obj_introduction_door::step() {
  // The text "empty" stands for no dialogue; the collision flag then keeps its last value.
  if (StartNode == "empty") return;
  Instance* player = nullptr;
  eachTownPlayer(runtime(), [&](Instance& p, TownPlayer&) {
    // Keeps the first player visited and passes over any others.
    if (!player) player = &p;
  });
  if (!player) return;
  // Before "::" the name collision means the namespace, as lookup there ignores the bool member;
  // in the conditions below it is the member.
  const bool on = collision::contains(collision::instanceShape(*this), {player->x, player->y});
  if (on && !collision) {
    collision = true;
    openDialogueBox(StartNode);
  } else if (!on) {
    collision = false;
  }
}

}  // namespace fw::game
