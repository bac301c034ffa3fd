#pragma once
// obj_player: the town player. The game manager makes one when a room has none, and it lives
// across room changes. Other parts drive it through its state machine: the wildcard
// trigger "to_lock" leads from any state into "lock" (whose handlers do nothing), and the
// room wipe changes it back to the state it left.
//
// On room start, when a travel target is set (global.target_room is not -1), it moves to
// (global.target_x, global.target_y) and faces global.target_direction. Then it places the
// camera anchor (obj_cameraFollow_player, kept in global.cameraFollow) 8 pixels above
// itself, making it when the room has none; the anchor keeps that place on its own each step.
//
// States: "idle" (stands; a direction starts "run"), "run" (walks by the direction verbs),
// "lock" (held by a wipe, a dialogue or a cutscene).
#include <string>

#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "engine/state/state_machine.hpp"
#include "game/town/par_entity.hpp"

namespace fw::game {

class obj_player : public par_entity {
  FW_OBJECT(obj_player)
 public:
  obj_player();
  void create() override;
  void step() override;
  void draw() override;
  void roomStart() override;
  void bindFields(Fields& f) override;
  const StateMachine* stateMachine() const override { return &StateMachine_; }

  StateMachine StateMachine_;
  double drawX = 0, drawY = 0;   // drawn position: eased towards x, y while moving
  double direction = 270;        // facing, degrees (0 right, 90 up, 180 left, 270 down)
  double accEnergy = 100, accEnergyMax = 100;
  double plant_x = 0, plant_y = 0;
  std::string toolKey;
  double toolLevel = 1;
  double walkSpeed = 1.2;        // pixels per frame unit

 private:
  void walk();
  void placeCameraAnchor();
};

}  // namespace fw::game
