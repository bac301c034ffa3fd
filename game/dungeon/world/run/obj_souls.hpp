#pragma once
// obj_souls: souls an enemy leaves. They fly to the dungeon player from the start, through
// walls, speeding up by 0.03 per frame unit to 4 (back to 0 while no player exists), and
// touching it add `souls` to the purse (global souls, saved) and to the run's count
// (getSouls), with the pick-up sound. Everything, the animation too, holds while the game is
// paused.
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

class obj_souls : public Instance {
  FW_OBJECT(obj_souls, Instance)
 public:
  void create() override;
  void step() override;

  FW_FIELD(InstanceId, target, kNoInstance);
  FW_FIELD(double, spd, 0);
  FW_FIELD(double, acc, 0.03);
  FW_FIELD(double, maxSpd, 4);
  FW_FIELD(double, souls, 1);
  FW_FIELD(bool, Collider, false);
};

// Makes souls worth `souls` at (x, y) on "Instances".
InstanceId create_souls(double x, double y, double souls);

}  // namespace fw::game
