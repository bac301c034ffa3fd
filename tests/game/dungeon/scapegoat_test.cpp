// The scapegoat's attack: the quadrant of a direction, the warning that stands still, the
// wind-up and dash without knock-back, the dash's hit area (its frame, its damage with the
// bonus, gone with the dash or the goat), the homing limit, a dash into a wall, and a player
// who dies during the warning.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/dungeon/scapegoat_world.hpp"

namespace g = fw::game;

TEST(ScapegoatQuadrant, ExactlyRightIsTheLastQuadrant) {
  struct Case {
    double dir;
    int q;
  };
  for (Case c : {Case{0, 3}, Case{0.5, 0}, Case{89.9, 0}, Case{90, 1}, Case{180, 2}, Case{269.9, 2}, Case{270, 3},
                 Case{359.9, 3}})
    EXPECT_EQ(g::obj_enemy_scapegoat::quadrantOf(c.dir), c.q) << c.dir;
}

class Scapegoat : public fw::test::ScapegoatWorld {
 protected:
  g::DungeonHitter* hitArea(g::obj_enemy_scapegoat* e) { return dynamic_cast<g::DungeonHitter*>(rt.find(e->damageIns)); }
};

TEST_F(Scapegoat, WarnsStandingStillThenDashesWithAHitAreaAndNoKnockBack) {
  auto* e = goat(160, 120);
  e->buffs.add(g::BuffRow{"Buff_rage", -1, {{"Damage", 0.5}}});
  auto* p = makePlayer(200, 120);
  ASSERT_GE(until(e, "idle_warning"), 0);
  const double x = e->x, y = e->y, dir = e->direction;
  p->y += 30;  // the player moves; the warning does not follow
  frames(60);
  EXPECT_EQ(e->x, x);
  EXPECT_EQ(e->y, y);
  EXPECT_EQ(e->direction, dir);
  EXPECT_TRUE(e->Knockbackable);
  ASSERT_GE(until(e, "attack_start"), 0);
  EXPECT_FALSE(e->Knockbackable) << "no pushes from the wind-up on";
  ASSERT_GE(until(e, "attack"), 0);
  frames(1);
  g::DungeonHitter* area = hitArea(e);
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->Damage, 1.5) << "the body's damage with its Damage bonus";
  EXPECT_FALSE(area->visible);
  EXPECT_EQ(area->image_index, e->caridnalDir);
  EXPECT_EQ(area->x, e->x);
  // A hit during the dash hurts but does not push.
  makeHitter<g::par_hurtEnemy>(e->x, e->y - 8, 2, 3);
  frames(1);
  EXPECT_EQ(e->Health, 18);
  EXPECT_EQ(e->knockbackTimer, 0);
  ASSERT_GE(until(e, "attack_end"), 0);
  EXPECT_EQ(hitArea(e), nullptr) << "the hit area goes with the dash";
  ASSERT_GE(until(e, "idle"), 0);
  EXPECT_TRUE(e->Knockbackable);
}

TEST_F(Scapegoat, TheDashTurnsAtMostHalfADegreeAFrameUnit) {
  auto* e = goat(120, 120);
  auto* p = makePlayer(150, 120);
  ASSERT_GE(until(e, "attack"), 0);
  const double start = e->direction;
  // The player sidesteps far to one side at once.
  p->x = e->x;
  p->y = e->y - 200;
  double most = 0;
  int steps = 0;
  while (e->machine.is("attack") && steps < 200) {
    const double before = e->direction;
    frames(1);
    double d = std::fabs(e->direction - before);
    if (d > 180) d = 360 - d;
    most = std::max(most, d);
    ++steps;
  }
  EXPECT_LE(most, 0.5 + 1e-9);
  double total = std::fabs(e->direction - start);
  if (total > 180) total = 360 - total;
  EXPECT_LE(total, 26) << "about 25 degrees over a 100 px dash at 2 px a frame unit";
  EXPECT_GT(total, 20);
}

TEST_F(Scapegoat, ADashIntoAWallEndsAfterItsFirstStep) {
  // The goat a pixel from the east wall, the player beyond it.
  auto* e = goat(kX2 * 16 - 5, 120);
  auto* p = makePlayer(kX2 * 16 - 30, 120);
  ASSERT_GE(until(e, "attack_start"), 0);
  e->x = kX2 * 16 - 5;   // the wind-up stands still: put it by the wall
  p->x = kX2 * 16 + 40;  // behind the wall
  ASSERT_GE(until(e, "attack"), 0);
  e->direction = 0;
  frames(1);
  EXPECT_TRUE(e->machine.is("attack_end")) << "state " << e->machine.current() << " x " << e->x << " dir " << e->direction;
  EXPECT_LE(e->x + 4, kX2 * 16) << "stopped against the wall";
}

TEST_F(Scapegoat, DestroyedMidDashItLeavesNoHitArea) {
  auto* e = goat(160, 120);
  makePlayer(200, 120);
  ASSERT_GE(until(e, "attack"), 0);
  frames(1);
  const fw::InstanceId area = e->damageIns;
  ASSERT_TRUE(rt.exists(area));
  e->instance_destroy();
  EXPECT_FALSE(rt.exists(area));
}

TEST_F(Scapegoat, APlayerWhoDiesDuringTheWarningSendsItBackToWander) {
  auto* e = goat(160, 120);
  auto* p = makePlayer(200, 120);
  ASSERT_GE(until(e, "idle_warning"), 0);
  p->instance_destroy();
  ASSERT_GE(until(e, "wander", 130), 0);
  EXPECT_NE(e->machine.previous(), "attack_start");
}
