#pragma once
// Draws every gun's heat gauges above the player, in front of the floor's things (depth
// -9997). The first gun makes one when the room has none.
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

class obj_dungeon_drawHeatBar : public Instance {
  FW_OBJECT(obj_dungeon_drawHeatBar, Instance)
 public:
  void create() override { depth = -9997; }
  void draw() override;
};

}  // namespace fw::game
