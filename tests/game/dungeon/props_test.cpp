// The breakable props: their damage frames, the path cells a break frees, the box's and the
// chair's cycles, the crate's wreck, a bomb set off by another bomb's blast, the contacts
// that bullets report, and the box's drop when nothing can drop.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/collision/instance_shape.hpp"
#include "engine/grid/path_grid.hpp"
#include "game/core/globals.hpp"
#include "game/dungeon/dungeon_globals.hpp"
#include "game/dungeon/world/props/breakable_props.hpp"
#include "game/dungeon/world/props/obj_bomb.hpp"
#include "game/dungeon/world/run/obj_dungeonGame.hpp"
#include "game/shop/shop_globals.hpp"
#include "tests/game/dungeon/dungeon_world.hpp"

namespace g = fw::game;
using fw::InstanceId;

namespace {

// The world the props need around them: the layers for wreckage and blasts, the dungeon game that
// runs the hit-stop, and a path grid of 64 x 64 cells of 16 pixels. All cells start blocked, so
// one that reads free later can only have been freed by a prop.
class BreakableProps : public fw::test::DungeonWorld {
 protected:
  void SetUp() override {
    DungeonWorld::SetUp();
    aboveWall = rt.layer_create(200, "Tiles_AboveWall");
    rt.layer_create(-4200, "Top_Effect");
    rt.create<g::obj_dungeonGame>(0, 0);
    grid = std::make_shared<fw::PathGrid>(0, 0, 64, 64, 16, 16);
    for (int c = 0; c < 64; ++c)
      for (int r = 0; r < 64; ++r) grid->block({c, r});
    // The fixture and the game share one grid, so a cell freed through the global can be read back
    // through grid.
    g::dungeonGlobal.aStarMap = grid;
    g::shopGlobal.usableIngredients.clear();  // no box drops unless a test asks
  }
  void TearDown() override {
    // The global outlives the test, so it gives up its share of the grid here, before the world is
    // taken down.
    g::dungeonGlobal.aStarMap.reset();
    DungeonWorld::TearDown();
  }

  template <typename T>
  T* make(double x, double y) {
    // The result is null if no instance of type T came out of the creation, which is why the tests
    // check it before use.
    return dynamic_cast<T*>(rt.find(rt.instance_create_layer(x, y, "Instances", T::objectIndex())));
  }
  // A par_hurt hitter over the prop's box centre for one frame, then gone.
  void hit(fw::Instance& prop, double damage) {
    // The centre is worked out from the collision box and not from x and y, since a prop's box
    // need not be centred on its position. The second frame runs without the hitter, so that a
    // following hit() counts as a new contact. A hit therefore costs two frames.
    const double cx = (fw::bbox_left(prop) + fw::bbox_right(prop)) / 2;
    const double cy = (fw::bbox_top(prop) + fw::bbox_bottom(prop)) / 2;
    auto* h = makeHitter<g::par_hurt>(cx, cy, damage);
    frames(1);
    rt.destroy(h->id());
    frames(1);
  }
  // Runs frames until the game is not held by a hit-stop (at most n).
  void runOutPause(int n = 60) {
    // Giving up after n frames is not reported; a pause that never ends shows in the checks that
    // follow.
    for (int i = 0; i < n && g::coreGlobal.gamePause; ++i) frames(1);
  }
  // A greater depth is drawn further back, so one more than the layer's own depth puts wreckage
  // right behind it.
  double aboveWallDepth() { return rt.layer(aboveWall)->def.depth + 1; }

  int aboveWall = -1;
  std::shared_ptr<fw::PathGrid> grid;
};

// Rule A is (maxHealth - health) * (frames - 1) / maxHealth and rule B multiplies by frames
// instead. The fish tank at 2 of 5 health gives 3 * 3 / 5 = 1.8, frame 1. Both stop at the last
// frame, so the bomb at 0 health gives 3 and not 4, and health below zero changes nothing. The
// rule may return a fraction, so the test rounds it down.
TEST(PropRules, DamageFramesOfBothRules) {
  struct Case {
    double maxHealth, health;
    int frames;
    bool ofAll;
    int frame;
  } cases[] = {
      // A: scaled by frames - 1 (partition wall 3 health, 4 frames)
      {3, 3, 4, false, 0}, {3, 2, 4, false, 1}, {3, 1, 4, false, 2}, {3, 0, 4, false, 3}, {3, -2, 4, false, 3},
      // A: the fish tank (5 health, 4 frames): whole parts of 0.6, 1.2, 1.8, 2.4
      {5, 4, 4, false, 0}, {5, 3, 4, false, 1}, {5, 2, 4, false, 1}, {5, 1, 4, false, 2},
      // B: scaled by frames (the bomb, 4 health, 4 frames), capped at the last
      {4, 4, 4, true, 0}, {4, 3, 4, true, 1}, {4, 2, 4, true, 2}, {4, 1, 4, true, 3}, {4, 0, 4, true, 3},
      // a one-frame sprite never leaves frame 0
      {3, 1, 1, false, 0}, {3, 1, 1, true, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(static_cast<int>(std::floor(g::prop_damage_frame(c.maxHealth, c.health, c.frames, c.ofAll))), c.frame)
        << c.maxHealth << " " << c.health << " " << c.frames << (c.ofAll ? " B" : " A");
}

// The inset spans are those of a box drawn in by one pixel on each side. For 16 to 32 the far edge
// becomes 31, and 31 / 16 falls in cell 1; the exact rule takes 32 / 16 = 2 and reaches the next
// cell. Both ends of a span belong to it.
TEST(PropRules, InsetAndExactPathCells) {
  struct Case {
    double l, t, r, b;
    bool inset;
    g::CellSpan span;
  } cases[] = {
      {16, 16, 31, 31, true, {1, 1, 1, 1}},   // a box filling one cell
      {16, 16, 31, 31, false, {1, 1, 1, 1}},
      {16, 16, 32, 32, true, {1, 1, 1, 1}},   // its edge pixel in the next cells: inset keeps them
      {16, 16, 32, 32, false, {1, 1, 2, 2}},
      {15, 15, 31, 31, true, {1, 1, 1, 1}},   // an edge pixel in the cells before
      {15, 15, 31, 31, false, {0, 0, 1, 1}},
      {0, 18, 15, 27, true, {0, 1, 0, 1}},    // a partition wall's footprint
      {2, 2, 45, 45, false, {0, 0, 2, 2}},
  };
  for (const Case& c : cases) {
    const g::CellSpan s = g::pathCellsUnder(c.l, c.t, c.r, c.b, c.inset);
    EXPECT_EQ(std::tie(s.c0, s.r0, s.c1, s.r1), std::tie(c.span.c0, c.span.r0, c.span.c1, c.span.r1))
        << c.l << "," << c.t << " - " << c.r << "," << c.b << (c.inset ? " inset" : " exact");
  }
}

TEST_F(BreakableProps, APartitionWallShowsItsDamageAndLiesAsWreckageOnceBroken) {
  auto* w = make<g::obj_partitionWall_2>(160, 160);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Health, 3);
  EXPECT_EQ(w->maxHealth, 3);
  EXPECT_TRUE(w->Collider);
  // Three health over four frames by rule A gives one frame for each point lost, so the third hit
  // both shows frame 3 and breaks the wall.
  const int frames[] = {1, 2, 3};
  for (int f : frames) {
    hit(*w, 1);
    EXPECT_EQ(w->image_index, f);
    EXPECT_EQ(w->flash > 0, true) << "a hit flashes it";
  }
  EXPECT_TRUE(w->isDead);
  EXPECT_FALSE(w->Collider);
  EXPECT_EQ(w->depth, aboveWallDepth()) << "just behind Tiles_AboveWall";
  const g::CellSpan s = g::pathCellsUnder(fw::bbox_left(*w), fw::bbox_top(*w), fw::bbox_right(*w), fw::bbox_bottom(*w), true);
  EXPECT_FALSE(grid->isBlocked({s.c0, s.r0}));
  // This cell was blocked by the fixture, not by the wall, so it shows that the break frees no
  // more than the wall's own footprint.
  EXPECT_TRUE(grid->isBlocked({s.c0, s.r0 + 1})) << "the cell below it stays blocked";
  hit(*w, 5);
  EXPECT_EQ(w->image_index, 3) << "wreckage takes no more hits";
  EXPECT_TRUE(rt.exists(w->id()));
}

TEST_F(BreakableProps, ACrateBreaksWithoutFlashingAndStaysAsAWreck) {
  auto* c = make<g::obj_crate>(160, 160);
  ASSERT_NE(c, nullptr);
  hit(*c, 1);
  EXPECT_EQ(c->flash, 0);
  EXPECT_EQ(c->image_index, 0);
  EXPECT_TRUE(c->Collider);
  hit(*c, 1);
  EXPECT_TRUE(c->isDead);
  EXPECT_FALSE(c->Collider) << "walkers pass the wreck";
  EXPECT_EQ(c->image_index, 1);
  // The box stands on its position and reaches upward: x from 160 is column 10, and the pixels
  // above y 160 are row 9.
  EXPECT_FALSE(grid->isBlocked({10, 9})) << "the exact cells under its box";
  EXPECT_TRUE(rt.exists(c->id()));
}

TEST_F(BreakableProps, TheBoxStaysSolidUntilItsBreakAnimationAndLastFlashAreOver) {
  auto* b = make<g::obj_box>(160, 160);
  ASSERT_NE(b, nullptr);
  const int hurt = fw::assets().findQuiet(fw::AssetKind::Sprite, "spr_box_hurt");
  const int broke = fw::assets().findQuiet(fw::AssetKind::Sprite, "spr_box_broke");
  hit(*b, 1);
  EXPECT_EQ(b->sprite_index, hurt);
  EXPECT_GT(b->image_speed, 0) << "its hurt animation plays";
  frames(30);
  EXPECT_EQ(b->image_speed, 0);
  EXPECT_EQ(b->image_index, 0) << "and stops on the standing frame";
  hit(*b, 1);
  ASSERT_TRUE(b->isDead);
  EXPECT_EQ(b->sprite_index, broke);
  const InstanceId id = b->id();
  int solidFrames = 0;
  bool sawLastFlash = false;
  // The box removes itself, so its existence is checked before b is used again. On each turn it
  // must still be solid with its cell blocked, which proves that neither is given up before the
  // instance goes. The limit of 200 stops a box that never finishes.
  for (int i = 0; i < 200 && rt.exists(id); ++i) {
    EXPECT_TRUE(b->Collider);
    EXPECT_TRUE(grid->isBlocked({10, 9}));
    if (b->animationOver && b->flash > 0) sawLastFlash = true;
    ++solidFrames;
    frames(1);
  }
  EXPECT_FALSE(rt.exists(id));
  EXPECT_TRUE(sawLastFlash) << "the box flashes once its break animation is over";
  // Six frames at 15 fps take 24 game frames and the flash 20 more, about 44 in all, so this is a
  // loose lower bound.
  EXPECT_GT(solidFrames, 20) << "the animation (6 frames at 15 fps) and the 20-frame flash";
  EXPECT_FALSE(grid->isBlocked({10, 9}));
}

TEST_F(BreakableProps, TheChairSpinsWhenHitAndLiesBrokenAfterItsBreakAndFlash) {
  auto* c = make<g::obj_chair_dungeon>(160, 160);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->animationOver);
  hit(*c, 1);
  EXPECT_FALSE(c->animationOver) << "its hurt animation runs";
  frames(30);
  EXPECT_TRUE(c->animationOver);
  EXPECT_EQ(c->image_index, 0);
  // Held while the game is paused.
  hit(*c, 1);
  g::coreGlobal.gamePause = true;
  // The chair is in the middle of its hurt animation here, so an unchanged image_index over ten
  // frames shows that the pause holds it.
  const double at = c->image_index;
  frames(10);
  EXPECT_EQ(c->image_index, at);
  g::coreGlobal.gamePause = false;
  frames(30);
  // Two hits of 1 have left it 2 of its 4 health, so this one brings it to exactly 0.
  hit(*c, 2);
  ASSERT_TRUE(c->isDead);
  EXPECT_EQ(c->sprite_index, fw::assets().findQuiet(fw::AssetKind::Sprite, "spr_chair_dungeon_broke"));
  EXPECT_TRUE(c->Collider) << "solid while it falls apart";
  frames(80);
  EXPECT_EQ(c->sprite_index, fw::assets().findQuiet(fw::AssetKind::Sprite, "spr_chair_dungeon_broken"));
  EXPECT_FALSE(c->Collider);
  EXPECT_EQ(c->depth, aboveWallDepth());
  EXPECT_TRUE(rt.exists(c->id()));
}

TEST_F(BreakableProps, TheFishTankTurnsToWreckageWhenItsBreakAnimationEnds) {
  auto* t = make<g::obj_fishTank_dungeon>(160, 160);
  ASSERT_NE(t, nullptr);
  // From 5 health down to 3, rule A gives 2 * 3 / 5 = 1.2, which is shown as frame 1. The next hit
  // takes the last 3.
  hit(*t, 2);
  EXPECT_EQ(t->image_index, 1);
  hit(*t, 3);
  ASSERT_TRUE(t->isDead);
  EXPECT_TRUE(t->Collider) << "solid while it shatters";
  frames(60);
  EXPECT_FALSE(t->Collider);
  EXPECT_EQ(t->depth, aboveWallDepth());
  const fw::SpriteMeta* m = fw::assets().sprite(t->sprite_index);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(t->image_index, m->frames - 1) << "it holds its last frame";
}

TEST_F(BreakableProps, ABombSetsOffTheNextBombAndBothGoWithAHitStop) {
  auto* a = make<g::obj_bomb>(160, 160);
  auto* b = make<g::obj_bomb>(176, 160);  // the next cell
  ASSERT_TRUE(a && b);
  const InstanceId ida = a->id(), idb = b->id();
  // hit() is not used because it runs a second frame, and the checks below want the pause timer as
  // the blast has just set it.
  auto* h = makeHitter<g::par_hurt>((fw::bbox_left(*a) + fw::bbox_right(*a)) / 2,
                                    (fw::bbox_top(*a) + fw::bbox_bottom(*a)) / 2, 4);
  frames(1);
  rt.destroy(h->id());
  EXPECT_FALSE(rt.exists(ida)) << "4 damage against 4 health";
  EXPECT_TRUE(g::coreGlobal.gamePause) << "the blast's hit-stop";
  auto* blast = rt.first<g::obj_explode>();
  ASSERT_NE(blast, nullptr);
  EXPECT_EQ(blast->x, 168);
  EXPECT_EQ(blast->y, 152);
  EXPECT_EQ(blast->Damage, 4);
  EXPECT_EQ(blast->KnockbackSpd, 4);
  EXPECT_EQ(rt.first<g::obj_dungeonGame>()->pauseTimer, 12) << "0.2 s";
  // The second bomb survives the frame of the blast, since the hit-stop holds the game first. The
  // loop waits through the pause until the blast's area has reached it.
  for (int i = 0; i < 120 && rt.exists(idb); ++i) frames(1);
  EXPECT_FALSE(rt.exists(idb)) << "the blast reaches the next cell's bomb";
  for (int i = 0; i < 200 && rt.first<g::obj_explode>(); ++i) frames(1);
  EXPECT_EQ(rt.first<g::obj_explode>(), nullptr) << "both blasts end";
  EXPECT_EQ(rt.first<g::par_hurtAll>(), nullptr) << "and take their areas with them";
}

TEST_F(BreakableProps, TheBlastAreaLastsUntilFrameOneAndHurtsEachVictimOnce) {
  auto* v = makeVictim(200, 200);
  v->Health = 10;
  const InstanceId e = rt.instance_create_layer(200, 200, "Top_Effect", g::obj_explode::objectIndex());
  auto* blast = dynamic_cast<g::obj_explode*>(rt.find(e));
  blast->Damage = 4;
  // Creating the blast starts the hit-stop, so the area that hurts appears after the pause has run
  // out. Waiting for it first keeps the paused frames out of the loop's count of 60.
  EXPECT_FALSE(blast->isCreat) << "no area while the hit-stop holds it";
  runOutPause();
  bool areaSeen = false;
  for (int i = 0; i < 60 && rt.exists(e); ++i) {
    if (rt.first<g::par_hurtAll>()) {
      areaSeen = true;
      EXPECT_LT(blast->image_index, 2);
    }
    // The victim asks for damage on each frame while it stands in the blast, yet hurts must end at
    // 1: the area remembers whom it has hurt or the victim is otherwise spared a second blow.
    g::get_damage(*v, *v, g::par_hurtEnemy::objectIndex());
    frames(1);
  }
  EXPECT_TRUE(areaSeen);
  EXPECT_EQ(v->hurts, 1);
  EXPECT_FALSE(rt.exists(e));
}

TEST_F(BreakableProps, ABulletThatRebouncesOffAPropHurtsItOncePerContact) {
  auto* c = make<g::obj_chair_dungeon>(160, 160);
  auto* bullet = makeHitter<g::par_hurtEnemy>(0, 0, 1);
  // The reported box ends one pixel left of the chair, so the two never overlap. The first report
  // still takes the chair from 4 health to 3.
  const double l = fw::bbox_left(*c) - 4, t = fw::bbox_top(*c), r = fw::bbox_left(*c) - 1, b = t + 3;
  g::props_hit_by_bullet(*bullet, l, t, r, b);
  EXPECT_EQ(c->Health, 3) << "a pixel short of the prop counts as touching";
  g::props_hit_by_bullet(*bullet, l, t, r, b);
  frames(1);
  g::props_hit_by_bullet(*bullet, l, t, r, b);
  EXPECT_EQ(c->Health, 3) << "the same contact";
  // A contact ends when it goes unreported for a while. One frame without a report was too short
  // above; three are enough, and the next report hurts again.
  frames(3);
  g::props_hit_by_bullet(*bullet, l, t, r, b);
  EXPECT_EQ(c->Health, 2) << "it came back";
  g::props_hit_by_bullet(*bullet, l - 10, t, r - 10, b);
  // These frames end the earlier contact, so the report made under the pause would hurt if the
  // pause did not forbid it.
  frames(3);
  EXPECT_EQ(c->Health, 2) << "out of reach";
  g::coreGlobal.gamePause = true;
  frames(3);
  g::props_hit_by_bullet(*bullet, l, t, r, b);
  EXPECT_EQ(c->Health, 2) << "no damage while paused";
  g::coreGlobal.gamePause = false;
}

TEST_F(BreakableProps, ABoxLeavesNothingWhenNoUsableIngredientCanDrop) {
  int made = 0;
  // A drop that comes by chance could fail to appear once, so the call is repeated 200 times and
  // must give kNoInstance each time.
  for (int i = 0; i < 200; ++i)
    if (g::box_drop(100, 100) != fw::kNoInstance) ++made;
  EXPECT_EQ(made, 0);
}

}  // namespace
