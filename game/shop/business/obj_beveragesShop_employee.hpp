#pragma once
// obj_beveragesShop_employee: the waiter of the business day (made by the controller at
// (28, 100)). It serves seated guests only: when one waits for a drink that stands on the
// cart, it fetches the drink at (60, 108) and carries it to the guest's seat. A guest who
// leaves first is replaced by another seated guest with the same order, else the drink goes
// back to the cart; a drink brought back to a full cart stays in its hands until a cell
// frees or a matching guest sits down.
//
// States (initial "idle"): idle (rests facing down), take (to the cart), deliver (to the
// guest; hands over within 15 px), replace (back to the cart), back (to the resting point).
// Walks 0.5 px a step on the waiter's grid, unscaled; stands still while the game is paused.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/grid/path_follower.hpp"
#include "engine/runtime/object.hpp"
#include "engine/state/typed_state_machine.hpp"
#include "game/core/entity/par_entity.hpp"

namespace fw::game {

class obj_beveragesShop_employee : public par_entity {
  FW_OBJECT(obj_beveragesShop_employee, par_entity)
 public:
  enum class State { idle, take, deliver, replace, back };
  static constexpr std::array<std::string_view, 5> kStateNames{"idle", "take", "deliver", "replace", "back"};

  obj_beveragesShop_employee();
  void create() override;
  void step() override;
  void endStep() override;
  void draw() override;
  const StateMachine* stateMachine() const override { return &StateMachine_.machine(); }

  bool is(State s) const { return StateMachine_.is(s); }
  void setState(State s) { StateMachine_.change(s); }
  std::string_view stateName() const { return StateMachine_.machine().current(); }
  bool holding() const { return !recipeSpr.empty(); }

  // Looks for work: the seated guest with the least patience left whose order stands on
  // the cart.
  void employee_get_target();
  // A guest is gone (-4: the cart was full when putting a drink back).
  void employee_get_target_miss(InstanceId customer);

  FW_FIELD(double, idleX, 28);
  FW_FIELD(double, idleY, 100);
  FW_FIELD(double, takeX, 60);
  FW_FIELD(double, takeY, 108);
  FW_FIELD(double, deliverX, -1);
  FW_FIELD(double, deliverY, -1);
  FW_FIELD(double, recipeX, -1);
  FW_FIELD(double, recipeY, -1);
  FW_FIELD(std::string, recipeID);
  FW_FIELD(std::string, recipeSpr);
  std::vector<std::string> ingredients;
  FW_FIELD(InstanceId, targetID);
  FW_FIELD(double, detectionRadius, 15);
  FW_FIELD(double, moveSpd, 0.5);
  FW_FIELD(double, direction, 270);
  FW_FIELD(double, localImage, 0);
  FW_FIELD(bool, waitingForCell, false);  // holding a drink the full cart could not take

  PathFollower follower;

 private:
  void addStates();
  void walkTo(double x, double y);
  bool arrived() const;
  void show(int sprite);
  void dropDrink();
  // Puts the held drink into the first free cart cell; false when the cart is full.
  bool putBack();
  // Seated guests ("seat_wait") with this order, least patience first.
  std::vector<InstanceId> seatedWith(const std::string& order) const;

  TypedStateMachine<State> StateMachine_{kStateNames};
};

obj_beveragesShop_employee* shopEmployee();
// Asks the room's waiter for work (nothing without one).
void employee_get_target();
void employee_get_target_miss(InstanceId customer);

}  // namespace fw::game
