#pragma once
// obj_questSign: the quest marker that stands over an entity with something to offer. It
// draws its sprite (spr_questSign, bobbing) at 0.6 of its size, in front of the town's
// entities (their depth is minus their bottom edge). It has no behaviour: the owner makes it
// with draw_questSign while its HasQuest is set and destroys it when that is cleared; a room
// change ends it with the room.
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

class obj_questSign : public Instance {
  FW_OBJECT(obj_questSign, Instance)
 public:
  static constexpr double kDepth = -9999;
  static constexpr double kScale = 0.6;

  void create() override;
};

// The marker at (x, y) on layer "Instances" (created there when the room lacks it); -4 with
// no room running.
InstanceId makeQuestSign(double x, double y);

}  // namespace fw::game
