// The boba family: scaling at creation, rebounds off walls (the three contact cases, the
// corner, the push-out cap) and off enemies, the popping boba's burst and smoke.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <vector>

#include "engine/collision/instance_collision.hpp"
#include "engine/collision/instance_shape.hpp"
#include "game/core/fx/obj_animationEffect.hpp"
#include "game/dungeon/combat/bullets/boba_kinds.hpp"
#include "game/dungeon/combat/bullets/obj_bullet_boomerang.hpp"
#include "game/dungeon/combat/bullets/obj_bullet_explode.hpp"
#include "game/dungeon/combat/bullets/par_bullet_barrage.hpp"
#include "game/dungeon/world/props/par_solidWall.hpp"
#include "tests/game/dungeon/combat_world.hpp"

namespace g = fw::game;

namespace {

class Bullets : public fw::test::CombatWorld {
 protected:
  // A bullet of the kind at (x, y) flying along `dir`.
  template <typename T>
  T* fire(double x, double y, double dir) {
    auto* b = rt.create<T>(x, y, "Instances");
    b->direction = dir;
    b->image_angle = dir;
    b->get_speed();
    return b;
  }
  // Hit effects seen so far (each lives a few frames): call after every frame.
  int hitEffects() {
    const int spr = fw::assets().findQuiet(fw::AssetKind::Sprite, "spr_hitEffect");
    rt.forEach(g::obj_animationEffect::objectIndex(), [&](fw::Instance& i) {
      if (i.sprite_index == spr) seenEffects.insert(i.id().v);
    });
    return static_cast<int>(seenEffects.size());
  }
  std::set<std::int64_t> seenEffects;
};

TEST_F(Bullets, CreationScalesByTheRunsModifiers) {
  struct Case {
    const char* kind;
    g::AttributePromotion mods;
    double damage, speed, xscale, yscale;
  };
  g::AttributePromotion size5, speed4, dmg;
  size5.bulletSize = 2.4;  // above 2 counts as 2
  speed4.bulletSpd = 4;
  dmg.damage = 1.5;
  const Case cases[] = {
      {"obj_bullet_boba", {}, 2, 3, 1, 1},
      {"obj_bullet_boba", size5, 2, 3, 2, 2},
      {"obj_bullet_boba", speed4, 2, 12, 1.125, 1},  // 12 / 8 x 0.75 along the heading
      {"obj_bullet_bigBoba", dmg, 4.5, 2, 1, 1},
      {"obj_bullet_bobo", speed4, 1.5, 12, 1.8, 1},
      {"obj_bullet_sago", {}, 1, 2, 1, 1},
      {"obj_bullet_poppingBoba", size5, 2, 3, 2, 2},
      {"obj_bullet_redbean", speed4, 1, 12, 12.0 / 7 * 0.75, 1},
      {"obj_bullet_sakuraPetal", speed4, 1, 1, 1, 1},  // the petal keeps its speed
      {"obj_bullet_boomerang", {}, 3, 3, 1, 1},        // max(3, 3 x 0.5)
      {"obj_bullet_boomerang", speed4, 3, 6, 1, 1},    // lengthened by 12 before the halving: 12 / 15 x 0.75 < 1
  };
  for (const Case& c : cases) {
    g::dungeonGlobal.attributePromotion = c.mods;
    auto* b = dynamic_cast<g::par_bullet*>(rt.find(rt.instance_create_depth(0, 0, 0, fw::objects().find(c.kind))));
    ASSERT_NE(b, nullptr) << c.kind;
    EXPECT_DOUBLE_EQ(b->Damage, c.damage) << c.kind;
    EXPECT_DOUBLE_EQ(b->BulletSpd, c.speed) << c.kind;
    EXPECT_NEAR(b->image_xscale, c.xscale, 1e-9) << c.kind;
    EXPECT_NEAR(b->image_yscale, c.yscale, 1e-9) << c.kind;
    EXPECT_EQ(b->image_speed, 0) << "one frame";
    b->instance_destroy();
  }
  g::AttributePromotion more;
  more.reboundTime = 2;
  g::dungeonGlobal.attributePromotion = more;
  EXPECT_EQ(rt.create<g::obj_bullet_bobo>(0, 0)->ReboundMaxTime, 5);
}

TEST_F(Bullets, ABobaRicochetsOffTwoWallsAndEndsAtTheThirdWithAHitEffect) {
  wallRect(0, 0, 0, 20);   // a wall at x 0 .. 15
  wallRect(10, 0, 10, 20);  // and one at x 160 .. 175
  auto* b = fire<g::obj_bullet_boba>(80, 100, 0);
  const fw::InstanceId id = b->id();
  std::vector<double> xs;
  for (int f = 0; f < 200 && rt.exists(id); ++f) {
    frame();
    hitEffects();
    if (rt.exists(id) && (xs.empty() || b->reboundTimes > static_cast<double>(xs.size()))) xs.push_back(b->x);
  }
  EXPECT_FALSE(rt.exists(id)) << "a third wall ends it";
  ASSERT_EQ(xs.size(), 2u);
  EXPECT_LT(xs[0], 160 - 3) << "pushed out of the right wall";
  EXPECT_GT(xs[1], 16 + 3) << "pushed out of the left wall";
  EXPECT_EQ(hitEffects(), 3) << "two rebounds and the end";
}

TEST_F(Bullets, WallContactCasesRunTheirRules) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> cells;
    double x, y, dir;
    double xSign, ySign;  // the velocity's signs after the contact (0: no check)
    double rebounds;
    bool inPlace = false;  // the contact where the bullet stands (a shot made inside a gap)
  };
  const Case cases[] = {
      // C: only the right edge: the horizontal velocity turns.
      {"side", {{12, 6}, {12, 7}}, 186, 120, 0, -1, 0, 1},
      // A corner where the top and left edges touch: both axes turn, one rebound.
      {"corner", {{5, 5}, {5, 6}, {6, 5}, {4, 5}, {5, 4}}, 100, 100, 135, 1, 1, 1},
      // A: all four edges inside a wall block it entered from the left: back along its path
      // until the left edge is free, then the right side turns it.
      {"inside", {{10, 5}, {10, 6}, {10, 7}, {11, 5}, {11, 6}, {11, 7}}, 165, 104, 0, -1, 0, 1, true},
      // B: only the top and bottom touch: back along its path while they do, then the rules.
      {"gap", {{10, 5}, {10, 7}}, 168, 104, 0, -1, 0, 1, true},
  };
  for (const Case& c : cases) {
    for (int cx = 0; cx < 64; ++cx)
      for (int cy = 0; cy < 64; ++cy) rt.tilemap_set(rt.layer_get_id("Collision"), cx, cy, 0);
    for (auto [cx, cy] : c.cells) wall(cx, cy);
    g::par_bullet_boba* b = fire<g::obj_bullet_boba>(c.x, c.y, c.dir);
    if (std::string(c.what) == "gap") {
      b->instance_destroy();
      fw::Record wide;
      wide.set("Diameter", 26.0);  // wider than the one-cell gap's pillars
      b = rt.create<g::obj_bullet_bigBoba>(c.x, c.y, "Instances", &wide);
      b->direction = c.dir;
      b->get_speed();
    }
    const double vx = b->xSpd, vy = b->ySpd;
    if (c.inPlace) b->wallContact();
    for (int f = 0; f < 40 && b->reboundTimes == 0; ++f) frame();
    ASSERT_TRUE(rt.exists(b->id())) << c.what;
    EXPECT_EQ(b->reboundTimes, c.rebounds) << c.what;
    if (c.xSign != 0) {
      EXPECT_EQ(std::signbit(b->xSpd), c.xSign < 0) << c.what << " vx " << vx << " -> " << b->xSpd;
    }
    if (c.ySign != 0) {
      EXPECT_EQ(std::signbit(b->ySpd), c.ySign < 0) << c.what << " vy " << vy << " -> " << b->ySpd;
    }
    EXPECT_DOUBLE_EQ(std::hypot(b->xSpd, b->ySpd), b->BulletSpd) << c.what << ": only the heading changes";
    b->instance_destroy();
  }
}

TEST_F(Bullets, APushOutOverSixteenPixelsEndsTheBulletSilentlyButAPoppingBobaStillBursts) {
  g::AttributePromotion big;
  big.bulletSize = 2;
  g::dungeonGlobal.attributePromotion = big;
  wallRect(10, 0, 12, 20);  // x 160 .. 207
  // 26 pixels wide with the right side 20 pixels into the wall: the right edge would need a
  // push of 20.
  auto* b = fire<g::obj_bullet_bigBoba>(168, 100, 0);
  const fw::InstanceId id = b->id();
  frame();
  EXPECT_FALSE(rt.exists(id));
  EXPECT_EQ(hitEffects(), 0);
  fw::Record wide;
  wide.set("Diameter", 13.0);
  auto* p = rt.create<g::obj_bullet_poppingBoba>(168, 100, "Instances", &wide);
  p->direction = 0;
  p->get_speed();
  const fw::InstanceId pid = p->id();
  frame();
  EXPECT_FALSE(rt.exists(pid));
  EXPECT_EQ(hitEffects(), 0);
  EXPECT_EQ(count<g::obj_bullet_explode>(), 1);
  EXPECT_EQ(count<g::obj_poppingSmok>(), 1);
}

TEST_F(Bullets, EnemiesTakeTheHitAndTheBulletRicochetsOffThemUntilItsReboundsRunOut) {
  auto* e = makeEnemy(200, 100);
  auto* b = fire<g::obj_bullet_boba>(170, 100, 0);
  for (int f = 0; f < 20 && b->reboundTimes == 0; ++f) frame();
  EXPECT_EQ(e->taken, 2);
  EXPECT_EQ(b->reboundTimes, 1);
  EXPECT_LT(b->xSpd, 0) << "off the enemy's side";
  // A boba with no rebound left ends in front of the enemy.
  auto* last = fire<g::obj_bullet_boba>(170, 140, 0);
  last->reboundTimes = last->ReboundMaxTime;
  auto* e2 = makeEnemy(200, 140);
  const fw::InstanceId id = last->id();
  for (int f = 0; f < 20 && rt.exists(id); ++f) frame();
  EXPECT_FALSE(rt.exists(id));
  EXPECT_EQ(e2->taken, 2);
  // Big boba and popping boba never push.
  EXPECT_EQ(rt.create<g::obj_bullet_bigBoba>(0, 0)->KnockbackSpd, 0);
  EXPECT_EQ(rt.create<g::obj_bullet_poppingBoba>(0, 0)->KnockbackSpd, 0);
}

TEST_F(Bullets, ThePoppingBobasBurstHurtsWhatItCoversOnceThenGoesAndItsSmokeFadesThroughPauses) {
  g::AttributePromotion dmg;
  dmg.damage = 2;
  g::dungeonGlobal.attributePromotion = dmg;
  auto* near = makeEnemy(300, 110);
  auto* far = makeEnemy(300, 160);
  auto* p = rt.create<g::obj_bullet_poppingBoba>(300, 100);
  p->instance_destroy();  // any end bursts it
  auto* ex = first<g::obj_bullet_explode>();
  ASSERT_NE(ex, nullptr);
  EXPECT_EQ(ex->Damage, 4) << "the scaled damage x 1";
  EXPECT_NEAR(ex->sprite_width(), 30, 1e-9);
  // Paused: the burst stands still and makes no hitter; the smoke goes on fading.
  g::coreGlobal.gamePause = true;
  frame();
  frame();
  EXPECT_EQ(ex->image_index, 0);
  EXPECT_EQ(count<g::obj_bullet_explode_hitter>(), 0);
  EXPECT_GT(first<g::obj_poppingSmok>()->timer, 0);
  g::coreGlobal.gamePause = false;
  int hitterFrames = 0, life = 0;
  const fw::InstanceId exId = ex->id();
  while (rt.exists(exId) && life < 100) {
    frame();
    ++life;
    hitterFrames += count<g::obj_bullet_explode_hitter>() > 0;
  }
  EXPECT_EQ(near->taken, 4) << "once";
  EXPECT_EQ(far->taken, 0);
  EXPECT_EQ(hitterFrames, 1) << "made in its first step, gone when a 30 fps burst reaches frame 1";
  EXPECT_EQ(life, 22) << "gone at frame 11";
  for (int f = 0; f < 200; ++f) frame();
  EXPECT_EQ(count<g::obj_poppingSmok>(), 0) << "three seconds of frames, pauses included";
}

}  // namespace


// Bullets far from every wall skip their probes on the word of a picture of the walls; it
// must never call a place clear where a wall tile or a solid piece's box reaches. Random
// tiles and pieces, random boxes inside the room, across its edges and outside it, and
// tiles set after the picture was made (in the same frame) and cleared again.
TEST_F(Bullets, TheWallPictureNeverCallsAPlaceClearWhereAWallReaches) {
  const int solid = fw::test::solidWallObject();
  std::mt19937 rng(7);
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  auto cell = [&] { return std::uniform_int_distribution<int>(0, 63)(rng); };
  std::vector<fw::InstanceId> pieces;
  for (int i = 0; i < 15; ++i) {
    auto* p = rt.find(rt.instance_create_layer(uniform(0, 1024), uniform(0, 1024), "Instances", solid));
    p->mask_index = box16();
    pieces.push_back(p->id());
  }
  const int layer = rt.layer_get_id("Collision");
  auto wallReaches = [&](const fw::collision::Box& q) {
    for (int r = 0; r < 64; ++r)
      for (int c = 0; c < 64; ++c)
        if (rt.tilemap_get(layer, c, r) != 0 && 16.0 * c <= q.right && q.left < 16.0 * (c + 1) && 16.0 * r <= q.bottom &&
            q.top < 16.0 * (r + 1))
          return true;
    for (fw::InstanceId id : pieces)
      if (auto b = fw::collision::outerBox(*rt.find(id)); b && fw::collision::boxesOverlap(*b, q)) return true;
    return false;
  };
  int clear = 0, blocked = 0;
  std::vector<std::pair<int, int>> later;
  for (int round = 0; round < 3; ++round) {
    if (round == 0)
      for (int i = 0; i < 60; ++i) wall(cell(), cell());
    if (round == 1)  // more walls, within the frame the picture was made in
      for (int i = 0; i < 60; ++i) later.emplace_back(cell(), cell()), wall(later.back().first, later.back().second);
    if (round == 2)
      for (auto [c, r] : later) rt.tilemap_set(layer, c, r, 0);
    for (int i = 0; i < 3000; ++i) {
      const double l = uniform(-40, 1064), t = uniform(-40, 1064);
      const fw::collision::Box q{l, t, l + uniform(0, 24), t + uniform(0, 24)};
      const bool reaches = wallReaches(q);
      if (g::bullet_walls_clear(q.left, q.top, q.right, q.bottom)) {
        EXPECT_FALSE(reaches) << "called clear next to a wall: " << q.left << "," << q.top << " .. " << q.right << ","
                              << q.bottom << " round " << round;
        ++clear;
      } else {
        blocked += reaches;
      }
    }
  }
  EXPECT_GT(clear, 4000) << "most of the room is far from walls";
  EXPECT_GT(blocked, 300);
}

// The line tests against solid pieces answer from the frame's picture of them: as the
// collision query does (the first piece in creation order whose exact shape meets the line,
// and whether its Collider is set) for the pieces as they stood when the frame's first
// bullet asked. Pieces moved, turned, switched off or removed later in the frame are met as
// they were until the next frame. Boxes and precise round masks; some let bullets through.
// A box's four edges tested at once answer as the four line tests.
TEST_F(Bullets, LineTestsAgainstSolidPiecesAnswerAsTheCollisionQuery) {
  const int solid = fw::test::solidWallObject();
  const int round = fw::assets().findQuiet(fw::AssetKind::Sprite, "spr_bullet_boba");
  ASSERT_GE(round, 0);
  std::mt19937 rng(11);
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  std::vector<fw::InstanceId> pieces;
  for (int i = 0; i < 40; ++i) {
    auto* p = dynamic_cast<fw::game::par_solidWall*>(
        rt.find(rt.instance_create_layer(uniform(100, 400), uniform(100, 400), "Instances", solid)));
    if (i % 3 == 0) {
      p->sprite_index = round;
      p->image_xscale = p->image_yscale = 3;
    } else {
      p->mask_index = box16();
    }
    p->Collider = i % 4 != 1;
    pieces.push_back(p->id());
  }
  struct Line {
    double x1, y1, x2, y2;
  };
  std::vector<Line> lines;
  for (int i = 0; i < 3000; ++i) {
    const double x = uniform(90, 410), y = uniform(90, 410), len = uniform(0, 20);
    lines.push_back(i % 2 ? Line{x, y, x + len, y} : Line{x, y, x, y + len});
  }
  auto queryAnswers = [&] {
    std::vector<bool> out;
    for (const Line& l : lines) {
      fw::Instance* in = rt.find(fw::collision_line(l.x1, l.y1, l.x2, l.y2, solid, true));
      out.push_back(in && in->getVar("Collider").truthy());
    }
    return out;
  };
  auto expectAnswers = [&](const std::vector<bool>& want, const char* when) {
    int hits = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const Line& l = lines[i];
      EXPECT_EQ(g::bullet_solid_on_line(l.x1, l.y1, l.x2, l.y2), want[i])
          << when << ": line " << l.x1 << "," << l.y1 << " .. " << l.x2 << "," << l.y2;
      hits += want[i];
    }
    EXPECT_GT(hits, 300) << when << ": the lines meet pieces often";
  };
  // The four edges of a box at once answer as the four line tests do.
  auto expectEdges = [&](const char* when) {
    for (int i = 0; i < 500; ++i) {
      const double l = uniform(90, 410), t = uniform(90, 410);
      const double r = l + uniform(0, 24), b = t + uniform(0, 24);
      const unsigned skip = static_cast<unsigned>(i % 16);
      unsigned want = 0;
      const bool lines[4] = {g::bullet_solid_on_line(l, t, r, t), g::bullet_solid_on_line(l, b, r, b),
                             g::bullet_solid_on_line(l, t, l, b), g::bullet_solid_on_line(r, t, r, b)};
      for (unsigned k = 0; k < 4; ++k)
        if (lines[k] && !(skip & (1u << k))) want |= 1u << k;
      EXPECT_EQ(g::bullet_solid_edges(l, t, r, b, skip), want) << when << ": box " << l << "," << t << " .. " << r
                                                               << "," << b << " skip " << skip;
    }
  };
  const std::vector<bool> atStart = queryAnswers();
  expectAnswers(atStart, "the frame's pieces");
  expectEdges("the frame's pieces");
  for (int i = 0; i < 40; i += 5) rt.find(pieces[static_cast<std::size_t>(i)])->x += 6;
  rt.destroy(pieces[2]);
  rt.find(pieces[7])->image_angle = 30;
  rt.deactivate(pieces[9]);
  dynamic_cast<fw::game::par_solidWall*>(rt.find(pieces[4]))->Collider = false;
  expectAnswers(atStart, "changed within the frame");
  expectEdges("changed within the frame");
  frame();
  expectAnswers(queryAnswers(), "the next frame");
  expectEdges("the next frame");
}
