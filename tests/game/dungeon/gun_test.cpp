// The gun: the kind it reads, held fire and its heat, the pattern kinds' cadence and fan,
// the sago's burst, the states that hold fire, a muzzle in a wall, switching to the sub
// bullet, the flip and depth, the ammo pack, and the developer wheel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/input/keycodes.hpp"
#include "game/dungeon/combat/bullets/boba_kinds.hpp"
#include "game/dungeon/combat/bullets/obj_bullet_boomerang.hpp"
#include "game/dungeon/combat/bullets/par_bullet_barrage.hpp"
#include "game/dungeon/combat/weapons/obj_dungeon_drawHeatBar.hpp"
#include "game/dungeon/combat/weapons/passive_skills.hpp"
#include "game/dungeon/combat/weapons/saved_bullets.hpp"
#include "tests/game/dungeon/combat_world.hpp"

namespace g = fw::game;

namespace {

class Gun : public fw::test::CombatWorld {
 protected:
  // Holds (or taps) the trigger for `frames` frames; answers the frames (0-based) in which
  // the gun shot, and how many bullets each made.
  struct Shots {
    std::vector<int> at;
    std::vector<int> bullets;
    int overheatedAt = -1;
  };
  Shots hold(g::par_gun* gun, int frames, int releaseAfter = 1 << 30) {
    Shots s;
    for (int f = 0; f < frames; ++f) {
      const double before = gun->volleys;
      const int live = rt.count(g::par_bullet::objectIndex());
      frame(f < releaseAfter);
      if (gun->volleys > before) {
        s.at.push_back(f);
        s.bullets.push_back(rt.count(g::par_bullet::objectIndex()) - live);
      }
      if (gun->mainHeat.overheating && s.overheatedAt < 0) s.overheatedAt = f;
    }
    return s;
  }
  // The headings of the last `n` bullets made, sorted.
  std::vector<double> directionsOf(int object, std::size_t n) {
    std::vector<double> d;
    rt.forEach(object, [&](fw::Instance& i) { d.push_back(dynamic_cast<g::par_bullet&>(i).direction); });
    if (d.size() > n) d.erase(d.begin(), d.end() - static_cast<std::ptrdiff_t>(n));
    std::sort(d.begin(), d.end());
    return d;
  }
};

TEST_F(Gun, HeldFromColdTheBobaShootsEveryThirtyFramesOverheatsOnTheFourteenthAndWaitsAHundred) {
  auto* h = makeHolder(500, 500, 0);
  auto* gun = makeGun(h);
  EXPECT_EQ(gun->currentBullet, "bullet_boba");
  EXPECT_EQ(gun->Bullet, g::obj_bullet_boba::objectIndex());
  const Shots s = hold(gun, 14 * 30 + 100 + 5);
  ASSERT_GE(s.at.size(), 15u);
  for (std::size_t i = 1; i < 14; ++i) EXPECT_EQ(s.at[i] - s.at[i - 1], 30) << "shot " << i + 1;
  EXPECT_EQ(s.overheatedAt, s.at[13]) << "the 14th shot overheats";
  EXPECT_EQ(s.at[14] - s.at[13], 100) << "then 100 frame units of cooling";
  EXPECT_EQ(count<g::obj_dungeon_drawHeatBar>(), 1);
}

TEST_F(Gun, NoKindFiresWhileThePlayerRollsIsLockedOrKnockedBackOrTheGunIsHeld) {
  for (const char* state : {"roll", "lock", "knockback"}) {
    auto* h = makeHolder(500, 500, 0);
    auto* gun = makeGun(h);
    h->machine.change(state);
    EXPECT_TRUE(hold(gun, 40).at.empty()) << state;
    h->machine.change("idle");
    EXPECT_FALSE(hold(gun, 2).at.empty()) << "after " << state;
    gun->instance_destroy();
    h->instance_destroy();
  }
  auto* h = makeHolder(500, 500, 0);
  auto* gun = makeGun(h, "bullet_redbean");
  gun->fireable = false;
  EXPECT_TRUE(hold(gun, 40).at.empty()) << "not fireable";
}

TEST_F(Gun, AMuzzleInsideAWallMakesNoBulletButTheShotStillCosts) {
  wallRect(32, 0, 40, 63);  // x 512 .. 655: the muzzle (21 px right of the holder) inside
  auto* h = makeHolder(500, 508, 0);
  auto* gun = makeGun(h);
  const Shots s = hold(gun, 3);
  ASSERT_EQ(s.at.size(), 1u);
  EXPECT_EQ(rt.count(g::par_bullet::objectIndex()), 0);
  EXPECT_GT(gun->mainHeat.heat, 0);
  EXPECT_GT(gun->fireTimer, 0);
  EXPECT_EQ(gun->curveSpd, 0.05) << "the recoil runs";
}

TEST_F(Gun, ThePatternKindsFireAVolleyAtOnceThenAtTheirCadenceAndFanWithTheStrandSkill) {
  // Held: a volley every 18 frames (FireCD 0.3); with strand level 2, three bullets each at
  // the aim -15, 0, +15; 91 frames give six volleys.
  g::dungeonGlobal.curPassiveSkills.set("bullet_strand_up", 2);
  g::curPassiveSkills_execute();
  auto* h = makeHolder(500, 500, 30);
  auto* gun = makeGun(h, "bullet_redbean");
  const Shots s = hold(gun, 91);
  EXPECT_EQ(s.at, (std::vector<int>{0, 18, 36, 54, 72, 90}));
  EXPECT_EQ(s.bullets, std::vector<int>(6, 3));
  std::vector<double> dirs = directionsOf(g::obj_bullet_redbean::objectIndex(), 3);
  ASSERT_EQ(dirs.size(), 3u) << "the last volley";
  EXPECT_NEAR(dirs[0], 15, 1e-9);
  EXPECT_NEAR(dirs[1], 30, 1e-9);
  EXPECT_NEAR(dirs[2], 45, 1e-9);
  EXPECT_NEAR(gun->mainHeat.heat, 6 * 0.05 - 90 * 0.001, 1e-12) << "one increment a volley";

  // A kind is read from a bullet of it in flight when there is one, which carries the
  // skills it was fired with; with none left, from a fresh one.
  g::dungeonGlobal.curPassiveSkills.set("bullet_strand_up", 0);
  g::curPassiveSkills_execute();
  EXPECT_EQ(gun->pattern.bullets, 3) << "read from a bean in flight";
  rt.destroyObject(g::obj_bullet_redbean::objectIndex());
  g::curPassiveSkills_execute();
  EXPECT_EQ(gun->pattern.bullets, 1);
  // Tapped once: one volley, and the cadence runs on to 18 before a new press can fire.
  const Shots tap = hold(gun, 5, 1);
  EXPECT_EQ(tap.at, (std::vector<int>{0}));
  EXPECT_EQ(tap.bullets, std::vector<int>{1});
  EXPECT_TRUE(hold(gun, 12).at.empty()) << "pressed again before the cadence ran out";
  EXPECT_EQ(hold(gun, 2).at, std::vector<int>{1}) << "the 19th step after the tap";
  // A re-read restarts the cadence: a press right after it fires at once.
  hold(gun, 3, 0);
  ASSERT_GT(gun->pattern.shoot, 0);
  gun->get_variable();
  EXPECT_EQ(hold(gun, 1).at.size(), 1u);
}

TEST_F(Gun, PetalVolleysBendOneWayTogetherAndEitherWayFromVolleyToVolley) {
  g::dungeonGlobal.curPassiveSkills.set("bullet_strand_up", 1);
  g::curPassiveSkills_execute();
  auto* h = makeHolder(500, 500, 90);
  auto* gun = makeGun(h, "bullet_sakuraPetal");
  bool left = false, right = false;
  for (int v = 0; v < 12; ++v) {
    rt.destroyObject(g::obj_bullet_sakuraPetal::objectIndex());
    hold(gun, 18);
    std::vector<double> curves;
    rt.forEach(g::obj_bullet_sakuraPetal::objectIndex(),
               [&](fw::Instance& i) { curves.push_back(dynamic_cast<g::par_bullet_barrage&>(i).curve); });
    ASSERT_EQ(curves.size(), 2u);
    EXPECT_EQ(curves[0], curves[1]) << "one curve a volley";
    EXPECT_GE(std::abs(curves[0]), 1);
    EXPECT_LE(std::abs(curves[0]), 3);
    (curves[0] > 0 ? left : right) = true;
  }
  EXPECT_TRUE(left && right) << "twelve volleys bend both ways";
}

TEST_F(Gun, TheSagoBurstsFourShotsSixFramesApartThatRunOnAfterTheTriggerGoes) {
  auto* h = makeHolder(500, 500, 0);
  auto* gun = makeGun(h, "bullet_sago");
  const Shots s = hold(gun, 70, 1);  // one frame's press
  EXPECT_EQ(s.at, (std::vector<int>{0, 6, 12, 18}));
  EXPECT_NEAR(gun->mainHeat.heat, 4 * 0.03 - 69 * 0.001, 1e-9);
  // Every shot leaves within 5 pixels of the aim line.
  rt.forEach(g::obj_bullet_sago::objectIndex(), [&](fw::Instance& i) { EXPECT_LE(std::abs(i.ystart - 500 + 8), 5); });
  // Held: the next burst 60 frames after the first trigger; rolling mid-burst cuts nothing.
  const Shots held = hold(gun, 61);
  ASSERT_GE(held.at.size(), 5u);
  EXPECT_EQ(held.at[4] - held.at[0], 60);
  h->machine.change("roll");
  gun->burst = {};
  gun->fireTimer = 0;
  h->machine.change("idle");
  hold(gun, 1);
  h->machine.change("roll");
  const Shots rolling = hold(gun, 20);
  EXPECT_EQ(rolling.at.size(), 3u) << "the burst's other three shots";
}

TEST_F(Gun, BadBulletNamesAreADebugLineAndTheGunKeepsAKindItCanFire) {
  fw::log::LogCapture log;
  auto* h = makeHolder(500, 500, 0);
  auto* gun = makeGun(h, "bullet_made_up");
  EXPECT_TRUE(log.contains("bullet_made_up"));
  EXPECT_EQ(gun->currentBullet, "bullet_boba");
  EXPECT_EQ(g::dungeonGlobal.Bullet, "bullet_boba");
  // The sub bullet's object is not built: "ChangeBullet" keeps the kind, with a line.
  devices.beginFrame();
  devices.mouseButton(3, true);  // the verb's mouse binding
  devices.mouseButton(2, true);
  verbs.update();
  rt.runFrame();
  EXPECT_EQ(gun->currentBullet, "bullet_boba");
  EXPECT_EQ(gun->kind.routine, g::FireRoutine::HoldToFire);
  EXPECT_TRUE(log.contains("obj_bullet_liquid"));
}

TEST_F(Gun, TheGunFlipsAndStepsBehindOrInFrontOfThePlayerByItsAim) {
  struct Case {
    double aim;
    double depthOffset;  // gun depth minus the player's
    double packDir;
  };
  const Case cases[] = {{45, 1, 1}, {90, 1, 1}, {180, -1, 2}, {270, -1, 3}, {359, -1, 4}, {-90, -1, 3}, {450, 1, 1}};
  for (const Case& c : cases) {
    auto* h = makeHolder(500, 500, c.aim);
    h->depth = -500;
    auto* gun = makeGun(h);
    frame();
    EXPECT_EQ(gun->depth - h->depth, c.depthOffset) << c.aim;
    auto* pack = rt.get<g::obj_ammoPack>(gun->ammoPack);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->caridnalDir, c.packDir) << c.aim;
    EXPECT_EQ(pack->depth - h->depth, c.packDir == 1 ? -1 : 1) << c.aim;
    gun->instance_destroy();
    pack->instance_destroy();
    h->instance_destroy();
  }
  // The player gone: the gun and its pack follow.
  auto* h = makeHolder(500, 500, 0);
  auto* gun = makeGun(h);
  const fw::InstanceId gunId = gun->id(), packId = gun->ammoPack;
  h->instance_destroy();
  frame();
  EXPECT_FALSE(rt.exists(gunId));
  EXPECT_FALSE(rt.exists(packId));
}

TEST_F(Gun, TheDeveloperWheelCyclesTheMainBulletsAndTheNumberKeysAddSkillLevels) {
  g::coreGlobal.Shortcut = true;
  auto* h = makeHolder(500, 500, 0);
  auto* gun = makeGun(h);
  gun->mainHeat.heat = 0.5;
  auto wheel = [&](int notches) {
    devices.beginFrame();
    devices.mouseWheel(notches);
    verbs.update();
    rt.runFrame();
  };
  wheel(-1);  // towards the player: forward
  EXPECT_EQ(gun->currentBullet, "bullet_bigBoba");
  EXPECT_EQ(g::dungeonGlobal.Bullet, "bullet_bigBoba");
  EXPECT_EQ(gun->mainHeat.heat, 0);
  wheel(1);
  wheel(1);  // back past the first: wraps to the last
  EXPECT_EQ(gun->currentBullet, "bullet_coconutJelly");
  EXPECT_EQ(gun->kind.object, g::obj_bullet_boomerang::objectIndex());
  devices.beginFrame();
  devices.keyDown(fw::input::vk::digit(6));
  verbs.update();
  rt.runFrame();
  devices.keyUp(fw::input::vk::digit(6));
  EXPECT_EQ(g::dungeonGlobal.curPassiveSkills.level("bullet_strand_up"), 1);
  g::coreGlobal.Shortcut = false;
  wheel(1);
  EXPECT_EQ(gun->currentBullet, "bullet_coconutJelly") << "only with the shortcuts on";
}

}  // namespace

TEST(SavedBullets, EntriesTheBulletTableLacksAreADebugLineAndNothingElseIsLost) {
  g::DungeonGlobals& d = g::dungeonGlobal;
  d = g::DungeonGlobals{};
  d.allBullet.kinds = {{"bullet_boba", "obj_bullet_boba", "spr_bullet_boba", "bullet_boba_name"},
                       {"bullet_sago", "obj_bullet_sago", "spr_bullet_sago", "bullet_sago_name"}};
  d.Bullet = "bullet_laser";
  d.usableBullet = {"bullet_sago", "bullet_laser", "", "bullet_boba"};
  fw::log::LogCapture log;
  g::checkSavedBullets();
  EXPECT_EQ(d.Bullet, "bullet_boba");
  EXPECT_EQ(d.usableBullet, (std::vector<std::string>{"bullet_sago", "bullet_boba"}));
  EXPECT_TRUE(log.contains("\"bullet_laser\""));
  d.Bullet = "bullet_sago";
  g::checkSavedBullets();
  EXPECT_EQ(d.Bullet, "bullet_sago") << "a good save is kept as it is";
  d = g::DungeonGlobals{};
}
