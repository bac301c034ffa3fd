#pragma once
// The ammo pack on the player's back: it follows the gun and sits on the side of the body
// away from the aim (caridnalDir 0 right, 1 up, 2 left, 3 down, 4 right again). In front
// of the player while aiming up, behind otherwise; hidden while the player rolls.
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

class obj_ammoPack : public Instance {
  FW_OBJECT(obj_ammoPack, Instance)
 public:
  FW_FIELD(InstanceId, player, kNoInstance);
  FW_FIELD(InstanceId, gun, kNoInstance);
  FW_FIELD(double, Deviation, 0);  // pixels from the body's centre
  FW_FIELD(double, drawX, 0);
  FW_FIELD(double, drawY, 0);
  FW_FIELD(double, direction, 0);
  FW_FIELD(double, caridnalDir, 0);
  void create() override;
  void step() override;
  void endStep() override;
  void draw() override;
};

}  // namespace fw::game
