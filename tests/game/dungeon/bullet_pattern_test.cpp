// Pattern bullets and the boomerang: the red bean's range and the range skill, a pause that
// holds a pattern bullet's speed, the room's edge and the walls, the petal's flight, fade and
// its pass through enemies, and the boomerang's path there and back through walls.
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/fx/obj_animationEffect.hpp"
#include "game/dungeon/combat/bullets/obj_bullet_boomerang.hpp"
#include "game/dungeon/combat/bullets/par_bullet_barrage.hpp"
#include "tests/game/dungeon/combat_world.hpp"

namespace g = fw::game;

namespace {

class PatternBullets : public fw::test::CombatWorld {
 protected:
  template <typename T>
  T* emit(double x, double y, double dir, double speed, double curve = 0) {
    auto* b = rt.create<T>(x, y, "Instances");
    b->launchPattern(dir, speed, 0, curve, fw::kNoInstance);
    b->image_angle = dir;
    return b;
  }
  // Frames until the instance is gone (limit when it never goes).
  int lifetime(fw::InstanceId id, int limit = 1000) {
    int f = 0;
    while (rt.exists(id) && f < limit) {
      frame();
      ++f;
    }
    return f;
  }
};

TEST_F(PatternBullets, ARedBeanFliesALittleOverItsRangeAndVanishes) {
  struct Case {
    double rangeBonus;
    int frames;  // 3 pixels a frame: the first step past the range
  };
  for (const Case& c : {Case{1, 21}, Case{1.2, 25}, Case{1.4, 29}}) {
    g::AttributePromotion mods;
    mods.bulletRange = c.rangeBonus;
    g::dungeonGlobal.attributePromotion = mods;
    auto* b = emit<g::obj_bullet_redbean>(300, 300, 0, 3);
    EXPECT_DOUBLE_EQ(b->BulletRange, 60 * c.rangeBonus);
    EXPECT_EQ(lifetime(b->id()), c.frames) << "range x " << c.rangeBonus;
  }
}

TEST_F(PatternBullets, APauseHoldsThemStillAndGivesTheirSpeedBack) {
  auto* b = emit<g::obj_bullet_redbean>(300, 300, 0, 3);
  frame();
  const double x = b->x;
  g::coreGlobal.gamePause = true;
  for (int f = 0; f < 50; ++f) frame();
  EXPECT_EQ(b->x, x);
  EXPECT_EQ(b->speed, 0);
  g::coreGlobal.gamePause = false;
  frame();
  EXPECT_EQ(b->speed, 3);
  EXPECT_DOUBLE_EQ(b->x, x + 3);
}

TEST_F(PatternBullets, TheRoomsEdgeEndsThemSilentlyAndAWallWithAHitEffect) {
  auto* out = emit<g::obj_bullet_sakuraPetal>(2, 300, 180, 1);
  const fw::InstanceId outId = out->id();
  EXPECT_EQ(lifetime(outId), 3);
  EXPECT_EQ(rt.count(g::obj_animationEffect::objectIndex()), 0);
  wall(25, 18);  // x 400 .. 415
  auto* in = emit<g::obj_bullet_redbean>(390, 296, 0, 3);
  EXPECT_EQ(lifetime(in->id()), 4);
  EXPECT_EQ(rt.count(g::obj_animationEffect::objectIndex()), 1);
}

TEST_F(PatternBullets, APetalBendsSpinsFadesAfterASecondAndPassesThroughEnemiesWhileFading) {
  auto* p = emit<g::obj_bullet_sakuraPetal>(300, 500, 0, 1, -2);
  for (int f = 0; f < 10; ++f) frame();
  EXPECT_DOUBLE_EQ(p->direction, -20);
  EXPECT_DOUBLE_EQ(p->rotateAngle, -25) << "2.5 a frame in the sense of its bend";
  EXPECT_DOUBLE_EQ(p->image_angle, -45);
  for (int f = 10; f < 60; ++f) frame();
  EXPECT_FALSE(p->disappear) << "a second of flight";
  frame();
  EXPECT_TRUE(p->disappear);
  EXPECT_NEAR(p->image_alpha, 29.0 / 30, 1e-9);
  const fw::InstanceId id = p->id();
  auto* e = makeEnemy(p->x + 2, p->y);  // in its way while it fades
  const int rest = lifetime(id);
  EXPECT_EQ(rest, 29) << "half a second of fading in all";
  EXPECT_EQ(e->taken, 1) << "hurt once, not stopped";
  // A petal that is not fading ends on the enemy it hits.
  auto* q = emit<g::obj_bullet_sakuraPetal>(300, 700, 0, 1, 0);
  auto* e2 = makeEnemy(310, 700);
  EXPECT_LT(lifetime(q->id()), 15);
  EXPECT_EQ(e2->taken, 1);
}

TEST_F(PatternBullets, TheBoomerangSlowsTurnsAndComesBackThroughWallsToEndBehindItsThrow) {
  struct Case {
    double speedBonus;
    double spd;       // its BulletSpd
    double outFar;    // how far it gets before turning
    int turnFrame;    // the frame its speed reaches 0
    int backAtFrame;  // the first frame it is behind its launch point
    int endFrame;     // the frame it ends (300 pixels behind)
  };
  const Case cases[] = {{1, 3, 43.5, 30, 60, 160}, {4, 6, 87, 30, 60, 110}};
  wallRect(20, 10, 22, 50);  // x 320 .. 367, in its way
  for (const Case& c : cases) {
    g::AttributePromotion mods;
    mods.bulletSpd = c.speedBonus;
    g::dungeonGlobal.attributePromotion = mods;
    auto* b = rt.create<g::obj_bullet_boomerang>(300, 400, "Instances");
    b->direction = 0;
    b->get_speed();
    EXPECT_EQ(b->BulletSpd, c.spd);
    double far = 0;
    int turn = -1, back = -1, f = 0;
    const fw::InstanceId id = b->id();
    while (rt.exists(id) && f < 400) {
      frame();
      ++f;
      if (!rt.exists(id)) break;
      far = std::max(far, b->x - 300);
      if (turn < 0 && b->spd <= 1e-9) turn = f;
      if (back < 0 && b->x < 300) back = f;
    }
    EXPECT_NEAR(far, c.outFar, 1e-6) << "speed x " << c.speedBonus;
    EXPECT_EQ(turn, c.turnFrame) << "speed x " << c.speedBonus;
    EXPECT_NEAR(back, c.backAtFrame, 1) << "speed x " << c.speedBonus;
    EXPECT_NEAR(f, c.endFrame, 1) << "speed x " << c.speedBonus;
  }
}

TEST_F(PatternBullets, AnEnemyOnTheBoomerangsLineIsHitOnTheWayOutAndAgainOnTheWayBack) {
  // The enemy's box spans 307 .. 322; the boomerang turns at 343.5, clear of it.
  auto* e = makeEnemy(315, 400);
  auto* b = rt.create<g::obj_bullet_boomerang>(300, 400, "Instances");
  b->direction = 0;
  b->get_speed();
  const fw::InstanceId id = b->id();
  int f = 0;
  while (rt.exists(id) && f < 200) {
    frame();
    ++f;
  }
  EXPECT_EQ(e->hurts, 2);
  EXPECT_EQ(e->taken, 6);
}

}  // namespace
