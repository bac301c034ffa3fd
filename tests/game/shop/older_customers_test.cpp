// The shop's earlier guests in the older business room: where each joins the line, the
// entrance walk, the seat forms (the desks' record, chair instances, seat triples and the
// seating roll), patience, leaving the day's lists, the controller's choice of guests and
// what it makes of bad room values.
#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "game/shop/business/obj_beveragesShop_customer6.hpp"
#include "game/shop/business/older_customers.hpp"
#include "game/shop/business/seat_props.hpp"
#include "game/shop/business/stations.hpp"
#include "tests/game/shop/shop_world.hpp"
#include "tests/support/game_sprites.hpp"

using namespace fw::game;
using OS = par_oldCustomer::State;
using OT = par_oldCustomer::Trigger;

namespace {

// SetUp only registers the older room. Nothing runs until a test calls enterOldShop, which starts
// the room and sets `controller`, so that call comes before any use of `controller` or any guest
// made for the day.
class OlderShop : public shoptest::ShopWorld {
 protected:
  void SetUp() override {
    ShopWorld::SetUp();
    fw::test::loadGameSprites();
    rt.addRoom(fw::test::testRoom("room_beveragesShop", 336, 240));
  }
  // `customers` is a list of object names parted by "|". An empty string passes no value record at
  // all, so the controller then starts on its own choice of guests. A failed ASSERT in here ends
  // this helper, not the test that called it.
  void enterOldShop(const std::string& customers = "") {
    ASSERT_TRUE(rt.start(room("room_beveragesShop")));
    fw::Record values;
    if (!customers.empty()) values.set("customer", customers);
    const fw::InstanceId id = rt.instance_create_layer(0, 0, "Instances", obj_beveragesShop_controller::objectIndex(),
                                                       customers.empty() ? nullptr : &values);
    controller = rt.get<obj_beveragesShop_controller>(id);
    ASSERT_NE(controller, nullptr);
    controller->totalTime = 600;
  }
  // Holds the first `n` places of the day's list, as guests before this one would.
  void placesTaken(int n) {
    // The made-up ids only lengthen the list. A guest takes the list's length as its place when it
    // is created: after placesTaken(6) the next one made gets place 6, so this has to run before
    // the guest is made.
    for (int i = 0; i < n; ++i) businessDay.cusCurrentList.push_back(fw::InstanceId::fromReal(900000 + i));
  }
  // The default point (260, 212) is where the entrance walk is measured from. The walking tests
  // compare against these two numbers, so changing them changes what those tests expect.
  template <typename T>
  T* make(double x = 260, double y = 212) {
    return rt.create<T>(x, y, "Instances");
  }
};

// Places count from 0. Variants 1 and 3 stand 20 px apart along y 108, so place 3 is 92 + 3 * 20 =
// 152. Variants 4 and 5 stand 30 px apart, so place 5 is 92 + 5 * 30 = 242, and then turn down a
// column in steps of 12 px: place 8 is 120 + 2 * 12 = 144.
struct QueueCase {
  const char* name;
  int variant;  // 1, 3, 4 or 5
  int place;
  double x, y;
};

class OlderQueuePoints : public OlderShop, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(OlderQueuePoints, AreFixedByThePlaceInTheDaysList) {
  const QueueCase& c = GetParam();
  enterOldShop();
  // The list is filled before the guest exists, because both the place and the queue point are
  // read straight after creation, without running a frame.
  placesTaken(c.place);
  par_oldCustomer* g = nullptr;
  switch (c.variant) {
    case 1: g = make<obj_beveragesShop_customer1>(); break;
    case 3: g = make<obj_beveragesShop_customer3>(); break;
    case 4: g = make<obj_beveragesShop_customer4>(); break;
    default: g = make<obj_beveragesShop_customer5>(); break;
  }
  EXPECT_EQ(g->place, c.place);
  EXPECT_EQ(g->queueX, c.x);
  EXPECT_EQ(g->queueY, c.y);
}

INSTANTIATE_TEST_SUITE_P(
    Places, OlderQueuePoints,
    ::testing::Values(QueueCase{"Waypoints0", 1, 0, 92, 108}, QueueCase{"Waypoints3", 3, 3, 152, 108},
                      QueueCase{"Waypoints7", 1, 7, 232, 108}, QueueCase{"Paths0", 4, 0, 92, 108},
                      QueueCase{"PathsLastInFront", 5, 5, 242, 108},
                      // from maxQueuesH (6) on, down the column at x 260
                      QueueCase{"PathsFirstInColumn", 4, 6, 260, 120}, QueueCase{"PathsThirdInColumn", 5, 8, 260, 144}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OlderShop, PathWalkersFarDownTheListSkipTheEntranceWalk) {
  enterOldShop();
  placesTaken(6);
  auto* late = make<obj_beveragesShop_customer4>();
  frames(1);
  EXPECT_TRUE(late->is(OS::queue));
  // One nearer the front walks in first, toward (260, 128), half a pixel a step.
  businessDay.cusCurrentList.resize(2);
  // The resize above keeps two made-up entries and drops the rest, so this guest gets place 2 and
  // has to walk in. It starts at x 260, the same x as its target, so its first half pixel is all
  // upward: 212 - 0.5 = 211.5.
  auto* early = make<obj_beveragesShop_customer5>();
  frames(1);
  EXPECT_TRUE(early->is(OS::enter));
  EXPECT_DOUBLE_EQ(early->y, 211.5);
  EXPECT_EQ(early->x, 260);
}

TEST_F(OlderShop, TheFirstGuestKeepsWholePixelsAtThreeTenthsAStep) {
  enterOldShop();
  auto* g = make<obj_beveragesShop_customer1>();
  ASSERT_TRUE(g->is(OS::enter));
  EXPECT_EQ(g->navX, 256);
  EXPECT_EQ(g->navY, 176);
  double moved = 0;
  // Whole pixels are checked after each frame, not just at the end, since a step of 0.3 has to be
  // carried over between frames without showing in x or y. Dropping a fraction on both axes can
  // shift the point by up to about 1.41 px, which the tolerance of 1.5 below covers.
  for (int i = 0; i < 40; ++i) {
    frames(1);
    EXPECT_EQ(g->x, std::floor(g->x));
    EXPECT_EQ(g->y, std::floor(g->y));
    moved = std::hypot(g->x - 260, g->y - 212);
  }
  // 40 steps of 0.3 px: about 12 px along the way, up and a little left.
  EXPECT_NEAR(moved, 12, 1.5);
  EXPECT_LT(g->y, 212);
}

TEST_F(OlderShop, WaypointGuestsWithEverySeatTakenLeaveByTheFirstRoute) {
  enterOldShop();
  businessDay.deskSeats = {DeskSeat{1, 56, 152, 40, 168, 40, 168}};
  // A desk seat counts as taken when its number is in this list, so the only seat is gone before
  // the guest looks for one.
  businessDay.deskSeatCurrentList = {1};
  auto* g = make<obj_beveragesShop_customer3>(92, 108);
  g->fire(OT::to_queue);
  g->fire(OT::to_findSeat);
  EXPECT_TRUE(g->is(OS::exit));
  // The route out is one extra point, (36, 140), followed by exitRoute(1). Route 3 is the tail of
  // the same way: the last two points of route 1.
  const std::vector<std::pair<double, double>> route1{{36, 140}, {36, 168}, {240, 176}, {240, 228}};
  EXPECT_EQ(g->route, route1);
  EXPECT_EQ(par_oldCustomerWaypoints::exitRoute(1),
            (std::vector<std::pair<double, double>>{{36, 168}, {240, 176}, {240, 228}}));
  EXPECT_EQ(par_oldCustomerWaypoints::exitRoute(3), (std::vector<std::pair<double, double>>{{240, 176}, {240, 228}}));
}

TEST_F(OlderShop, AWaypointGuestSitsWhenADeskOfItsNumberIsWithinReach) {
  enterOldShop();
  // One seat: reached first by its approach point (seat 4 for the first guest).
  auto* desk = make<obj_desk>(120, 150);
  // The desk instance and the seat record below must carry the same number, 4. The record is
  // written by hand because the desk is made here without its points, and assigning the list
  // replaces whatever was in it.
  desk->index = 4;
  businessDay.deskSeats = {DeskSeat{4, 120, 150, 120, 170, 100, 150}};
  auto* g = make<obj_beveragesShop_customer1>(100, 140);
  g->fire(OT::to_queue);
  bool sat = false;
  // Looking for a seat can also end in leaving, so a single guest proves nothing. Up to 20 fresh
  // guests are tried. A guest that leaves is destroyed and one frame is run before the next is
  // made, so that it is out of the day's lists.
  for (int attempt = 0; attempt < 20 && !sat; ++attempt) {
    g->fire(OT::to_findSeat);
    if (g->is(OS::exit)) {  // drew 0: leaves; try again with a fresh guest
      g->instance_destroy();
      frames(1);
      g = make<obj_beveragesShop_customer1>(100, 140);
      g->fire(OT::to_queue);
      continue;
    }
    // The last pair in the DeskSeat record is the approach point, and it has to be the first stop
    // of the route. The cap of 600 frames below lets a guest that never arrives fail the test
    // instead of hanging it.
    EXPECT_EQ(g->route.front(), (std::pair<double, double>{100, 150}));
    for (int i = 0; i < 600 && g->is(OS::findSeat); ++i) frames(1);
    sat = g->is(OS::drink);
  }
  ASSERT_TRUE(sat);
  EXPECT_EQ(g->x, 120);
  EXPECT_EQ(g->y, 151);  // one pixel below the seat point
  EXPECT_EQ(businessDay.deskSeatCurrentList, std::vector<int>{4});
}

TEST_F(OlderShop, AChairIsReachedEightPixelsOutsideTheSideItsTypeNames) {
  enterOldShop();
  struct Side {
    double type, x, y;
    bool ok;
  };
  // spr_chair_old: 16 x 16 about its middle, so the box runs from -8 to +7.
  for (const Side& s : {Side{0, 215, 140, true}, Side{1, 200, 124, true}, Side{2, 184, 140, true},
                        Side{3, 200, 155, true}, Side{5, 0, 0, false}}) {
    auto* chair = make<obj_chair>(200, 140);
    chair->type = s.type;
    double ax = 0, ay = 0;
    EXPECT_EQ(chair->approachPoint(ax, ay), s.ok) << s.type;
    if (!s.ok) continue;
    EXPECT_EQ(ax, s.x) << s.type;
    EXPECT_EQ(ay, s.y) << s.type;
  }
}

TEST_F(OlderShop, AChairGuestWalksToItsChairAndSitsJustInFrontOfIt) {
  enterOldShop();
  auto* chair = make<obj_chair>(200, 140);
  chair->type = 3;
  chair->dir = 1;
  ASSERT_EQ(businessDay.SeatChairs.size(), 1u);
  // Called once the chair is in place, so the grids are built from a room that already has it. The
  // guest's search then has to yield a path, which is asserted before any walking is done.
  controller->buildGrids();
  for (int attempt = 0; attempt < 20; ++attempt) {
    auto* g = make<obj_beveragesShop_customer4>(200, 180);
    g->fire(OT::to_queue);
    g->fire(OT::to_findSeat);
    if (g->is(OS::exit)) {  // drew "leave"
      g->instance_destroy();
      frames(1);
      continue;
    }
    ASSERT_TRUE(g->follower.path());
    for (int i = 0; i < 200 && g->is(OS::findSeat); ++i) frames(1);
    ASSERT_TRUE(g->is(OS::drink));
    // Seated, the guest stands 2 px below the chair's y (140 + 2) and one depth step less than the
    // chair, which draws it in front. The chair's dir of 1 becomes a direction of 90. The first
    // guest that sits ends the test.
    EXPECT_EQ(g->x, 200);
    EXPECT_EQ(g->y, 142);
    EXPECT_EQ(g->depth, chair->depth - 1);
    EXPECT_EQ(g->direction, 90);
    return;
  }
  FAIL() << "no guest took the chair in 20 tries";
}

TEST_F(OlderShop, TheSeatingRollDecidesWhetherATripleGuestSits) {
  enterOldShop();
  businessDay.Seats = {Seat{120, 150, 1}};
  // Ratios of 0 and 100 take the chance out of the roll: no guest sits, then each one tries to.
  // The stored extra has three outcomes: 0 when the roll says no, the full value when a seat is
  // taken, and its negative when the guest wanted a seat and none was free.
  controller->seatedRatio = 0;
  auto* standing = make<obj_beveragesShop_customer5>(200, 180);
  standing->fire(OT::to_queue);
  standing->fire(OT::to_findSeat);
  EXPECT_TRUE(standing->is(OS::exit));
  EXPECT_EQ(standing->satisfactionValue_extra_takeSeat, 0);
  EXPECT_TRUE(businessDay.seatCurrentList.empty());
  controller->seatedRatio = 100;
  auto* sitting = make<obj_beveragesShop_customer5>(200, 180);
  sitting->fire(OT::to_queue);
  sitting->fire(OT::to_findSeat);
  EXPECT_TRUE(sitting->is(OS::findSeat));
  // This list holds positions in businessDay.Seats, so the first seat is 0, whereas the desks'
  // list holds the seat numbers themselves.
  EXPECT_EQ(businessDay.seatCurrentList, std::vector<int>{0});
  EXPECT_EQ(sitting->satisfactionValue_extra_takeSeat, reputationRow().takeSeatExtra);
  // With the only seat taken the next one stores the extra's negative and leaves.
  auto* late = make<obj_beveragesShop_customer5>(200, 180);
  late->fire(OT::to_queue);
  late->fire(OT::to_findSeat);
  EXPECT_TRUE(late->is(OS::exit));
  EXPECT_EQ(late->satisfactionValue_extra_takeSeat, -reputationRow().takeSeatExtra);
}

TEST_F(OlderShop, ChairsJoinTheSeatsOnlyInTheBusinessRooms) {
  addRoom("room_other");
  ASSERT_TRUE(rt.start(room("room_other")));
  // The day's lists are cleared before the chair is made, so an empty SeatChairs afterwards means
  // that the chair did not register, not that it was cleared away later.
  resetBusinessDay();
  auto* elsewhere = make<obj_chair>(40, 40);
  elsewhere->dir = 2;
  EXPECT_TRUE(businessDay.SeatChairs.empty());
  enterOldShop();
  auto* here = make<obj_chair>(40, 40);
  EXPECT_EQ(businessDay.SeatChairs, std::vector<fw::InstanceId>{here->id()});
}

TEST_F(OlderShop, PatienceRunningOutGradesTheGuestAndSendsItOut) {
  enterOldShop();
  auto* g = make<obj_beveragesShop_customer4>(92, 108);
  g->waitTime = 1;  // seconds
  g->fire(OT::to_queue);
  g->fire(OT::to_wait);
  // One second is 60 steps. After 59 the guest must still be waiting, and the two frames that
  // follow carry it past the limit. Giving up also settles the guest: it gets a grade and
  // feedback, leaves the day's list and is counted once.
  for (int i = 0; i < 59; ++i) frames(1);
  EXPECT_TRUE(g->is(OS::wait));
  frames(2);
  EXPECT_TRUE(g->is(OS::exit));
  EXPECT_GE(g->grade, 0);
  EXPECT_FALSE(g->sprFeedback.empty());
  EXPECT_TRUE(std::find(businessDay.cusCurrentList.begin(), businessDay.cusCurrentList.end(), g->id()) ==
              businessDay.cusCurrentList.end());
  EXPECT_EQ(controller->settlementCount, 1);
}

TEST_F(OlderShop, AGuestThatGoesLeavesTheDaysListsSoTheDayCanEnd) {
  enterOldShop();
  auto* six = make<obj_beveragesShop_customer6>();
  auto* one = make<obj_beveragesShop_customer1>();
  EXPECT_TRUE(six->is(obj_beveragesShop_customer::State::queue_order));  // no "ready"
  // Both guests are in cusCurrentList but only one is in cusList_order, so leaving has to clear
  // each list a guest is in. The frame after the two destroy calls is needed before the lists are
  // read.
  EXPECT_EQ(businessDay.cusList_order.size(), 1u);
  EXPECT_EQ(businessDay.cusCurrentList.size(), 2u);
  six->instance_destroy();
  one->instance_destroy();
  frames(1);
  EXPECT_TRUE(businessDay.cusCurrentList.empty());
  EXPECT_TRUE(businessDay.cusList_order.empty());
}

// The earlier form of today's guest orders facing up and stands still on the first frame of
// that row (its one sheet has six frames a row: up is the second row).
TEST_F(OlderShop, TheSixthOrdersFacingUpStandingOnTheRowsFirstFrame) {
  enterOldShop();
  auto* six = make<obj_beveragesShop_customer6>(260, 108);
  for (int i = 0; i < 5 && !six->is(obj_beveragesShop_customer::State::order); ++i) frames(1);
  ASSERT_TRUE(six->is(obj_beveragesShop_customer::State::order));
  EXPECT_EQ(six->direction, 90);
  // Twenty frames give a running animation time to move image_index away from 6, so a guest that
  // merely passed through that frame would be caught.
  frames(20);
  EXPECT_EQ(six->image_index, 6);
  EXPECT_EQ(six->sprite_index, six->sprite_run);
}

TEST_F(OlderShop, TheControllerMakesTheNamedGuestsInTurnAndSkipsBadNames) {
  fw::log::LogCapture cap;
  // The two bad names fail in different ways: one is no object at all, the other is an object but
  // not a guest. Each is logged and dropped, and the remaining names keep their order.
  enterOldShop("obj_beveragesShop_customer4|obj_nothing_here|obj_cups|obj_beveragesShop_customer6");
  EXPECT_EQ(controller->customerObjects,
            (std::vector<int>{obj_beveragesShop_customer4::objectIndex(), obj_beveragesShop_customer6::objectIndex()}));
  EXPECT_TRUE(cap.contains("\"obj_nothing_here\" names no guest object"));
  EXPECT_TRUE(cap.contains("\"obj_cups\" names no guest object"));
  // Three attempts over two names show the turn wrapping round: customer4, customer6, then
  // customer4 again.
  for (int i = 0; i < 3; ++i) {
    controller->enoughIngs = fw::Value(true);  // stock left, worked out again after each attempt
    controller->seatedRatio = 100;             // so a full standing room does not hold a guest back
    controller->spawnAttempt();
  }
  std::vector<std::string> made;
  for (fw::InstanceId id : businessDay.cusCurrentList) made.push_back(rt.find(id)->object_name());
  EXPECT_EQ(made, (std::vector<std::string>{"obj_beveragesShop_customer4", "obj_beveragesShop_customer6",
                                            "obj_beveragesShop_customer4"}));
  auto* first = oldCustomerOf(businessDay.cusCurrentList[0]);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->waitTime, 30);
  EXPECT_TRUE(first->order.isString());
}

TEST_F(OlderShop, ADeskWithoutItsPointsIsLeftOutWithADebugLine) {
  enterOldShop();
  fw::log::LogCapture cap;
  fw::Record partial;
  partial.set("index", 2.0);
  partial.set("seat_x", 50.0);
  partial.set("seat_y", 60.0);
  rt.instance_create_layer(50, 60, "Instances", obj_desk::objectIndex(), &partial);
  fw::Record whole = partial;
  // `whole` copies the number and seat point and adds the four missing values, so it is accepted
  // as seat 2. The next instance repeats that number and is refused, which makes two debug lines
  // in all: one for the missing points and one for the repeat.
  for (const char* k : {"leave_x", "leave_y", "approach_x", "approach_y"}) whole.set(k, 70.0);
  rt.instance_create_layer(50, 60, "Instances", obj_desk::objectIndex(), &whole);
  rt.instance_create_layer(50, 60, "Instances", obj_desk::objectIndex(), &whole);  // seat 2 again
  ASSERT_EQ(businessDay.deskSeats.size(), 1u);
  EXPECT_EQ(businessDay.deskSeats[0].number, 2);
  EXPECT_EQ(cap.count("desk"), 2);
}

// The older machines work only in the older business room, with a drink in hand; the till
// keeps a cut-scene's light only in the older lesson room.
TEST_F(OlderShop, TheOlderMachinesAndTheTillFollowTheirRooms) {
  rt.addRoom(fw::test::testRoom("room_beveragesShop_cutScenes"));
  struct Case {
    const char* room;
    bool carrying;
    bool ice, urn, coffee, menu, tillKeeps;
  };
  // The first two rows differ only in the drink in hand, which switches the ice machine and the
  // urn but not the menu. The coffee machine stays off in all five rows, and the till keeps its
  // light in just one.
  const Case cases[] = {
      {"room_beveragesShop", true, true, true, false, true, false},
      {"room_beveragesShop", false, false, false, false, true, false},
      {"room_beveragesShop_0", true, false, false, false, false, false},
      {"room_beveragesShop_cutScenes", true, false, false, false, false, true},
      {"room_beveragesShop_0_cutScenes", true, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(rt.start(room(c.room)));
    // The names are C strings, so they are wrapped in std::string to compare the text and not the
    // pointers. The controller is made in the two business rooms only; the lesson rooms run
    // without one.
    if (std::string(c.room) == "room_beveragesShop_0" || std::string(c.room) == "room_beveragesShop")
      rt.create<obj_beveragesShop_controller>(0, 0, "Instances");
    auto* ice = make<obj_iceMachine>(100, 44);
    auto* urn = make<obj_liquidMilkTea>(124, 44);
    auto* coffee = make<obj_coffeeMachine>(148, 44);
    auto* menu = make<obj_menu>(172, 44);
    auto* till = make<obj_cashRegister>(262, 92);
    // Set before the frame is run, so that what is left afterwards shows whether the till kept the
    // light or put it out.
    till->InteractiveEvent = true;  // as a cut-scene switches it on
    businessDay.carryIngredients = c.carrying ? std::vector<std::string>{"Ingredient_0000"} : std::vector<std::string>{};
    frames(1);
    EXPECT_EQ(ice->InteractiveEvent, c.ice) << c.room << c.carrying;
    EXPECT_EQ(urn->InteractiveEvent, c.urn) << c.room << c.carrying;
    EXPECT_EQ(coffee->InteractiveEvent, c.coffee) << c.room;
    EXPECT_EQ(menu->InteractiveEvent, c.menu) << c.room;
    EXPECT_EQ(till->InteractiveEvent, c.tillKeeps) << c.room;
  }
}

}  // namespace
