/*
 * Adds the ramps, the layer triggers and the push walls to the shared object registry. Each parent
 * type is added ahead of the types derived from it, and a new object of this folder needs its own
 * line here.
 */
#include "game/town/collision/register.hpp"

#include "engine/runtime/object.hpp"
#include "game/town/collision/collision_layers.hpp"
#include "game/town/collision/obj_turntable.hpp"
#include "game/town/collision/par_ramp.hpp"

namespace fw::game {

void registerCollisionObjects() {
  ObjectRegistry& o = objects();
  o.add<par_ramp>();
  o.add<obj_neighborhood_ramp_1>();
  o.add<obj_neighborhood_ramp_2>();
  o.add<obj_footbridge_ramp_1>();
  o.add<obj_footbridge_ramp_2>();
  o.add<obj_ramp_livingroom>();
  o.add<par_layerChange>();
  o.add<obj_layerChange_footbridge_1>();
  o.add<obj_layerChange_footbridge_2>();
  o.add<obj_layerChange_footbridge_3>();
  o.add<par_promoteWall>();
  o.add<obj_turntable>();
  o.add<obj_turntable_substrate>();
}

}  // namespace fw::game
