// The enemy base: hits once per contact through the damage check, the first of two killing
// hitters ending the check, the knock-back cool-down, the pause rules of its timers and of
// the hit flash, and its life's bookkeeping (count, room, clean-up of buff markers).
#include <gtest/gtest.h>

#include "game/core/globals.hpp"
#include "game/dungeon/enemies/base/enemy_drops.hpp"
#include "tests/game/dungeon/enemy_world.hpp"

namespace g = fw::game;
using Bullet = fw::test::StandinHitter<g::par_hurtEnemy>;

class EnemyBase : public fw::test::EnemyWorld {};

TEST_F(EnemyBase, CreationCountsItAndSetsItsDefaults) {
  auto* e = makeEnemy(100, 100, 7);
  EXPECT_EQ(g::dungeonGlobal.enemyCount, 1);
  EXPECT_EQ(e->Health, 7) << "Health from HealthMax";
  EXPECT_EQ(e->contRoom, -4) << "no room until the floor builder gives one";
  EXPECT_TRUE(e->Knockbackable);
  EXPECT_EQ(e->Souls, -1);
  EXPECT_EQ(e->alpha, 0) << "its first state fades it in";
  EXPECT_EQ(e->image_speed, 0);
  EXPECT_TRUE(e->isA(g::par_hurtPlayer::objectIndex())) << "its body hurts the player";
  e->instance_destroy();
  EXPECT_EQ(g::dungeonGlobal.enemyCount, 0);
  EXPECT_EQ(g::dungeonGlobal.enemyDefeat, 1);
}

// How hits reach an enemy, step by step; each row a small scene.
struct ContactCase {
  const char* what;
  double health;
  int bullets;         // arriving in the same step, 3 damage each
  int stepsInside;     // steps they stay
  int wantHurts;       // hurts seen (flash and Health)
  bool wantDead;
  int wantContacts;    // contact events run on the bullets
};

class EnemyContacts : public EnemyBase, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(EnemyContacts, HitsFollowTheContactRules) {
  const ContactCase& c = GetParam();
  auto* e = makeEnemy(100, 100, c.health);
  std::vector<Bullet*> bullets;
  for (int i = 0; i < c.bullets; ++i) bullets.push_back(makeHitter<g::par_hurtEnemy>(100 + i, 92, 3));
  const fw::InstanceId id = e->id();
  for (int s = 0; s < c.stepsInside; ++s) frames(1);
  int contacts = 0;
  for (Bullet* b : bullets) contacts += b->contacts;
  EXPECT_EQ(contacts, c.wantContacts) << c.what;
  EXPECT_EQ(!rt.exists(id), c.wantDead) << c.what;
  if (!c.wantDead) {
    EXPECT_EQ(e->Health, c.health - 3 * c.wantHurts) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, EnemyContacts,
    ::testing::Values(ContactCase{"one bullet staying many steps hurts once", 10, 1, 8, 1, false, 1},
                      ContactCase{"two bullets in one step both hurt", 10, 2, 1, 2, false, 2},
                      ContactCase{"the first of two kills: the second neither hurts nor touches", 3, 2, 1, 1, true, 1},
                      ContactCase{"HealthMax 0 dies at the first hit", 0, 1, 1, 1, true, 1}));

TEST_F(EnemyBase, ABulletThatLeavesAndComesBackHurtsAgain) {
  auto* e = makeEnemy(100, 100, 10);
  auto* b = makeHitter<g::par_hurtEnemy>(100, 92, 2);
  frames(3);
  b->x = 300;
  frames(1);
  b->x = 100;
  frames(1);
  EXPECT_EQ(b->contacts, 2);
  EXPECT_EQ(e->Health, 6);
  EXPECT_GT(e->flash, 0.9) << "each real hit flashes (and fades from its first draw)";
}

TEST_F(EnemyBase, OnePushInTwoSecondsAndNoneWithoutSpeedOrWhileNotKnockbackable) {
  auto* e = makeEnemy(100, 100, 100);
  e->KnockbackTime = 0.05;
  auto* first = makeHitter<g::par_hurtEnemy>(92, 92, 1, 3);
  frames(1);
  EXPECT_EQ(e->knockbackTimer, 3) << "0.05 s x 60";
  EXPECT_EQ(e->knockbackSpd_self, 3);
  first->instance_destroy();
  e->knockbackTimer = 0;
  // The base does not count knockbackCD down (each kind's step does), so it stays set.
  makeHitter<g::par_hurtEnemy>(108, 92, 1, 3);
  frames(1);
  EXPECT_EQ(e->knockbackTimer, 0) << "a second push within 2 s is not given";
  EXPECT_EQ(e->Health, 98) << "though the hit still hurts";

  auto* still = makeEnemy(200, 100, 100);
  makeHitter<g::par_hurtEnemy>(200, 92, 1, 0);
  auto* guarded = makeEnemy(300, 100, 100);
  guarded->Knockbackable = false;
  makeHitter<g::par_hurtEnemy>(300, 92, 1, 3);
  frames(1);
  for (auto* x : {still, guarded}) {
    EXPECT_EQ(x->knockbackTimer, 0);
    EXPECT_EQ(x->Health, 99);
  }
}

TEST_F(EnemyBase, WhilePausedTimersStandButTheFlashFades) {
  auto* e = makeEnemy(100, 100, 10);
  g::BuffRow timed{"Buff_test", 1, {{"Damage", 0.5}}};
  e->buffs.add(timed);
  e->frozen = true;
  e->frozenTimer = 0.5;
  e->flash = 1;
  g::coreGlobal.gamePause = true;
  frames(10);
  EXPECT_EQ(e->buffs.find("Buff_test")->timer, 60) << "buff timers stand while paused";
  EXPECT_EQ(e->frozenTimer, 0.5) << "so does the freeze";
  EXPECT_NEAR(e->flash, 0.5, 1e-9) << "the flash fades 0.05 in every draw, paused or not";
  g::coreGlobal.gamePause = false;
  frames(30);
  EXPECT_NEAR(e->frozenTimer, 0, 1e-9);
  frames(1);
  EXPECT_FALSE(e->frozen);
  EXPECT_EQ(e->thaws, 1) << "frozen_end once the freeze runs out";
  EXPECT_EQ(e->image_blend, 16777215);
}

TEST_F(EnemyBase, ABuffMarkerGoesWithTheEnemyAndANeverEndingBuffStays) {
  auto* e = makeEnemy(100, 100, 10);
  g::BuffRow forever{"Buff_test", -1, {{"GlobalAcceleration", 0.5}}};
  e->buffs.add(forever);
  // The marker table knows "Buff_0000" only: give it that id's drawing.
  e->buffs.list().front().id = "Buff_0000";
  frames(600);
  EXPECT_TRUE(e->buffs.has("Buff_0000")) << "-1 never runs out";
  const fw::InstanceId marker = e->buffs.find("Buff_0000")->marker;
  ASSERT_TRUE(rt.exists(marker)) << "drawn over the enemy from the first draw";
  EXPECT_EQ(rt.find(marker)->depth, e->depth - 1);
  EXPECT_EQ(rt.find(marker)->y, e->y + e->drawBuffy);
  e->instance_destroy();
  EXPECT_FALSE(rt.exists(marker)) << "its marker is destroyed with it";
}

TEST_F(EnemyBase, LeavingTheRoomRemovesEnemiesWithoutDropsOrBookkeeping) {
  makeEnemy(100, 100, 10);
  rt.room_goto(room("room_myroom"));
  frames(1);
  EXPECT_EQ(g::dungeonGlobal.enemyDefeat, 0) << "no destroy event: nothing counted";
  EXPECT_EQ(rt.count(fw::test::TestEnemy::objectIndex()), 0);
}
