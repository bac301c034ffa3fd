// Walking and rolling: the first held step only turns the player, every direction moves at
// 1 pixel per frame unit, the roll lasts 26 steps at any frame rate, and sprites show the
// facing's row.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "engine/collision/instance_collision.hpp"
#include "engine/collision/instance_shape.hpp"
#include "game/core/game/random_streams.hpp"
#include "game/town/collision/par_ramp.hpp"
#include "game/town/player/update_sprite.hpp"
#include "player_world.hpp"

namespace g = fw::game;
using fw::test::vk::Down;
using fw::test::vk::Left;
using fw::test::vk::Right;
using fw::test::vk::Space;
using fw::test::vk::Up;
using State = g::obj_player::State;

namespace {

const std::vector<std::string> kOpen = {"...................."};
// A wall in column 10 (x 160 .. 175), rows 0 .. 11.
const std::vector<std::string> kWall(12, "..........#.........");

class Walking : public fw::test::PlayerWorld {};

struct DirectionCase {
  const char* name;
  std::set<int> keys;
  double direction;
};

class Directions : public Walking, public ::testing::WithParamInterface<DirectionCase> {};

// The facing turns on the first held step and the player starts moving on the second, at the
// same speed straight and diagonally.
TEST_P(Directions, TheFirstStepTurnsAndTheSecondMoves) {
  const DirectionCase& c = GetParam();
  startWith(kOpen, 160, 100);
  player->direction = c.direction == 90 ? 270 : 90;  // facing elsewhere to start with
  frame(c.keys);
  EXPECT_EQ(player->direction, c.direction);
  EXPECT_EQ(player->stateName(), "run");
  EXPECT_EQ(player->x, 160);
  EXPECT_EQ(player->y, 100);
  frame(c.keys);
  const double a = c.direction * std::numbers::pi / 180;
  EXPECT_NEAR(player->x, 160 + std::cos(a), 1e-9);
  EXPECT_NEAR(player->y, 100 - std::sin(a), 1e-9);
  EXPECT_NEAR(std::hypot(player->x - 160, player->y - 100), 1, 1e-9);
  frame();
  EXPECT_EQ(player->stateName(), "idle") << "letting go stands it still";
  EXPECT_EQ(player->drawX, std::floor(player->x)) << "on whole pixels when still";
  EXPECT_EQ(player->drawY, std::floor(player->y));
}

INSTANTIATE_TEST_SUITE_P(
    Eight, Directions,
    ::testing::Values(DirectionCase{"Right", {Right}, 0}, DirectionCase{"UpRight", {Up, Right}, 45},
                      DirectionCase{"Up", {Up}, 90}, DirectionCase{"UpLeft", {Up, Left}, 135},
                      DirectionCase{"Left", {Left}, 180}, DirectionCase{"DownLeft", {Down, Left}, 225},
                      DirectionCase{"Down", {Down}, 270}, DirectionCase{"DownRight", {Down, Right}, 315}),
    [](const ::testing::TestParamInfo<DirectionCase>& i) { return std::string(i.param.name); });

TEST_F(Walking, TheDrawnPositionTrailsWhileWalking) {
  startWith(kOpen, 100, 100);
  frames(2, {Right});
  EXPECT_NEAR(player->drawX, 100 + 0.3 * 1, 1e-9) << "0.3 of the way each step";
  frame({Right});
  EXPECT_NEAR(player->drawX, 100.3 + 0.3 * (102 - 100.3), 1e-9);
  EXPECT_EQ(player->drawY, 100);
  g::coreGlobal.Delta_time = 2;
  frame({Right});
  EXPECT_NEAR(player->x, 104, 1e-9) << "movement scales with the frame-time factor";
  EXPECT_NEAR(player->drawX, 100.81 + 0.3 * (104 - 100.81), 1e-9) << "the easing does not";
}

TEST_F(Walking, OppositeKeysCancelOut) {
  startWith(kOpen, 100, 100);
  frames(3, {Left, Right});
  EXPECT_EQ(player->stateName(), "idle");
  EXPECT_EQ(player->x, 100);
}

// The walking sweep stops the player at a wall and lets it slide along it.
TEST_F(Walking, AWallStopsTheWalkAndADiagonalSlidesAlongIt) {
  startWith(kWall, 140, 100);
  frames(40, {Right});
  EXPECT_DOUBLE_EQ(player->x, 156) << "its right edge 159.5, the wall at 160";
  frames(4, {Right, Down});
  EXPECT_DOUBLE_EQ(player->x, 156);
  EXPECT_GT(player->y, 102);
}

TEST_F(Walking, RampsCarryTheWalkUpAndDownTheScreen) {
  startWith(kOpen, 0, 0);
  auto* ramp = rt.create<g::obj_footbridge_ramp_1>(100, 120, "Instances");
  // A point of the band with room to walk one pixel either way.
  player->x = fw::bbox_left(*ramp) + 8.5;
  player->y = fw::bbox_bottom(*ramp) - 12.5;
  ASSERT_EQ(fw::collision_point(player->x + 1, player->y, ramp->id(), true), ramp->id());
  frame({Right});
  const double x0 = player->x, y0 = player->y;
  frame({Right});
  EXPECT_NEAR(player->x - x0, std::sqrt(0.5), 1e-9);
  EXPECT_NEAR(player->y - y0, -std::sqrt(0.5), 1e-9) << "walking right climbs it";
  EXPECT_NEAR(player->vSpeed_ramp, -std::sqrt(0.5), 1e-9);
  frame({Left});
  EXPECT_NEAR(player->y - y0, 0, 1e-9) << "and walking left comes down";
}

// --- rolling ---------------------------------------------------------------------------------

struct RollCase {
  const char* name;
  double factor;  // the frame-time factor: 1 at 60 steps a second, 2 at 30
  double distance;
};

class Rolls : public Walking, public ::testing::WithParamInterface<RollCase> {};

// 26 steps whatever the frame rate, 2 pixels per frame unit, the row's frames spread over the
// roll with the last one held, input ignored.
TEST_P(Rolls, TwentySixStepsAtAnyFrameRate) {
  const RollCase& c = GetParam();
  startWith(kOpen, 20, 100);
  g::coreGlobal.Delta_time = c.factor;
  player->direction = 0;
  frame({Space});
  EXPECT_EQ(player->stateName(), "roll") << "the first roll step runs in the press's step";
  EXPECT_EQ(player->sprite_index, fw::assets().findQuiet(fw::AssetKind::Sprite, "spr_player_roll"));
  int steps = 1;
  int lastFrame = static_cast<int>(player->image_index);
  while (player->is(State::roll) && steps < 40) {
    frame({Up});  // held keys do not steer a roll
    ++steps;
    if (player->is(State::roll)) {
      EXPECT_GE(static_cast<int>(player->image_index), lastFrame);
      lastFrame = static_cast<int>(player->image_index);
    }
  }
  EXPECT_EQ(steps, 26);
  EXPECT_EQ(player->stateName(), "idle");
  EXPECT_NEAR(player->x - 20, c.distance, 1e-9);
  EXPECT_NEAR(player->y, 100, 1e-9);
  EXPECT_EQ(lastFrame, 5) << "the last frame of the right-facing row";
  EXPECT_EQ(player->remainderRollDistance, g::obj_player::kRollBudget);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, Rolls,
                         ::testing::Values(RollCase{"At60", 1, 52}, RollCase{"At30", 2, 104}),
                         [](const ::testing::TestParamInfo<RollCase>& i) { return std::string(i.param.name); });

TEST_F(Walking, ARollAgainstAWallEndsAfterTwentySixStepsWithoutMoving) {
  startWith(kWall, 156, 100);
  player->direction = 0;
  frame({Space});
  int steps = 1;
  while (player->is(State::roll) && steps < 40) {
    frame();
    ++steps;
  }
  EXPECT_EQ(steps, 26);
  EXPECT_DOUBLE_EQ(player->x, 156);
}

// Roll is taken in idle and run only: not while locked, in the shop, using a tool, fishing or
// rolling; the step after a roll ends starts the next.
TEST_F(Walking, RollStartsOnlyFromIdleOrRun) {
  startWith(kOpen, 40, 100);
  for (State s : {State::lock, State::beveragesShop, State::useTools, State::fishing_idle, State::fishing_waiting}) {
    player->toolKey = fw::Value("hoe");  // a swing that lasts
    player->toolLevel = fw::Value("1");
    player->setState(s);
    frame({Space});
    EXPECT_FALSE(player->is(State::roll)) << player->kStateNames[static_cast<int>(s)];
    frame();
  }
  player->setState(State::idle);
  frame({Space});
  ASSERT_TRUE(player->is(State::roll));
  frame();
  frame({Space});
  EXPECT_EQ(player->remainderRollDistance, g::obj_player::kRollBudget - 6) << "the press mid-roll changed nothing";
  while (player->is(State::roll)) frame();
  frame({Space});
  EXPECT_TRUE(player->is(State::roll)) << "no cooldown";
  EXPECT_EQ(player->remainderRollDistance, g::obj_player::kRollBudget - 2);
}

TEST_F(Walking, UsingAToolGoesBackToIdle) {
  startWith(kOpen, 40, 100);
  player->setState(State::useTools);
  frame();
  EXPECT_EQ(player->stateName(), "idle");
}

// --- sprites ---------------------------------------------------------------------------------

TEST(FacingRow, NearestRowAndDiagonalsSideways) {
  const std::pair<double, int> cases[] = {{0, 0},   {44.9, 0}, {45, 0},   {45.1, 1},  {90, 1},   {135, 2},
                                          {180, 2}, {225, 2},  {270, 3},  {315, 0},   {359, 0},  {360, 0},
                                          {-90, 3}, {405, 0},  {314.9, 3}, {-45, 0}};
  for (auto [dir, row] : cases) EXPECT_EQ(g::facingRow(dir), row) << dir;
}

// idle and run: the facing's row, advanced by the sprite's frames per second; the frame shown
// is the one reached at the previous step; a wrap restarts the row and answers true.
TEST_F(Walking, SpritesShowTheFacingsRowAndWrapIt) {
  startWith(kOpen, 100, 100);
  EXPECT_EQ(player->sprite_index, fw::assets().findQuiet(fw::AssetKind::Sprite, "spr_player_idle"));
  frames(2, {Left});
  const int run = fw::assets().findQuiet(fw::AssetKind::Sprite, "spr_player_run");
  EXPECT_EQ(player->sprite_index, run);
  const int length = g::rowLength(run);
  ASSERT_EQ(length, 6);
  for (int i = 0; i < 30; ++i) {
    frame({Left});
    EXPECT_GE(player->image_index, 2 * length);
    EXPECT_LT(player->image_index, 3 * length);
  }
  double local = 0;
  player->direction = 270;
  int wraps = 0;
  for (int i = 0; i < 36; ++i) wraps += g::update_sprite(*player, player->direction, local);
  EXPECT_EQ(wraps, 1) << "10 frames a second: 6 frames in 36 steps";
  EXPECT_GE(player->image_index, 3 * length);
}

// Footsteps and roll sounds pick their sound from the sounds stream: whether a footstep plays
// hangs on the audio device's clock, so drawing from the effects stream made the light motes
// (and anything else on it) differ between two runs of the same script and seed.
TEST_F(Walking, SoundPicksLeaveTheEffectsStreamAlone) {
  fw::randomStreams().reseed(7);
  startWith(kOpen, 40, 8);
  frames(40, {Right});  // footsteps on every step: no voice is playing here
  frames(1, {Right, Space});
  frames(30);
  const double afterWalk = g::rng(g::Stream::Effects).random(1.0);
  fw::randomStreams().reseed(7);
  EXPECT_EQ(afterWalk, g::rng(g::Stream::Effects).random(1.0)) << "a sound pick drew from the effects stream";
}

}  // namespace
