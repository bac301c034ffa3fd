// The shared behaviour frame, on its reference kind (the scapegoat): the fade-in without
// hits, chasing or wandering by the path to the player, phase lengths with and without the
// pace bonus, the pause, the x clamp of a chase target, 22 tries of a plan, re-planning, and
// knock-backs that keep a phase's time.
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/game/random_streams.hpp"
#include "game/dungeon/combat/bullets/par_bullet.hpp"
#include "game/dungeon/enemies/base/enemy_paths.hpp"
#include "tests/game/dungeon/scapegoat_world.hpp"

namespace g = fw::game;

class Behaviour : public fw::test::ScapegoatWorld {
 protected:
  // Frames the goat stays in `state` once it is in it.
  int framesIn(g::obj_enemy_scapegoat* e, const char* state, int limit = 2000) {
    int n = 0;
    while (e->machine.is(state) && n < limit) {
      frames(1);
      ++n;
    }
    return n;
  }
};

TEST_F(Behaviour, ItFadesInFiftyFrameUnitsUntouchableThenChasesANearPlayer) {
  auto* e = goat(160, 120);
  makePlayer(160 + 64, 120);
  auto* b = makeHitter<g::par_hurtEnemy>(160, 112, 1);
  EXPECT_EQ(e->mask_index, g::spr_emptyMask());
  EXPECT_EQ(until(e, "tracking"), 50) << "alpha 0.02 a frame unit";
  EXPECT_EQ(e->alpha, 1);
  EXPECT_EQ(b->contacts, 0) << "no hits while fading in";
  EXPECT_EQ(e->mask_index, -1) << "its own mask again";
  EXPECT_TRUE(e->path.active());
  frames(1);
  EXPECT_EQ(b->contacts, 1) << "hittable from the first step that checks";
}

TEST_F(Behaviour, APlayerCloseBehindAWallIsTooFarByPathAndTheGoatWanders) {
  // A wall across the room between them, open only at the bottom row.
  for (int r = kY1; r < kY2 - 1; ++r) wall(12, r);
  auto* e = goat(160, 64);
  makePlayer(216, 64);
  until(e, "move_judgment", 60);
  frames(1);
  EXPECT_TRUE(e->machine.is("wander")) << e->machine.current();
}

struct PaceCase {
  double bonus;
  int tracking, warning;  // frames in each
};

class BehaviourPace : public Behaviour, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(BehaviourPace, PhasesShortenByTheBonusAndTheGoatWalksFaster) {
  const PaceCase c = GetParam();
  auto* e = goat(160, 120);
  if (c.bonus > 0) e->buffs.add(g::BuffRow{"Buff_pace", -1, {{"GlobalAcceleration", c.bonus}}});
  makePlayer(160 + 64, 120);
  until(e, "tracking");
  const double x0 = e->x;
  frames(10);
  EXPECT_NEAR(std::hypot(e->x - x0, 0) / 10, 0.3 * (1 + c.bonus), 0.02) << "px a step along the path";
  EXPECT_EQ(10 + framesIn(e, "tracking"), c.tracking);
  EXPECT_TRUE(e->machine.is("idle_warning"));
  EXPECT_EQ(framesIn(e, "idle_warning"), c.warning);
  EXPECT_TRUE(e->machine.is("attack_start"));
}

INSTANTIATE_TEST_SUITE_P(Table, BehaviourPace,
                         ::testing::Values(PaceCase{0, 151, 120}, PaceCase{0.5, 101, 80}));

TEST_F(Behaviour, WhilePausedItStandsOnItsPathAndNoTimerRuns) {
  auto* e = goat(160, 120);
  makePlayer(160 + 64, 120);
  until(e, "tracking");
  frames(3);
  const double x = e->x, t = e->timer, since = e->pathInitTimer;
  g::coreGlobal.gamePause = true;
  frames(20);
  EXPECT_EQ(e->x, x);
  EXPECT_EQ(e->timer, t);
  EXPECT_EQ(e->pathInitTimer, since);
  g::coreGlobal.gamePause = false;
  frames(1);
  EXPECT_NEAR(e->x - x, 0.3, 1e-6) << "on at moveSpd";
}

TEST_F(Behaviour, AChaseTargetNearASideWallIsPulledInButNotNearTheTop) {
  auto* e = goat(80, 120);
  auto* p = makePlayer(kX1 * 16 + 18, (kY1 + 1) * 16 + 2);  // in the corner
  until(e, "tracking");
  ASSERT_TRUE(e->path.active());
  const fw::PathPoint end = e->path.path()->points().back();
  EXPECT_GE(end.x, (kX1 + 1) * 16 + e->width / 2) << "inside the room's inner columns";
  EXPECT_LE(std::abs(end.y - p->y), 4) << "y only jittered";
  EXPECT_GT(e->width, 0);
}

TEST_F(Behaviour, APlanTriesTwentyTwoTimesThenGivesUp) {
  // A player sealed off in a pocket of its own: every chase try fails, then every wander try
  // (the goat walled into its cell) fails too.
  auto* e = goat(160, 120);
  grid->block({10, 7});  // its own cell: no path starts there
  makePlayer(300, 200);
  until(e, "create", 1);
  frames(49);  // one step short of the end of the fade-in
  fw::Random& stream = fw::game::rng(fw::game::Stream::Combat);
  fw::Random replay = stream;
  frames(1);
  // No path to the player, so "wander": its sprite variant, 22 tries of an angle and a
  // distance, then "idle" and its sprite variant.
  replay.irandom(7);
  for (int i = 0; i < 22; ++i) {
    replay.irandom(359);
    replay.irandom_range(1, 75);
  }
  replay.irandom(7);
  EXPECT_TRUE(e->machine.is("idle")) << e->machine.current();
  EXPECT_EQ(stream.irandom(1000000), replay.irandom(1000000)) << "exactly 22 wander tries were drawn";
  EXPECT_FALSE(e->path.active());
}

TEST_F(Behaviour, TrackingReplansEveryThirtyFrameUnitsWithoutTheBonus) {
  auto* e = goat(160, 120);
  e->buffs.add(g::BuffRow{"Buff_pace", -1, {{"GlobalAcceleration", 0.5}}});
  auto* p = makePlayer(160 + 64, 120);
  until(e, "tracking");
  auto endY = [&] { return e->path.path()->points().back().y; };
  const double first = endY();
  p->y += 20;
  frames(30);
  EXPECT_EQ(endY(), first) << "the same plan for 30 frame units";
  frames(1);
  EXPECT_NEAR(e->path.path()->points().back().y, p->y, 4) << "planned to where the player is now";
}

TEST_F(Behaviour, AKnockBackKeepsTheIdleTimeAndEndsATrackingPath) {
  auto* e = goat(160, 120);
  makePlayer(160 + 300, 120);  // far: wander, then idle
  until(e, "idle");
  frames(10);
  const double left = e->timer;
  makeHitter<g::par_hurtEnemy>(e->x - 10, e->y - 8, 1, 3);
  frames(2);  // hit at the end of one step, pushed from the next
  EXPECT_TRUE(e->machine.is("knockback"));
  const double x = e->x;
  until(e, "idle", 10);
  EXPECT_GT(e->x, x) << "pushed away from the hitter";
  EXPECT_NEAR(e->timer, left - 1, 1e-9) << "the idle time left, less the step of the hit";
  EXPECT_EQ(e->Health, 19);
}

namespace {

// A player's pearl that stays where it is put.
class StillPearl : public fw::test::StandinHitter<g::par_bullet> {
 public:
  void step() override {}
  void endStep() override {}
  void draw() override {}
};

}  // namespace

TEST_F(Behaviour, AFreezingHitHalvesTheWalkForTheWholeFreeze) {
  g::dungeonGlobal.attributePromotion.freeze = true;
  auto* e = goat(160, 120);
  makePlayer(160 + 64, 120);
  until(e, "tracking");
  const int pearl = fw::test::objectNamed("test_still_pearl", g::par_bullet::objectIndex(),
                                          [] { return std::make_unique<StillPearl>(); });
  auto* p = dynamic_cast<StillPearl*>(rt.find(rt.instance_create_layer(e->x, e->y - 8, "Instances", pearl)));
  p->mask_index = box16();
  p->Damage = 1;
  p->FreezeTime = 1.5;
  frames(1);
  ASSERT_TRUE(e->frozen);
  EXPECT_EQ(e->image_blend, 16711680) << "tinted blue";
  p->instance_destroy();
  for (int i = 0; i < 80; ++i) {
    frames(1);
    ASSERT_NEAR(e->moveSpd, 0.15, 1e-9) << "still halved " << i << " steps on";
  }
  frames(15);
  EXPECT_FALSE(e->frozen) << "1.5 s later";
  EXPECT_NEAR(e->moveSpd, 0.3, 1e-9);
  EXPECT_EQ(e->image_blend, 16777215);
}

namespace {

// The scapegoat's sprite choice, open to the test.
class GoatLooks : public g::obj_enemy_scapegoat {
 public:
  using obj_enemy_scapegoat::kindSprite;
};

}  // namespace

TEST_F(Behaviour, TheGoatsVariantsShowOneInEightOrTwentyInAHundredAtTheirLoops) {
  struct Case {
    const char* state;
    bool atLoop;
    const char* variant;
    double share;
  };
  GoatLooks looks;
  for (Case c : {Case{"idle", false, "spr_enemy_scapegoat_idle_1", 1 / 8.0},
                 Case{"idle", true, "spr_enemy_scapegoat_idle_1", 1 / 8.0},
                 Case{"tracking", true, "spr_enemy_scapegoat_run_1", 1 / 8.0},
                 Case{"wander", false, "spr_enemy_scapegoat_run_1", 1 / 8.0},
                 Case{"wander", true, "spr_enemy_scapegoat_run_1", 0.2},
                 Case{"idle_warning", true, "spr_enemy_scapegoat_idle_1", 0.2}}) {
    const int want = fw::assets().findQuiet(fw::AssetKind::Sprite, c.variant);
    int hits = 0;
    for (int i = 0; i < 8000; ++i) hits += looks.kindSprite(c.state, c.atLoop) == want;
    EXPECT_NEAR(hits / 8000.0, c.share, 0.015) << c.state << (c.atLoop ? " at a loop" : " on entry");
  }
}
