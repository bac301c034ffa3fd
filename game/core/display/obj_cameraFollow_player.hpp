#pragma once
// obj_cameraFollow_player: the anchor the camera follows in the town. The town player makes
// it on room start (kept in coreGlobal.cameraFollow) with the player object as its target; each
// step it stands at the target's x, 8 pixels above its y, so the view sits a little above
// the player's feet. Other parts may move it directly. It draws nothing.
#include "engine/core/value.hpp"
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "game/core/globals.hpp"

namespace fw::game {

class obj_cameraFollow_player : public Instance {
  FW_OBJECT(obj_cameraFollow_player, Instance)
 public:
  static constexpr double kAbove = 8;  // pixels above the target's y

  void step() override;
  void draw() override {}

  // Moves onto the target now (nothing when it does not exist).
  void follow();

  FW_FIELD(Value, target, Value(-4));  // an instance id or an object index; -4: none
};

}  // namespace fw::game
