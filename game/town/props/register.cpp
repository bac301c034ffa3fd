/*
 * Adds every concrete class of the two included prop headers to the shared object registry in one
 * call, so a new controller or prop needs its own line here. The bases ScenerySortedByFoot and
 * CounterPiece are left out, as only their subclasses are placed or created.
 */
#include "game/town/props/register.hpp"

#include "engine/runtime/object.hpp"
#include "game/town/props/room_controllers.hpp"
#include "game/town/props/scenery_props.hpp"

namespace fw::game {

void registerTownPropObjects() {
  ObjectRegistry& o = objects();
  o.add<obj_livingroom_2F_controller>();
  o.add<obj_neighborhood_controller>();
  o.add<obj_trainstation_controller>();
  o.add<obj_flower_7>();
  o.add<obj_bridge_neighborhood>();
  o.add<obj_stairs_livingroom_wall>();
  o.add<obj_resort_nursingHome_0>();
  o.add<obj_shadow_myroom>();
  o.add<obj_postOffice_counter_0>();
  o.add<obj_postOffice_lamp>();
  o.add<obj_postOffice_envelope>();
  o.add<obj_postOffice_plant_0>();
  o.add<obj_bunShop_counter_0>();
  o.add<obj_bunShop_paperSack>();
  o.add<obj_bunShop_thermalCabinet>();
  o.add<obj_bunShop_cashRegister>();
  o.add<obj_bunShop_steamer_0>();
  o.add<obj_bunShop_steamer_1>();
}

}  // namespace fw::game
