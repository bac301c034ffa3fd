// Enemy bullets: removal in order (off the room silently, a wall tile or a solid wall with its
// Collider set with a spark), the hit hook only on a real hit, a barrage bullet keeping its
// speed through a pause, and the held bullet that cannot hurt during its hold.
#include <gtest/gtest.h>

#include "game/core/fx/obj_animationEffect.hpp"
#include "game/dungeon/enemies/base/enemy_behaviour.hpp"
#include "game/dungeon/enemies/bullets/obj_bullet_enemy.hpp"
#include "tests/game/dungeon/enemy_world.hpp"

namespace g = fw::game;

namespace {

// A moving child of par_bullet_enemy, as the kinds' bullets are.
class StraightBullet : public g::par_bullet_enemy {
  FW_OBJECT(StraightBullet, g::par_bullet_enemy)
 public:
  void step() override {
    // The base's checks run before the move, so a bullet is judged where the last step left it; a
    // false answer ends the step without moving.
    if (!stepBase()) return;
    get_speed(moveSpd);
    x += xSpd;
    y += ySpd;
  }
};

}  // namespace

class EnemyBullets : public fw::test::EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    fw::objects().add<StraightBullet>();
    solidWall = fw::test::solidWallObject();
    g::dungeonGlobal.collisionMap = rt.layer_get_id("Collision");
  }
  // The mask is centred: a bullet at x covers x - 8 to x + 7.
  StraightBullet* shoot(double x, double y, double dir, double spd) {
    auto* b = rt.create<StraightBullet>(x, y);
    b->mask_index = box16();
    b->direction = dir;
    b->moveSpd = spd;
    b->Damage = 1;
    return b;
  }
  int sparks() { return rt.count<g::obj_animationEffect>(); }
  int solidWall = -1;
};

TEST_F(EnemyBullets, RemovalByWhereTheBulletIs) {
  struct Case {
    const char* what;
    double x, y, dir;
    int steps;
    bool gone;
    int sparks;
  };
  rt.tilemap_set(rt.layer_get_id("Collision"), 10, 10, 1);  // a wall tile at (160..175, 160..175)
  rt.find(rt.instance_create_layer(400, 400, "Instances", solidWall))->mask_index = box16();
  auto* open = rt.find(rt.instance_create_layer(600, 400, "Instances", solidWall));
  open->mask_index = box16();
  // This wall differs from the first only in Collider, so the last case shows that overlap alone
  // does not stop a bullet.
  open->setVar("Collider", fw::Value(false));
  // Step counts follow from 4 px a step, checked before moving. Tile: x goes 150, 154, 158, 162,
  // so the fourth step starts inside it. Edge: 4, 0, -4, out on the third. Solid wall (392 to
  // 407): at 388 the bullet reaches 395, touching on the third. Open wall: ten steps end at 620,
  // wholly past it.
  for (Case c : {Case{"into a wall tile: in the first step that finds it there, with a spark", 150, 168, 0, 4, true, 1},
                 Case{"out through the room's edge: silently", 4, 300, 180, 3, true, 0},
                 Case{"into a solid wall: with a spark", 380, 400, 0, 3, true, 1},
                 Case{"a wall with its Collider cleared lets it through", 580, 400, 0, 10, false, 0}}) {
    // Sparks of the previous case are cleared before the count is taken, so they cannot blur this
    // one's difference.
    rt.destroyObject(g::obj_animationEffect::objectIndex());
    const int before = sparks();
    auto* b = shoot(c.x, c.y, c.dir, 4);
    const fw::InstanceId id = b->id();
    frames(c.steps);
    EXPECT_EQ(!rt.exists(id), c.gone) << c.what << " at " << b->x;
    EXPECT_EQ(sparks() - before, c.sparks) << c.what;
    if (rt.exists(id)) rt.destroy(id);
  }
}

TEST_F(EnemyBullets, TheHitHookRunsOnlyWhenThePlayerIsReallyHit) {
  auto* p = makePlayer(200, 200);
  p->Health = 10;
  p->depth = -200;
  // Only the id is kept, because the hit destroys the bullet.
  const fw::InstanceId b = shoot(200, 196, 0, 0)->id();
  EXPECT_TRUE(g::get_damage(*p, *p, g::par_hurtPlayer::objectIndex(), true));
  EXPECT_FALSE(rt.exists(b));
  ASSERT_EQ(sparks(), 1);
  EXPECT_EQ(rt.first<g::obj_animationEffect>()->depth, -201) << "in front of the player";
  // No frame runs between the two checks, so the invulnerability from the first hit has no time to
  // run out.
  auto* passing = shoot(200, 196, 0, 0);
  EXPECT_FALSE(g::get_damage(*p, *p, g::par_hurtPlayer::objectIndex(), true)) << "invulnerable";
  EXPECT_TRUE(rt.exists(passing->id())) << "so the bullet flies on";
}

TEST_F(EnemyBullets, ABarrageBulletStandsStillInAPauseAndResumesItsSpeed) {
  auto* b = rt.create<g::par_bullet_barrage_enemy>(100, 100);
  // The pause zeroes speed, so the value to resume with must also be in speed_previous.
  b->speed = b->speed_previous = 2;
  b->direction = 0;
  frames(1);
  EXPECT_EQ(b->x, 102);
  g::coreGlobal.gamePause = true;
  frames(5);
  EXPECT_EQ(b->x, 102);
  EXPECT_EQ(b->speed, 0);
  g::coreGlobal.gamePause = false;
  frames(1);
  EXPECT_EQ(b->x, 104) << "its speed back";
}

TEST_F(EnemyBullets, TheHeldBulletCannotHurtDuringItsSecondThenFliesAtThePlayer) {
  auto* p = makePlayer(300, 300);
  p->Health = 10;
  auto* b = rt.create<g::obj_bullet_enemy>(300, 296);
  b->moveSpd = 1;
  // The bullet overlaps the player throughout, and 59 steps stop one short of the 60-step hold.
  for (int i = 0; i < 59; ++i) {
    frames(1);
    EXPECT_FALSE(g::get_damage(*p, *p, g::par_hurtPlayer::objectIndex(), true)) << "held, step " << i;
  }
  g::coreGlobal.gamePause = true;
  frames(30);
  g::coreGlobal.gamePause = false;
  EXPECT_EQ(b->state, 0) << "the hold stands still in a pause too";
  // Moved only now: the player was straight below the bullet, so x can grow only if the aim is
  // taken at release.
  p->x = 400;
  frames(3);
  EXPECT_EQ(b->state, 1);
  EXPECT_GT(b->x, 300) << "aimed at the player once the hold is over";
  EXPECT_NE(b->mask_index, g::spr_emptyMask());

  const fw::InstanceId orphan = rt.create<g::obj_bullet_enemy>(100, 100)->id();
  p->instance_destroy();
  // One step more than the hold, with the player already gone.
  frames(61);
  EXPECT_FALSE(rt.exists(orphan)) << "no target at the end of the hold: gone";
}
