// The walkers' helpers: sliding along wall tiles and solid walls, and the frame steppers.
#include <gtest/gtest.h>

#include "game/core/globals.hpp"
#include "game/core/props/walls_and_props.hpp"
#include "game/dungeon/dungeon_globals.hpp"
#include "game/dungeon/world/run/movement.hpp"
#include "game/shop/shop_globals.hpp"
#include "game/dungeon/world/run/obj_dungeonGame.hpp"
#include "tests/game/dungeon/dungeon_world.hpp"

namespace g = fw::game;

class Movement : public fw::test::DungeonWorld {
 protected:
  void SetUp() override {
    DungeonWorld::SetUp();
    rt.create<g::obj_dungeonGame>(0, 0);  // reads the wall layers
    mover = makeVictim(0, 0);
  }
  void wallTile(int cx, int cy) { rt.tilemap_set(rt.layer_get_id("Collision"), cx, cy, 1); }
  g::obj_wall* wall(double x, double y) {
    auto* w = rt.create<g::obj_wall>(x, y);
    w->sprite_index = fw::assets().findQuiet(fw::AssetKind::Sprite, "spr_wall");
    return w;
  }
  fw::test::StandinVictim* mover = nullptr;
};

TEST_F(Movement, DiagonallyIntoAWallTheBlockedAxisStopsAtTheWallAndTheOtherSlides) {
  for (int cy = 0; cy < 20; ++cy) wallTile(10, cy);  // a wall from x 160 on
  mover->x = 150;
  mover->y = 100;
  double h = 3, v = 2;
  EXPECT_FALSE(g::move_collision_enemy(*mover, h, v));
  EXPECT_EQ(mover->x, 153);
  // The call may zero the speeds, so both are set afresh. A full step to x 156 would put the right
  // edge, at x + 4, on the wall's first pixel 160.
  h = 3, v = 2;
  EXPECT_TRUE(g::move_collision_enemy(*mover, h, v));
  EXPECT_EQ(h, 0);
  EXPECT_EQ(v, 2);
  EXPECT_EQ(mover->x, 155) << "the footprint's right edge on the last free pixel";
  EXPECT_EQ(mover->y, 104) << "slides on along the wall";
}

// A full step would leave y at 85 and the footprint's top at 78, inside the wall, so the mover
// goes 3 pixels up instead of 5 and its speed is zeroed.
TEST_F(Movement, MovingUpStopsWithTheFootprintsTopUnderTheWall) {
  for (int cx = 0; cx < 20; ++cx) wallTile(cx, 4);  // a wall down to y 79
  mover->x = 100;
  mover->y = 90;
  double h = 0, v = -5;
  EXPECT_TRUE(g::move_collision_enemy(*mover, h, v));
  EXPECT_EQ(v, 0);
  EXPECT_EQ(mover->y, 87) << "top of the footprint (y - 7) at 80";
}

// One call's speed and outcome for a mover starting at x 190, its right edge at 194; hit is the
// expected return value.
struct WallCase {
  const char* what;
  bool collider;
  double hSpeed;
  double endX;
  bool hit;
};

class SolidWalls : public Movement, public ::testing::WithParamInterface<WallCase> {};

TEST_P(SolidWalls, BlockOnlyWhileTheirColliderIsSet) {
  g::obj_wall* w = wall(200, 96);  // covers x 200..215
  w->Collider = GetParam().collider;
  mover->x = 190;
  mover->y = 104;
  double h = GetParam().hSpeed, v = 0;
  EXPECT_EQ(g::move_collision_enemy(*mover, h, v), GetParam().hit);
  EXPECT_EQ(mover->x, GetParam().endX);
}

// The free mover ends at 190 + 8 = 198; the solid wall stops it at 195, with its right edge on
// 199. The what strings become test names, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(Table, SolidWalls,
                         ::testing::Values(WallCase{"Solid", true, 8, 195, true},
                                           WallCase{"Passable", false, 8, 198, false},
                                           WallCase{"StandingStillAcrossIt", true, 0, 190, false}),
                         [](const auto& info) { return std::string(info.param.what); });

// Zero speed still gets a check along the centre line, and an overlap is reported without pushing
// the mover out. In the table's standing case the wall starts at 200, clear of that line.
TEST_F(Movement, StandingStillWithTheCentreLineInAWallReportsIt) {
  wall(184, 96);  // 184..199: the mover's centre line x = 190 crosses it
  mover->x = 190;
  mover->y = 104;
  double h = 0, v = 0;
  EXPECT_TRUE(g::move_collision_enemy(*mover, h, v));
  EXPECT_EQ(mover->x, 190);
  EXPECT_EQ(mover->y, 104);
}

TEST_F(Movement, TheSteppersShowTheFrameReachedLastStepAndWrapAtTheEnd) {
  // spr_gate_close: 5 frames at 15 per second, a quarter frame a step at 60 per second.
  mover->sprite_index = fw::assets().findQuiet(fw::AssetKind::Sprite, "spr_gate_close");
  double local = 0;
  g::coreGlobal.Delta_time = 2;
  int steps = 0;
  bool wrapped = false;
  while (!wrapped && steps < 200) {
    // A step adds 15 / 60 * 2 = 0.5 frames, so 5 frames take 10 steps. The tenth call shows 4.5
    // first, then advances local to 5 and sets it back to 0.
    wrapped = g::update_sprite_deltatime(*mover, local, 1);
    ++steps;
  }
  EXPECT_EQ(steps, 10) << "twice as far a step at a frame factor of 2";
  EXPECT_EQ(local, 0) << "back to 0, not wrapped by the length";
  EXPECT_EQ(mover->image_index, 4.5) << "the frame reached at the end of the step before";
  g::coreGlobal.Delta_time = 1;
  // spr_player_run: 24 frames, two halves of 12.
  mover->sprite_index = fw::assets().findQuiet(fw::AssetKind::Sprite, "spr_player_run");
  // Two halves of 12: the left-facing half from 90 up to 270 degrees.
  for (auto [dir, half] : {std::pair{0.0, 0}, {89.0, 0}, {90.0, 1}, {269.0, 1}, {270.0, 0}}) {
    // Set again for each direction because the call advances it; the picture shown is 3 or 15.
    local = 3;
    g::update_sprite_enemy_2dir(*mover, local, dir);
    EXPECT_EQ(mover->image_index, 3 + 12 * half) << dir;
  }
  // The front variant: the second half while facing up, just above 0 to 180.
  for (auto [dir, half] : {std::pair{0.0, 0}, {1.0, 1}, {180.0, 1}, {181.0, 0}}) {
    local = 3;
    g::update_sprite_enemy_2dir_front(*mover, local, dir);
    EXPECT_EQ(mover->image_index, 3 + 12 * half) << dir;
  }
  // The wrap goes by the 12 frames of a half, not by the sprite's 24.
  local = 11.95;
  EXPECT_TRUE(g::update_sprite_enemy_2dir(*mover, local, 0)) << "a half wraps at 12";
}

// A batch mixes ingredient and bullet ids, which go to separate lists. addIngIndex stays on the
// batch last applied when a further call finds no other.
TEST(IngredientUnlock, TheNextBatchJoinsByFullIdsAndAsksForItsToasts) {
  g::DungeonGlobals& d = g::dungeonGlobal;
  d = g::DungeonGlobals{};
  d.allBullet.kinds = {{"bullet_sago", "obj_bullet_sago", "spr_bullet_sago", "bullet_sago_name"}};
  d.addIngredient = fw::Value::array({fw::Value::array({"Ingredient_0007", "bullet_sago"})});
  g::shopGlobal.usableIngredients = {"Ingredient_0001"};
  g::add_Ingredient();
  EXPECT_EQ(d.addIngIndex, 0);
  EXPECT_EQ(g::shopGlobal.usableIngredients, (std::vector<std::string>{"Ingredient_0001", "Ingredient_0007"}));
  EXPECT_EQ(d.usableBullet, std::vector<std::string>{"bullet_sago"});
  EXPECT_TRUE(d.hasAddIng);
  d.hasAddIng = false;
  g::add_Ingredient();  // no batch left
  EXPECT_EQ(d.addIngIndex, 0);
  EXPECT_FALSE(d.hasAddIng);
  d = g::DungeonGlobals{};
  g::shopGlobal.usableIngredients.clear();
}
