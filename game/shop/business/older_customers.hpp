#pragma once
// The shop's earlier guests, kept for the older business room room_beveragesShop, whose
// controller spawns them when its `customer` value names them. They share the day's lists
// with the live guest (cusCurrentList; the seats of their own forms, business_day.hpp).
//
//   par_oldCustomer        the older graph shared by variants 1, 3, 4 and 5 (below)
//   obj_beveragesShop_customer1  waypoints walked by move-and-slide (use_tdmc), 0.3 px a step;
//                          seats from the desks' record; pauses while the day has no length
//   obj_beveragesShop_customer3  the same waypoints by an obstacle-avoiding step, 0.3 px a step
//   obj_beveragesShop_customer4  grid paths without diagonals, 0.5 px a step; obj_chair seats
//   obj_beveragesShop_customer5  as 4, with the live guest's seat triples and seating roll
//   obj_beveragesShop_customer2  a path test: walks a diagonal grid path to (100, 112),
//                          planning again every 60 frames, and is gone at its end
// (variant 6, an earlier form of the live guest, is obj_beveragesShop_customer6.hpp.)
//
// The older graph (initial "enter"; triggers in brackets):
//   enter     1, 3: (256, 176), then (200, 122) [to_queue]. 4, 5: a path to (260, 128) when
//             their place in cusCurrentList is below maxQueuesH [to_queue]; else straight on
//   queue     to the queue point (1, 3: (92 + 20 i, 108); 4, 5: (92 + 30 i, 108), or down the
//             column (260, 108 + 12 (i - maxQueuesH + 1))). 1, 3 count patience there and
//             [to_wait] on (92, 108); 4, 5 [to_wait] first in the list with the path done
//   wait      patience counts; out of it, cus_endWaiting grades the guest and sends it out
//   findSeat  a seat of the variant's form [to_drink], or none [to_exit]
//   drink     25 to 30 s at the seat, then out
//   exit      out by the route or path, gone at its end
// Patience (waitTime) is in seconds; the controller gives the older four 30 s and their
// order. Nothing of the day fires "to_findSeat": a test (or a script) may.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.hpp"
#include "engine/grid/path_follower.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/object.hpp"
#include "engine/state/typed_state_machine.hpp"
#include "game/core/entity/par_entity.hpp"
#include "game/shop/business/business_day.hpp"
#include "game/shop/business/use_tdmc.hpp"

namespace fw::game {

// The feedback a graded older guest shows (frames of spr_customer_feedback).
enum class Feedback { bad = 0, ok = 1, good = 2 };

class par_oldCustomer : public par_entity {
  FW_OBJECT(par_oldCustomer, par_entity)
 public:
  enum class State { enter, queue, wait, findSeat, drink, exit };
  enum class Trigger { to_queue, to_wait, to_findSeat, to_drink, to_exit };
  static constexpr std::array<std::string_view, 6> kStateNames{"enter", "queue", "wait", "findSeat", "drink", "exit"};
  static constexpr std::array<std::string_view, 5> kTriggerNames{"to_queue", "to_wait", "to_findSeat", "to_drink",
                                                                 "to_exit"};

  par_oldCustomer();
  void create() override;
  void step() override;
  void draw() override;
  void cleanUp() override;
  const StateMachine* stateMachine() const override { return &machine_.machine(); }

  bool is(State s) const { return machine_.is(s); }
  bool fire(Trigger t) { return machine_.trigger(t); }
  std::string_view stateName() const { return machine_.machine().current(); }
  // The bubbles of the current state (the shop overlay calls it).
  virtual void drawBubbles();
  // Patience is over: graded (as no drink was handed over), out of the day's list, leaving.
  void endWaiting();

  // Place in cusCurrentList when made.
  FW_FIELD(double, place, 0);
  FW_FIELD(double, navX, 0);
  FW_FIELD(double, navY, 0);
  FW_FIELD(double, waitX, 92);
  FW_FIELD(double, waitY, 108);
  FW_FIELD(double, queueX, 0);
  FW_FIELD(double, queueY, 0);
  FW_FIELD(double, waitTime, 0);   // seconds
  FW_FIELD(double, waitTimer, 0);  // seconds
  FW_FIELD(double, feedbackCD, 5);  // seconds the feedback shows after the lines
  FW_FIELD(double, feedback, static_cast<double>(Feedback::bad));
  FW_FIELD(Value, order, Value(-4));
  FW_FIELD(std::string, orderName);
  FW_FIELD(std::string, orderSpr);  // the order's picture, set with the order
  FW_FIELD(double, moveSpd, 0.3);
  FW_FIELD(double, direction, 270);
  FW_FIELD(double, localImage, 0);
  FW_FIELD(double, seatNumber, -1);  // desks' seat number, chair index or seat triple index; -1 none
  FW_FIELD(double, drinkTimer, 0);   // seconds
  FW_FIELD(bool, gameEnd, false);
  FW_FIELD(double, custExpectations, 2);
  FW_FIELD(double, endTime, 0);
  FW_FIELD(double, waitTimeRatio, 0);
  FW_FIELD(std::string, orderFinishSpeed);
  FW_FIELD(std::string, sprFeedback);
  FW_FIELD(bool, seatTaken, false);
  int grade = -1;

  // The queue point for a place in the list.
  virtual std::pair<double, double> queuePoint(int i) const;

 protected:
  // What the variants do in each state; the base wires them into the machine.
  virtual void enterEnter() {}
  virtual void enterStep() {}
  virtual void queueEnter() {}
  virtual void queueStep() {}
  virtual void waitEnter() {}
  virtual void waitStep() {}
  virtual void findSeatEnter() {}
  virtual void findSeatStep() {}
  virtual void drinkEnter() {}
  virtual void drinkStep() {}
  virtual void exitEnter() {}
  virtual void exitStep() {}
  // Whether the guest stands still this step.
  virtual bool paused() const;
  virtual void freeSeat() {}
  // Counts patience; true once it ran out (and endWaiting was called).
  bool countPatience();
  void countFeedback();
  // The order's picture (the bubble shows it).
  virtual int orderPicture();
  void drawWaitBubble(double bx, double by, bool withTimer);

  TypedStateMachine<State, Trigger> machine_{kStateNames, kTriggerNames};
  double feedbackLeft_ = 0;  // seconds
  bool arrivedInQueue_ = false;
  KeptSpriteName orderPicture_;
  KeptSpriteName feedbackPicture_;
};

// Variants 1 and 3: the older waypoints.
class par_oldCustomerWaypoints : public par_oldCustomer {
  FW_OBJECT(par_oldCustomerWaypoints, par_oldCustomer)
 public:
  // The points still to walk; navX, navY is the first.
  std::vector<std::pair<double, double>> route;
  void walkRoute(std::vector<std::pair<double, double>> points);
  bool atNav() const;
  // Steps toward (navX, navY) by the variant's mover.
  virtual void navigation() {}
  // Seats reached first by their approach point.
  virtual bool approachFirst(int) const { return false; }
  // Where it sits relative to the seat point.
  virtual double sitOffsetY() const { return 0; }
  // The exit route for a seat number (0: none, by route 1).
  static std::vector<std::pair<double, double>> exitRoute(int seat);

 protected:
  void enterEnter() override;
  void enterStep() override;
  void queueEnter() override;
  void queueStep() override;
  void waitStep() override;
  void findSeatEnter() override;
  void findSeatStep() override;
  void drinkEnter() override;
  void drinkStep() override;
  void exitEnter() override;
  void exitStep() override;
  void freeSeat() override;
  int orderPicture() override;
  // Advances along the route: the next point once on the current one. A point the guest
  // gets no nearer to for kStuckFrames (furniture or another guest stands on it) is given
  // up with a debug line, so that a guest never waits for ever in the entrance or the line.
  bool advance();
  static constexpr int kStuckFrames = 180;
  double bestDistance_ = 1e9;
  int stuckFrames_ = 0;
};

class obj_beveragesShop_customer1 : public par_oldCustomerWaypoints {
  FW_OBJECT(obj_beveragesShop_customer1, par_oldCustomerWaypoints)
 public:
  void create() override;
  void draw() override;
  void drawBubbles() override;
  void navigation() override;
  bool approachFirst(int seat) const override { return seat == 4 || seat == 5; }
  double sitOffsetY() const override { return 1; }
  TdmcRecord move;

 protected:
  bool paused() const override;
  void drinkEnter() override;
};

class obj_beveragesShop_customer3 : public par_oldCustomerWaypoints {
  FW_OBJECT(obj_beveragesShop_customer3, par_oldCustomerWaypoints)
 public:
  void navigation() override;
  bool approachFirst(int seat) const override { return seat >= 3 && seat <= 5; }
  double sitOffsetY() const override { return 0; }
};

// Variants 4 and 5: grid paths on the customers' grid.
class par_oldCustomerPaths : public par_oldCustomer {
  FW_OBJECT(par_oldCustomerPaths, par_oldCustomer)
 public:
  par_oldCustomerPaths();
  void step() override;
  // In the line once arrived: the order in a bubble (no dial: no patience counts there);
  // after the lines, the face the grading chose.
  void drawBubbles() override;
  void endStep() override;
  void draw() override;
  std::pair<double, double> queuePoint(int i) const override;
  bool walkTo(double x, double y);
  bool pathDone() const { return !follower.active() || follower.position() >= 1; }
  PathFollower follower;
  FW_FIELD(double, satisfactionValue_extra_takeSeat, 0);

 protected:
  void enterEnter() override;
  void enterStep() override;
  void queueEnter() override;
  void queueStep() override;
  void waitEnter() override;
  void waitStep() override;
  void drinkStep() override;
  void exitEnter() override;
  void exitStep() override;
  bool paused() const override;
  // Where it sits and with which depth (set on entering "drink").
  virtual void sitDown() {}
  // The point it stands on when it gets up.
  double leaveX_ = 0, leaveY_ = 0;
  double seatedFacing_ = 270;
  bool exitsBad() const;
};

class obj_beveragesShop_customer4 : public par_oldCustomerPaths {
  FW_OBJECT(obj_beveragesShop_customer4, par_oldCustomerPaths)
 protected:
  void findSeatEnter() override;
  void findSeatStep() override;
  void drinkEnter() override;
  void sitDown() override;
  void freeSeat() override;
};

class obj_beveragesShop_customer5 : public par_oldCustomerPaths {
  FW_OBJECT(obj_beveragesShop_customer5, par_oldCustomerPaths)
 public:
  obj_beveragesShop_customer5() { feedback = -1; }
  FW_FIELD(double, orderFinishSpeed_modifier, 0);
  FW_FIELD(double, orderFinishSpeed_ratio, 0);
  FW_FIELD(double, satisfactionValue, 0);
  FW_FIELD(double, satisfactionValue_extra, 0);
  FW_FIELD(double, satisfactionValue_extra_trend, 0);

 protected:
  void findSeatEnter() override;
  void findSeatStep() override;
  void drinkEnter() override;
  void sitDown() override;
  void freeSeat() override;
};

class obj_beveragesShop_customer2 : public par_entity {
  FW_OBJECT(obj_beveragesShop_customer2, par_entity)
 public:
  static constexpr double kGoalX = 100, kGoalY = 112;
  obj_beveragesShop_customer2();
  void create() override;
  void step() override;
  void draw() override;
  // The path it walks, as a thin line (the test's own view of its plan).
  void drawEnd() override;
  void cleanUp() override;
  FW_FIELD(std::string, order);
  FW_FIELD(double, moveSpd, 0.5);
  FW_FIELD(double, direction, 270);
  FW_FIELD(double, localImage, 0);
  PathFollower follower;

 private:
  bool plan();
  int replanIn_ = 60;
};

// The older guest as a pointer, or nullptr.
par_oldCustomer* oldCustomerOf(InstanceId id);

}  // namespace fw::game
