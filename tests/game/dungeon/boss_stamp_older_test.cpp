// The earlier stamp fight, placed by nothing in the game: the stamp that hops along its row
// after the old test player, and the earlier gloves that wander below the live boss's foot
// line, follow the player in reach and slam with a crack at the impact.
#include <gtest/gtest.h>

#include <memory>

#include "game/core/core_globals.hpp"
#include "game/dungeon/enemies/bosses/obj_stamp.hpp"
#include "game/dungeon/enemies/bosses/par_stamp_hands.hpp"
#include "tests/game/dungeon/boss_stamp_world.hpp"

namespace g = fw::game;

namespace {

class OlderStamp : public fw::test::BossStampWorld {
 protected:
  void SetUp() override {
    BossStampWorld::SetUp();
    oldPlayerObject = fw::test::objectNamed("obj_player_dungeonGame242", -1,
                                            [] { return std::make_unique<fw::test::StandinExit>(); });
  }
  fw::Instance* oldPlayer(double x, double y) {
    return rt.find(rt.instance_create_layer(x, y, "Instances", oldPlayerObject));
  }
  int oldPlayerObject = -1;
};

TEST_F(OlderStamp, HopsAlongItsRowToAPlayerAboveItsFootThenRestsThirtySteps) {
  auto* s = rt.create<g::obj_stamp>(300, 300);
  ASSERT_TRUE(rt.exists(s->leftHand) && rt.exists(s->rightHand));
  auto* p = oldPlayer(420, 320);  // below its foot: no jump
  frames(60);
  EXPECT_EQ(s->StateMachine_.current(), "idle");
  p->y = 200;
  frames(1);
  ASSERT_EQ(s->StateMachine_.current(), "rising");
  int steps = 0;
  while (s->StateMachine_.current() != "idle" && steps < 400) ++steps, frames(1);
  EXPECT_DOUBLE_EQ(s->X, 420) << "to the player's x";
  EXPECT_DOUBLE_EQ(s->Y, 300) << "on its own row";
  EXPECT_EQ(count(g::obj_boss_stamp_crack::objectIndex()), 1);
  // Its gloves never leave their first state, so they neither wander nor drop.
  EXPECT_EQ(hand(s->leftHand)->state(), "create");
  EXPECT_EQ(hand(s->rightHand)->state(), "create");
}

TEST_F(OlderStamp, GlovesDrawTheirWanderPointABoundedNumberOfTimesAndStayWhenNoneReachesTheLine) {
  auto* boss = makeBoss(300, 900);  // its foot line far below the glove's reach
  auto* h = rt.create<g::obj_stamp_leftHand>(300, 300);
  frames(1);
  EXPECT_DOUBLE_EQ(h->wanderX, h->X);
  EXPECT_DOUBLE_EQ(h->wanderY, h->Y);
  frames(50);
  EXPECT_DOUBLE_EQ(h->X, 300) << "it stays where it is";
  // Without the live boss there is no line: it wanders.
  boss->instance_destroy();
  rt.destroyObject(g::par_boss_stamp_hands::objectIndex(), false);
  h->StateMachine_.change("wander");
  EXPECT_GT(std::hypot(h->wanderX - 300, h->wanderY - 300), 0);
}

TEST_F(OlderStamp, GlovesFollowAPlayerInReachAndSlamWithTheCrackAtTheImpactInPlainSteps) {
  auto* h = rt.create<g::obj_stamp_rightHand>(300, 300);
  auto* p = oldPlayer(340, 330);
  g::coreGlobal.Delta_time = 3;  // the earlier gloves count plain steps whatever the frame time
  frames(2);
  ASSERT_EQ(h->StateMachine_.current(), "tracking");
  const double before = h->X;
  frames(1);
  EXPECT_NEAR(h->X - before, (p->x + h->offsetX - before) * 0.05, 1e-9);
  h->StateMachine_.change("falling");
  int fall = 0;
  while (h->StateMachine_.current() == "falling") ++fall, frames(1);
  EXPECT_EQ(fall, 10) << "0.1 a step";
  EXPECT_EQ(h->StateMachine_.current(), "impact");
  EXPECT_EQ(count(g::obj_boss_stamp_rightHandCrack::objectIndex()), 1) << "at the impact";
  frames(30);
  EXPECT_EQ(h->StateMachine_.current(), "rising");
  g::coreGlobal.Delta_time = 1;
}

}  // namespace
