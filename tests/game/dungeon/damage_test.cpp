// The damage contract under both rules: what touches the victim, once per contact for enemies
// and props, one hit then a second of invulnerability for the player, knock-back immunity,
// one death per call, terrain by kind, and the hit-stop, shake and flash of a player's hit.
#include <gtest/gtest.h>

#include "game/core/display/o_vorn_cam.hpp"
#include "game/core/globals.hpp"
#include "game/dungeon/dungeon_globals.hpp"
#include "game/dungeon/world/run/obj_dungeonGame.hpp"
#include "tests/game/dungeon/dungeon_world.hpp"

namespace g = fw::game;
using Bullet = fw::test::StandinHitter<g::par_hurtEnemy>;

// Tests call the damage contract directly instead of waiting for a victim's step, so one helper
// call stands for one step and the counters on the victims and hitters can be read between calls.
// Both helpers run get_damage, and its fourth argument picks the rule: false for enemies and
// props, true for the player. The beam test skips the helpers and goes to deal_damage.
class Damage : public fw::test::DungeonWorld {
 protected:
  // One victim step: its call, then the frame's end (destroyed hitters go).
  bool enemyCall(fw::test::StandinVictim& v, bool terrain = false) {
    const bool hit = g::get_damage(v, v, g::par_hurtEnemy::objectIndex(), false,
                                   terrain ? g::par_hurtEnemy_terrain::objectIndex() : -4);
    rt.endFrame();
    return hit;
  }
  // Unlike enemyCall this does not end the frame, so timers that move between two calls were moved
  // by get_damage itself. Terrain is on unless a test turns it off; -4 stands for no terrain kind.
  bool playerCall(fw::test::StandinPlayer& p, bool terrain = true) {
    return g::get_damage(p, p, g::par_hurtPlayer::objectIndex(), true,
                         terrain ? g::par_hurtPlayer_terrain::objectIndex() : -4);
  }
};

TEST_F(Damage, AHitterHurtsOncePerContactAndAgainAfterComingBack) {
  auto* v = makeVictim(100, 100);
  v->Health = 10;
  auto* b = makeHitter<g::par_hurtEnemy>(100, 96, 2);
  for (int i = 0; i < 5; ++i) enemyCall(*v);
  EXPECT_EQ(v->hurts, 1) << "a bullet staying inside hurts once";
  EXPECT_EQ(b->contacts, 1);
  b->x = 300;
  EXPECT_FALSE(enemyCall(*v));
  EXPECT_TRUE(v->damageList.empty()) << "forgotten once it no longer touches";
  b->x = 100;
  EXPECT_TRUE(enemyCall(*v));
  EXPECT_EQ(v->hurts, 2);
  // Two arriving in the same step both hurt.
  makeHitter<g::par_hurtEnemy>(102, 98, 1);
  // A par_hurtAll hitter is also found by the par_hurtEnemy query. The first bullet still overlaps
  // but is remembered in damageList, so hurts rises by two, not three.
  makeHitter<g::par_hurtAll>(98, 98, 1);
  EXPECT_TRUE(enemyCall(*v));
  EXPECT_EQ(v->hurts, 4);
  EXPECT_EQ(v->Health, 10 - 2 - 2 - 1 - 1);
  // The player's kind is not the enemy's.
  makeHitter<g::par_hurtPlayer>(100, 98, 1);
  EXPECT_FALSE(enemyCall(*v));
}

TEST_F(Damage, AKnockedBackVictimIsNotKnockedAgainForTwoSecondsButStillHurt) {
  auto* v = makeVictim(100, 100);
  v->Health = 100;
  v->Knockbackable = true;
  v->KnockbackTime = 0.25;
  auto* first = makeHitter<g::par_hurtEnemy>(92, 96, 1, 3);
  enemyCall(*v);
  // KnockbackTime is in seconds and the timer in frames: 0.25 x 60 = 15.
  EXPECT_EQ(v->knockbackTimer, 15);
  EXPECT_EQ(v->knockbackSpd_self, 3);
  EXPECT_EQ(v->knockbackCD, 120) << "global.knockbackCD (2 s) x 60";
  // The half turn makes the stored angle point from the victim back towards the hitter.
  EXPECT_NEAR(v->konckbackDir, g::point_direction(92, 96, 100, 96.5) - 180, 1e-9);
  first->instance_destroy();
  // Cleared by hand while knockbackCD is left alone, so a nonzero timer below could only come from
  // the second hitter.
  v->knockbackTimer = 0;
  makeHitter<g::par_hurtEnemy>(108, 96, 1, 3);
  enemyCall(*v);
  EXPECT_EQ(v->hurts, 2);
  EXPECT_EQ(v->knockbackTimer, 0) << "immune while knockbackCD runs";
}

TEST_F(Damage, AVictimKilledByTheFirstOfTwoHittersDiesOnce) {
  auto* v = makeVictim(100, 100);
  v->Health = 2;
  auto* a = makeHitter<g::par_hurtEnemy>(100, 96, 5);
  auto* b = makeHitter<g::par_hurtEnemy>(101, 96, 5);
  EXPECT_FALSE(enemyCall(*v)) << "a call in which the victim died answers false";
  EXPECT_EQ(v->deaths, 1);
  // The sum is checked because either hitter may be met first.
  EXPECT_EQ(a->contacts + b->contacts, 1) << "the second hitter's contact never runs";
}

TEST_F(Damage, TerrainOfOneKindHurtsOnSteppingInNotWhileStayingOnIt) {
  auto* v = makeVictim(100, 100);
  v->Health = 10;
  makeHitter<g::par_hurtEnemy_terrain>(100, 100, 1);
  makeHitter<g::par_hurtEnemy_terrain>(112, 100, 1);  // an overlapping puddle of the same kind
  enemyCall(*v, true);
  v->x = 110;
  enemyCall(*v, true);
  // Terrain is remembered by kind, not by instance, so the second puddle counts as the one already
  // stood in.
  EXPECT_EQ(v->hurts, 1) << "walking into the next puddle of the kind";
  EXPECT_FALSE(enemyCall(*v)) << "no terrain tested without a terrain kind";
  v->x = 200;
  enemyCall(*v, true);
  EXPECT_TRUE(v->damageList_terrain.empty());
  v->x = 100;
  enemyCall(*v, true);
  EXPECT_EQ(v->hurts, 2) << "leaving both and stepping back in";
}

TEST_F(Damage, ThePlayerTakesOneHitThenASecondOfInvulnerabilityCountedInItsOwnCalls) {
  // The hit-stop's countdown, pauseTimer, lives on this object, so it must exist before the hit.
  rt.create<g::obj_dungeonGame>(0, 0);
  auto* p = makePlayer(100, 100);
  p->Health = 10;
  makeHitter<g::par_hurtPlayer>(100, 96, 1);
  makeHitter<g::par_hurtPlayer>(102, 96, 1);
  makeHitter<g::par_hurtPlayer_terrain>(100, 100, 1);
  EXPECT_TRUE(playerCall(*p));
  EXPECT_EQ(p->hurts, 2) << "one enemy and one terrain in one call";
  EXPECT_EQ(p->invTimer, 60);
  EXPECT_TRUE(fw::game::coreGlobal.gamePause) << "the hit-stop";
  EXPECT_EQ(rt.first<g::obj_dungeonGame>()->pauseTimer, 6) << "0.1 s";
  // Each call lowers invTimer by one: 59 calls take it from 60 to 1, and the next reaches 0 and
  // hurts in that same call. The hitters never moved, so for the player lasting contact hurts
  // again.
  for (int i = 0; i < 59; ++i) EXPECT_FALSE(playerCall(*p));
  EXPECT_EQ(p->hurts, 2);
  EXPECT_TRUE(playerCall(*p)) << "the 60th call after the hit";
  EXPECT_EQ(p->hurts, 4);
  // Steps without a call (rolling, paused) do not count the time down.
  const double left = p->invTimer;
  frames(3);
  EXPECT_EQ(p->invTimer, left);
}

TEST_F(Damage, ThePlayersKnockBackTurnsItToTheHitterUnlessItIsHeld) {
  auto* p = makePlayer(100, 100);
  p->Health = 10;
  p->KnockbackTime = 0.1;
  makeHitter<g::par_hurtPlayer>(110, 100, 1, 4);
  playerCall(*p, false);
  EXPECT_EQ(p->state, "knockback");
  EXPECT_DOUBLE_EQ(p->dir, 0) << "the hitter stands to the right";
  EXPECT_EQ(p->knockbackTimer, 6);
  EXPECT_EQ(p->knockbackSpd_self, 4);
  p->state = "trapped_getDamege";
  // Without this reset the second call would fall within the invulnerability and never reach the
  // check for being held.
  p->invTimer = 0;
  p->knockbackTimer = 0;
  playerCall(*p, false);
  EXPECT_EQ(p->hurts, 2) << "hurt while held";
  EXPECT_EQ(p->state, "trapped_getDamege") << "not knocked out of the hold";
  EXPECT_EQ(p->knockbackTimer, 0);
}

TEST_F(Damage, ABeamHurtsThePlayerOnlyOutsideItsInvulnerabilityAndPushesItAlong) {
  auto* p = makePlayer(100, 100);
  p->Health = 10;
  p->KnockbackTime = 0.1;
  // The beam stands far from both victims: deal_damage applies the hit without testing for
  // overlap.
  auto* beam = makeHitter<g::par_hurtPlayer>(400, 400, 2, 5);
  beam->dir_laser = 270;
  g::deal_damage(*beam, *p, *p);
  EXPECT_EQ(p->Health, 8);
  EXPECT_EQ(p->invTimer, 60);
  // The player is turned to face against the beam: 270 - 180 = 90.
  EXPECT_DOUBLE_EQ(p->dir, 90);
  g::deal_damage(*beam, *p, *p);
  EXPECT_EQ(p->Health, 8) << "invulnerable; the timer is not lowered here";
  EXPECT_EQ(p->invTimer, 60);
  auto* v = makeVictim(300, 300);
  v->Health = 1;
  g::deal_damage(*beam, *v, *v);
  EXPECT_EQ(v->deaths, 1);
  // One contact for the player's first hit and one for the victim's death; the refused hit adds
  // none.
  EXPECT_EQ(beam->contacts, 2);
}
