/*
 * Adds the wall, the carpet, the cabinet and both introduction props to the shared object registry
 * in one call.
 */
#include "game/core/props/register.hpp"

#include "engine/runtime/object.hpp"
#include "game/core/props/walls_and_props.hpp"

namespace fw::game {

void registerPropObjects() {
  ObjectRegistry& o = objects();
  o.add<obj_wall>();
  o.add<obj_carpet>();
  o.add<obj_cabinet>();
  o.add<obj_introduction>();
  o.add<obj_introduction_door>();
}

}  // namespace fw::game
