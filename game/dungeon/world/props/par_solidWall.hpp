#pragma once
// par_solidWall: the solid obstacles of the night's rooms (furniture and breakable props).
// A wall for walkers and the path grid (par_wall); bullets stop at one while its Collider is
// set and pass once it is cleared (a broken prop).
#include "engine/runtime/object.hpp"
#include "game/core/props/walls_and_props.hpp"

namespace fw::game {

class par_solidWall : public par_wall {
  FW_OBJECT(par_solidWall, par_wall)
};

}  // namespace fw::game
