/*
 * Gives each prop its sprite and solidity on construction, and lets the two counters set out their
 * pieces when they are created. A piece that must stay in front of its counter derives from
 * CounterPiece, which takes its depth from the counter at every end step. The other props sort by
 * their own position, apart from the evening shade, which has a fixed depth and picks its frame
 * from the game clock.
 */
#include "game/town/props/scenery_props.hpp"

#include "engine/runtime/runtime.hpp"
#include "game/core/globals.hpp"
#include "game/core/props/walls_and_props.hpp"

namespace fw::game {

obj_flower_7::obj_flower_7() {
  sprite_index = propSprite("spr_flower_7");
  Collider = false;
}

obj_bridge_neighborhood::obj_bridge_neighborhood() {
  sprite_index = propSprite("spr_bridge_neighborhood");
  Collider = false;
}

// Collider is not touched here or in the next constructor, so both props keep the value par_entity
// gives them.
obj_stairs_livingroom_wall::obj_stairs_livingroom_wall() { sprite_index = propSprite("spr_stairs_livingroom_wall"); }

obj_resort_nursingHome_0::obj_resort_nursingHome_0() { sprite_index = propSprite("spr_resort_nursingHome_0"); }

// --- the evening shade of the player's room ---------------------------------------------------

obj_shadow_myroom::obj_shadow_myroom() { sprite_index = propSprite("spr_shadow_myroom"); }

void obj_shadow_myroom::create() {
  // Stops the animation, since the frame number stands for the time of day and step alone may
  // change it.
  image_speed = 0;
  image_alpha = kAlpha;
  depth = kDepth;
  // Picks the frame at once, so the shade is already right if it is drawn before its first step.
  step();
}

// 66600 is 18.5 hours of 3600 seconds: at 66599 the frame is 0, at 66600 it is 1.
void obj_shadow_myroom::step() { image_index = coreGlobal.GameTime >= 66600 ? 1 : 0; }

// --- counters and what stands on them ---------------------------------------------------------

CounterPiece::CounterPiece(std::string_view sprite, int counterObject, int order)
    : counterObject_(counterObject), order_(order) {
  sprite_index = propSprite(sprite);
  Collider = false;
}

void CounterPiece::endStep() {
  const Instance* counter = runtime().find(runtime().instance_find(counterObject_));
  // A lower depth draws in front. With the counter at -200, a piece of order 3 gets -203, whatever
  // its own y is.
  depth = counter ? counter->depth - order_ : -y.get();
}

obj_postOffice_counter_0::obj_postOffice_counter_0() { sprite_index = propSprite("spr_postOffice_counter_0"); }

void obj_postOffice_counter_0::create() {
  par_entity::create();
  Runtime& r = runtime();
  // The offsets count from the counter's origin and are applied once, here; CounterPiece's end
  // step later updates depth but not position.
  r.create<obj_postOffice_lamp>(x - 46, y - 20, "Instances");
  r.create<obj_postOffice_envelope>(x + 20, y - 42, "Instances");
  r.create<obj_postOffice_plant_0>(x + 41, y - 56, "Instances");
}

obj_postOffice_lamp::obj_postOffice_lamp()
    : CounterPiece("spr_postOffice_lamp", obj_postOffice_counter_0::objectIndex(), 1) {}

// Not a CounterPiece, like the plant below: both sort by the base rule instead of following the
// counter's depth.
obj_postOffice_envelope::obj_postOffice_envelope() {
  sprite_index = propSprite("spr_postOffice_envelope");
  Collider = false;
}

obj_postOffice_plant_0::obj_postOffice_plant_0() {
  sprite_index = propSprite("spr_postOffice_plant_0");
  Collider = false;
}

obj_bunShop_counter_0::obj_bunShop_counter_0() { sprite_index = propSprite("spr_bunShop_counter_0"); }

void obj_bunShop_counter_0::create() {
  par_entity::create();
  Runtime& r = runtime();
  r.create<obj_bunShop_paperSack>(x - 7, y - 82, "Instances");
  r.create<obj_bunShop_thermalCabinet>(x + 3, y - 70, "Instances");
  r.create<obj_bunShop_cashRegister>(x - 1, y - 54, "Instances");
  r.create<obj_bunShop_steamer_0>(x - 9, y - 56, "Instances");
  r.create<obj_bunShop_steamer_1>(x - 19, y - 15, "Instances");
}

// The last argument is the stacking order and should stay distinct for each piece. With the
// counter at -100 the sack gets -101 and steamer_1, the front piece, -105.
obj_bunShop_paperSack::obj_bunShop_paperSack() : CounterPiece("spr_bunShop_paperSack", obj_bunShop_counter_0::objectIndex(), 1) {}
obj_bunShop_thermalCabinet::obj_bunShop_thermalCabinet() : CounterPiece("spr_bunShop_thermalCabinet", obj_bunShop_counter_0::objectIndex(), 2) {}
obj_bunShop_cashRegister::obj_bunShop_cashRegister() : CounterPiece("spr_bunShop_cashRegister", obj_bunShop_counter_0::objectIndex(), 3) {}
obj_bunShop_steamer_0::obj_bunShop_steamer_0() : CounterPiece("spr_bunShop_steamer_0", obj_bunShop_counter_0::objectIndex(), 4) {}
obj_bunShop_steamer_1::obj_bunShop_steamer_1() : CounterPiece("spr_bunShop_steamer_1", obj_bunShop_counter_0::objectIndex(), 5) {}

}  // namespace fw::game
