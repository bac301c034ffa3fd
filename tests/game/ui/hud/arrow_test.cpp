// The guide arrow: its target by room, time and place, hidden during a delivery outdoors,
// its place beside the player, and its blink.
#include <gtest/gtest.h>

#include <cmath>

#include "game/town/player/obj_player.hpp"
#include "game/ui/hud/obj_arrow_global.hpp"
#include "hud_fixture.hpp"

using namespace fw::game;

namespace {

// Turns a clock time into seconds past the game day's midnight. Hours after midnight are counted
// on past 24, so hm(25, 0) is 90000 and stands for 01:00 of the same game day.
constexpr double hm(int h, int m) { return h * 3600.0 + m * 60.0; }

// Builds the status that arrow_target reads. The drawn position equals the real one and x stays at
// 300, so cases differ just in height and state.
PlayerStatus at(double y, const char* state = "idle") {
  PlayerStatus p;
  p.state = state;
  p.x = p.drawX = 300;
  p.y = p.drawY = y;
  return p;
}

// One row of the table: the inputs, then the target expected. Rows without an arrow expect -1, -1
// together with shown being false.
struct TargetCase {
  const char* room;
  double time;
  double playerY;
  const char* state;
  double x, y;
  bool shown;
};

class ArrowTargets : public ::testing::TestWithParam<TargetCase> {};

TEST_P(ArrowTargets, ByRoomTimeOfDayAndPlace) {
  const TargetCase& c = GetParam();
  const PlayerStatus p = at(c.playerY, c.state);
  const ArrowTarget t = arrow_target(c.room, &p, c.time);
  EXPECT_EQ(t.shown, c.shown);
  EXPECT_DOUBLE_EQ(t.x, c.x);
  EXPECT_DOUBLE_EQ(t.y, c.y);
}

// Rows come in pairs around each limit. In room_myroom the target moves between 18:29 and 18:30
// and moves back between 05:59 and 06:00; in room_neighborhood it depends on whether the player's
// y is 407 or 408. A delivery hides the arrow in the two outdoor rooms, while the indoor delivery
// rows still show it.
INSTANTIATE_TEST_SUITE_P(
    Table, ArrowTargets,
    ::testing::Values(TargetCase{"room_myroom", hm(18, 29), 120, "idle", 158, 164, true},
                      TargetCase{"room_myroom", hm(18, 30), 120, "idle", 112, 125, true},
                      TargetCase{"room_myroom", hm(25, 0), 120, "idle", 112, 125, true},  // 01:00
                      TargetCase{"room_myroom", hm(5, 59), 120, "idle", 112, 125, true},
                      TargetCase{"room_myroom", hm(6, 0), 120, "delivery", 158, 164, true},
                      TargetCase{"room_neighborhood", hm(9, 0), 407, "idle", 656, 296, true},
                      TargetCase{"room_neighborhood", hm(9, 0), 408, "idle", 256, 380, true},
                      TargetCase{"room_neighborhood", hm(20, 0), 407, "idle", 256, 420, true},
                      TargetCase{"room_neighborhood", hm(20, 0), 408, "idle", 538, 418, true},
                      TargetCase{"room_neighborhood", hm(9, 0), 300, "delivery", -1, -1, false},
                      TargetCase{"room_businessRegion", hm(20, 0), 300, "idle", -12, 328, true},
                      TargetCase{"room_businessRegion", hm(9, 0), 300, "delivery", -1, -1, false},
                      TargetCase{"room_livingroom_1F", hm(20, 0), 100, "delivery", -8, 152, true},
                      TargetCase{"room_livingroom_2F", hm(9, 0), 100, "idle", 328, 152, true},
                      TargetCase{"room_resort", hm(9, 0), 100, "idle", -1, -1, false}));

TEST(ArrowTargets, NoPlayerNoTarget) { EXPECT_FALSE(arrow_target("room_myroom", nullptr, hm(9, 0)).shown); }

// Entry i of alpha is the value after i + 1 calls, so alpha[59] follows the sixtieth call and
// alpha[119] the last step of the fade out. The fade moves by about 1/60 a call, which is why the
// halfway checks allow a step or two.
TEST(ArrowBlink, SolidForSixtyThenFadesOutAndInOverSixtyEach) {
  fw::test::startGameModules();
  fw::Runtime rt;
  fw::Runtime::setCurrent(&rt);
  rt.addRoom(fw::test::testRoom("room_a"));
  ASSERT_TRUE(rt.start(0));
  auto* a = rt.create<obj_arrow_global>(0, 0, "Instances");
  ASSERT_NE(a, nullptr);
  std::vector<double> alpha;
  for (int i = 0; i < 200; ++i) {
    a->blink(1);
    alpha.push_back(a->image_alpha);
  }
  EXPECT_DOUBLE_EQ(alpha[59], 1) << "solid while the wait runs";
  EXPECT_NEAR(alpha[90], 0.5, 1.0 / 60);
  EXPECT_DOUBLE_EQ(alpha[119], 0);
  EXPECT_NEAR(alpha[151], 0.5, 1.0 / 30);
  EXPECT_DOUBLE_EQ(alpha[181], 1);
  EXPECT_TRUE(a->disappear) << "solid again: a new cycle";
  // The runtime is a local of this test, so the current pointer is cleared before it goes out of
  // scope.
  fw::Runtime::setCurrent(nullptr);
}

class ArrowInRoom : public htest::HudWorld {};

TEST_F(ArrowInRoom, TheTownPlayerMakesItAndItStandsBesideThePlayerTowardsTheTarget) {
  ASSERT_TRUE(rt.start(room("room_myroom")));
  auto* p = rt.create<obj_player>(144, 120, "Instances");
  ASSERT_NE(p, nullptr);
  coreGlobal.GameTime = hm(6, 0);
  p->roomStart();  // as on entering a room
  ASSERT_EQ(rt.count<obj_arrow_global>(), 1);
  p->roomStart();
  EXPECT_EQ(rt.count<obj_arrow_global>(), 1) << "one arrow only";
  frame();
  frame();
  auto* a = rt.first<obj_arrow_global>();
  // Screen y grows downwards, so the y difference is player minus target. With the player drawn at
  // 144, 120 and the target at 158, 164 the angle is about -72 degrees, which puts the arrow about
  // 3.0 right of and 1.5 below the player's draw point: a circle of radius 10 centred 8 above that
  // point.
  const double dir = std::atan2(p->drawY - 164, 158 - p->drawX);
  EXPECT_NEAR(a->x, p->drawX + 10 * std::cos(dir), 1e-6);
  EXPECT_NEAR(a->y, p->drawY - 8 - 10 * std::sin(dir), 1e-6);
  EXPECT_NEAR(a->image_angle, a->direction - 45, 1e-9);
  EXPECT_TRUE(a->visible);

  // 66600 is 18:30, the moment the target in this room becomes 112, 125.
  coreGlobal.GameTime = 66600;
  frame();
  frame();
  const double later = std::atan2(p->drawY - 125, 112 - p->drawX);
  EXPECT_NEAR(a->x, p->drawX + 10 * std::cos(later), 1e-6);

  rt.room_goto(room("room_neighborhood"));
  // The state is set before the frames run, so the arrow's update already sees the delivery.
  p->setState(obj_player::State::delivery);
  frame();
  frame();
  EXPECT_FALSE(a->visible) << "hidden during a delivery outdoors";
}

}  // namespace
