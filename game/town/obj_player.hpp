#pragma once
// obj_player: the town player. The game manager makes one when a room has none, and it lives
// across room changes. Others hold it still through lock(owner) and release(owner): it
// stays in "lock" (whose handlers do nothing) until the last owner releases it. The
// wildcard trigger "to_lock" still leads from any state into "lock" for data that names it.
//
// On room start, when a travel target is set (coreGlobal.target_room is not -1), it moves to
// (coreGlobal.target_x, coreGlobal.target_y) and faces coreGlobal.target_direction. Then it places the
// camera anchor (obj_cameraFollow_player, kept in coreGlobal.cameraFollow) 8 pixels above
// itself, making it when the room has none; the anchor keeps that place on its own each step.
//
// States (obj_player::State): "idle" (stands; a direction starts "run"), "run" (walks by the
// direction verbs), "lock" (held by a wipe, a dialogue or a cutscene), "delivery".
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "engine/state/typed_state_machine.hpp"
#include "game/core/entity/par_entity.hpp"
#include "game/core/entity/town_player.hpp"
#include "game/core/globals.hpp"

namespace fw::game {

class obj_player : public par_entity, public TownPlayer {
  FW_OBJECT(obj_player, par_entity)
 public:
  obj_player();
  void create() override;
  void step() override;
  void draw() override;
  void roomStart() override;
  const StateMachine* stateMachine() const override { return &StateMachine_.machine(); }

  // States in the order of their rows; "delivery" (riding the delivery bike) has no
  // handlers yet. The trigger "to_lock" leads from any state into "lock".
  enum class State { idle, run, lock, delivery };
  enum class Trigger { to_lock };
  static constexpr std::array<std::string_view, 4> kStateNames{"idle", "run", "lock", "delivery"};
  static constexpr std::array<std::string_view, 1> kTriggerNames{"to_lock"};

  bool is(State s) const { return StateMachine_.is(s); }
  std::string_view stateName() const { return StateMachine_.machine().current(); }
  std::string_view previousStateName() const { return StateMachine_.machine().previous(); }
  // A state set from outside (a trip that ends with the player standing).
  void setState(State s) { StateMachine_.change(s); }
  // A state named by data (quest actions, cutscene steps): unknown names are a debug line.
  bool setStateNamed(std::string_view name) { return StateMachine_.changeNamed(name); }

  // Held still by `owner` (a wipe, a dialogue box, a cutscene; see core's town_player.hpp):
  // "lock" until the last owner lets go, then the state it had before the first lock.
  void lock(InstanceId owner) override;
  void release(InstanceId owner) override;
  bool locked() const override { return !lockOwners_.empty(); }

  FW_FIELD(double, drawX, 0);  // drawn position: eased towards x, y while moving
  FW_FIELD(double, drawY, 0);
  FW_FIELD(double, direction, 270);  // facing, degrees (0 right, 90 up, 180 left, 270 down)
  FW_FIELD(double, accEnergy, 100);
  FW_FIELD(double, accEnergyMax, 100);
  FW_FIELD(double, plant_x, 0);
  FW_FIELD(double, plant_y, 0);
  FW_FIELD(std::string, toolKey);
  FW_FIELD(double, toolLevel, 1);
  double walkSpeed = 1.2;        // pixels per frame unit

 private:
  void walk();
  void placeCameraAnchor();

  TypedStateMachine<State, Trigger> StateMachine_{kStateNames, kTriggerNames};
  std::vector<InstanceId> lockOwners_;
  std::optional<State> stateBeforeLock_;  // none: "idle" at the last release
};

}  // namespace fw::game
