#pragma once
// obj_beveragesShop_customer: one guest of the business day. The controller makes it at
// (260, 212), gives it a look, an order and whether it wants a seat, and sends it to
// "queue_order". It orders at the head of the order queue, then stands in the wait line or
// looks for a seat, waits with limited patience for its drink (handed over by the player, or
// by the waiter at a seat), is graded and paid (service_rules.hpp), drinks if it sat, and
// walks out. Not solid; interactive only while it waits for its drink.
//
// States, in order (initial "ready"):
//   ready        until the controller sends it on
//   queue_order  walks to its queue spot (260, 108 + 15 i); the head goes on to order
//   order        2 s, then cus_endOrder(); to "setSeat" or "queue_wait"
//   queue_wait   joins the wait line at (84 + 28 i, 108); the first four show their patience
//                (30 s) and can be served, the others wait 15 s unseen
//   setSeat      walks the room's findSeat path, pauses 2 s, picks a random free seat it can
//                reach (each free seat tried at most once); none: fails and leaves
//   findSeat     walks to the seat's approach point
//   seat_wait    sits (60 s of patience) and calls the waiter
//   drink        20 s at the seat, then pays and leaves
//   exit         walks to (240, 212) and is gone
// Walking: 0.5 px a step along A* paths on the customers' grid, not scaled by the frame-time
// factor; everything stands still while the game is paused.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/grid/path_follower.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/object.hpp"
#include "engine/state/typed_state_machine.hpp"
#include "game/core/entity/par_entity.hpp"
#include "game/shop/business/business_day.hpp"
#include "game/shop/business/day_rules.hpp"

namespace fw::game {

class obj_beveragesShop_customer : public par_entity {
  FW_OBJECT(obj_beveragesShop_customer, par_entity)
 public:
  enum class State { ready, queue_order, order, queue_wait, setSeat, findSeat, seat_wait, drink, exit };
  static constexpr std::array<std::string_view, 9> kStateNames{
      "ready", "queue_order", "order", "queue_wait", "setSeat", "findSeat", "seat_wait", "drink", "exit"};
  // The room's authored path from the order counter to where seated guests choose (its
  // name in the room file).
  static constexpr const char* kFindSeatPath = "path_customer_findSeat";

  obj_beveragesShop_customer();
  void create() override;
  void step() override;
  void endStep() override;
  void draw() override;
  void cleanUp() override;
  void interactive_event() override;
  const StateMachine* stateMachine() const override { return &StateMachine_.machine(); }

  bool is(State s) const { return StateMachine_.is(s); }
  void setState(State s) { StateMachine_.change(s); }
  std::string_view stateName() const { return StateMachine_.machine().current(); }
  // The bubbles of the current state (the shop overlay calls it).
  void drawBubbles();
  // Lays a path to (x, y) on the customers' grid and starts walking it; false when there is
  // none (the customer then stands).
  bool walkTo(double x, double y, bool diagonal);
  bool arrived() const;
  // Shows the walking (or standing) sheet, restarting its animation when it changes.
  void showWalking();
  void showStanding();

  FW_FIELD(std::string, order);
  FW_FIELD(double, orderIndex, -1);
  FW_FIELD(std::string, orderSpr);
  FW_FIELD(bool, ifSeated, false);
  FW_FIELD(double, key, -1);
  FW_FIELD(int, sprite_idle, -4);
  FW_FIELD(int, sprite_run, -4);
  FW_FIELD(double, orderX, 260);
  FW_FIELD(double, orderY, 108);
  FW_FIELD(double, waitX, 84);
  FW_FIELD(double, waitY, 108);
  FW_FIELD(double, exitX, 240);
  FW_FIELD(double, exitY, 212);
  FW_FIELD(double, queueInd, 0);
  FW_FIELD(double, queueX, 260);
  FW_FIELD(double, queueY, 108);
  FW_FIELD(double, orderTime, 2);
  FW_FIELD(double, findTime, 2);
  FW_FIELD(double, drinkTime, 20);
  FW_FIELD(double, waitTime, 30);
  FW_FIELD(double, waitTime_hidden, 15);
  FW_FIELD(double, waitTime_seat, 60);
  FW_FIELD(double, timer, 0);
  FW_FIELD(double, waitTimer, 0);
  FW_FIELD(double, endTime, 0);
  FW_FIELD(double, feedbackTimer, 300);
  FW_FIELD(bool, patiently, true);
  FW_FIELD(double, custExpectations, 2);
  FW_FIELD(std::string, orderFinishSpeed);
  FW_FIELD(double, satisfactionValue_extra_takeSeat, 0);
  FW_FIELD(double, waitTimeRatio, 0);
  FW_FIELD(double, orderFinishSpeed_ratio, 0);
  FW_FIELD(double, orderFinishSpeed_modifier, 0);
  FW_FIELD(double, satisfactionValue, 0);
  FW_FIELD(double, satisfactionValue_extra, 0);
  FW_FIELD(std::string, sprFeedback);
  FW_FIELD(double, seatIndex, -1);
  FW_FIELD(double, seat_x, 0);
  FW_FIELD(double, seat_y, 0);
  FW_FIELD(double, moveSpd, 0.5);
  FW_FIELD(double, direction, 90);
  FW_FIELD(double, localImage, 0);
  FW_FIELD(bool, toOrder, false);
  FW_FIELD(bool, toWait, false);
  FW_FIELD(bool, toSet, false);
  FW_FIELD(bool, startWait, false);
  Seat seat;
  int grade = -1;                 // the grade row's number once graded
  std::vector<int> triedSeats;    // free seats found unreachable this search

  PathFollower follower;

 protected:
  // What an earlier form of the guest changes: its facing at the order counter, what it does
  // on reaching its place in the order line, and how its sheet is stepped.
  virtual double orderFacing() const { return 180; }
  virtual void reachedOrderSpot() {}
  virtual void animate();

 private:
  void addStates();
  void follow(std::shared_ptr<const Path> path);
  void walkStep();
  void queueWaitEnter();
  void queueWaitStep();
  void setSeatEnter();
  void setSeatStep();
  void seatWaitEnter();
  // Full patience of the current wait in frame units (for the dial and the shake).
  double fullPatience() const;
  void drawBody();

  TypedStateMachine<State> StateMachine_{kStateNames};
  // The order's and the feedback's pictures, kept with the names they were found for.
  KeptSpriteName orderPicture_;
  KeptSpriteName feedbackPicture_;
};

// The customer as a pointer, or nullptr for a customer that is gone.
obj_beveragesShop_customer* customerOf(InstanceId id);

}  // namespace fw::game
