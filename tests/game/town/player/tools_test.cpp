// The tools in hand: the swing's two halves and its stroke at the plant point, and the
// fishing rod's charge and cast (the cast's landing on or off the water decides the wait).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/runtime/assets.hpp"
#include "game/core/fx/obj_animationEffect.hpp"
#include "game/town/player/update_sprite.hpp"
#include "game/ui/ui_globals.hpp"
#include "player_world.hpp"

namespace g = fw::game;
using fw::test::vk::letter;
using State = g::obj_player::State;

namespace {

const std::vector<std::string> kOpen(12, "....................");
constexpr double kStep = 1.0 / 60 + 1e-9;  // one frame unit of charge

struct Stroke {
  char tool;  // h hoe, w can, a axe
  double x, y;
  long frame;
};

class Tools : public fw::test::PlayerWorld {
 protected:
  void SetUp() override {
    PlayerWorld::SetUp();
    g::uiGlobal.itemBar_withGrid = true;
    auto note = [this](char tool) {
      return [this, tool](double x, double y) { strokes.push_back({tool, x, y, rt.frame()}); };
    };
    g::services().soilTools = {note('h'), note('w'), note('a')};
  }
  // The item bar's use: the tool's key and level, then the swing.
  void use(const char* key) {
    player->toolKey = fw::Value(key);
    player->toolLevel = fw::Value("1");
    player->setState(State::useTools);
  }
  std::vector<Stroke> strokes;
};

// Steps of one row of a sheet: its frames a row at its rate (frames per second).
int rowSteps(const char* sheet) {
  const int s = fw::assets().find(fw::AssetKind::Sprite, sheet);
  return static_cast<int>(std::ceil(g::rowLength(s) / (fw::assets().sprite(s)->fps / 60.0)));
}

struct SwingCase {
  const char* name;
  double direction;
  double plantX, plantY;  // the cell in front of (100, 109), at its centre
};

class Swing : public Tools, public ::testing::WithParamInterface<SwingCase> {};

// The stroke comes once, at the plant point, when the first half has played one row; the
// player is idle once the second half has played one row; in between it neither moves, nor
// turns, nor rolls, whatever is held.
TEST_P(Swing, TheStrokeFallsBetweenTheTwoHalvesAtThePlantPoint) {
  const SwingCase& c = GetParam();
  startWith(kOpen, 100, 109);
  player->direction = c.direction;
  frame();  // the plant point follows the facing
  use("hoe");
  EXPECT_EQ(player->sprite_index, fw::assets().find(fw::AssetKind::Sprite, "spr_player_hoe_1_firstHalf"));
  long idleAt = -1;
  const long start = rt.frame();
  for (int i = 0; i < 120 && idleAt < 0; ++i) {
    frame({fw::test::vk::Left, fw::test::vk::Up, fw::test::vk::Space});
    if (player->is(State::useTools) || idleAt >= 0) {
      EXPECT_EQ(player->x, 100);
      EXPECT_EQ(player->y, 109);
      EXPECT_EQ(player->direction, c.direction);
    } else {
      idleAt = rt.frame() - start;
    }
  }
  ASSERT_EQ(strokes.size(), 1u);
  EXPECT_EQ(strokes[0].tool, 'h');
  EXPECT_EQ(strokes[0].x, c.plantX);
  EXPECT_EQ(strokes[0].y, c.plantY);
  const long strokeAt = strokes[0].frame - start;
  const int first = rowSteps("spr_player_hoe_1_firstHalf"), second = rowSteps("spr_player_hoe_1_secondHalf");
  EXPECT_NEAR(strokeAt, first, 1) << "the first half plays one row";
  EXPECT_NEAR(idleAt - strokeAt, second, 1) << "then the second half one row";
  EXPECT_TRUE(player->is(State::idle));
  frame({fw::test::vk::Left, fw::test::vk::Up, fw::test::vk::Space});
  EXPECT_EQ(player->stateName(), "run") << "free again: the held keys walk it";
}

INSTANTIATE_TEST_SUITE_P(ByFacing, Swing,
                         ::testing::Values(SwingCase{"right", 0, 104, 104}, SwingCase{"up", 90, 104, 104},
                                           SwingCase{"left", 180, 88, 104}, SwingCase{"down", 270, 104, 120}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each tool strikes with its own stroke; the can also splashes at the cell, at the player's
// depth, whether or not the soil takes the water.
TEST_F(Tools, EachToolStrikesWithItsOwnStroke) {
  startWith(kOpen, 100, 109);
  player->direction = 270;
  frame();
  for (const char* key : {"hoe", "waterCan", "axe"}) {
    use(key);
    frames(60);
    EXPECT_TRUE(player->is(State::idle)) << key;
  }
  ASSERT_EQ(strokes.size(), 3u);
  EXPECT_EQ(strokes[0].tool, 'h');
  EXPECT_EQ(strokes[1].tool, 'w');
  EXPECT_EQ(strokes[2].tool, 'a');
  // The splash: only the can's, at the cell, at the depth the player had when it poured.
  g::services().soilTools = {};
  use("waterCan");
  frames(rowSteps("spr_player_waterCan_1_firstHalf") + 1);
  auto* splash = rt.first<g::obj_animationEffect>();
  ASSERT_NE(splash, nullptr) << "no soil service at all: the can still splashes";
  EXPECT_EQ(splash->sprite_index, fw::assets().find(fw::AssetKind::Sprite, "spr_player_effect_waterCan"));
  EXPECT_EQ(splash->x, 104);
  EXPECT_EQ(splash->y, 120);
  EXPECT_EQ(splash->depth, player->depth);
}

// A tool without its sheets swings not at all: one line naming the sheet, idle at once, and
// no stroke.
TEST_F(Tools, AToolWithoutSheetsDoesNothing) {
  startWith(kOpen, 100, 109);
  fw::log::LogCapture log;
  use("shovel");
  EXPECT_TRUE(player->is(State::idle));
  EXPECT_EQ(log.count("spr_player_shovel_1_firstHalf"), 1);
  frames(60);
  EXPECT_TRUE(strokes.empty());
}

// --- the rod -----------------------------------------------------------------------------------

class Rod : public Tools {
 protected:
  // The room, its "Waters" layer covering every cell or none.
  void pond(bool water, double direction) {
    fw::RoomDef d = fw::test::testRoom("room_collision", 320, 192);
    d.layers.push_back(fw::test::tileLayer("Collision_1", kOpen));
    d.layers.push_back(fw::test::tileLayer("Waters", std::vector<std::string>(12, water ? "####################" : "....................")));
    rt.addRoom(d);
    ASSERT_TRUE(rt.start(rt.findRoom("room_collision")));
    player = rt.create<g::obj_player>(160, 100, "Instances");
    player->direction = direction;
  }
  // The rod out and charged to c: charging, one held step, then the release.
  void castAt(double c) {
    use("fishingRod");
    ASSERT_TRUE(player->is(State::fishing_charging)) << "the rod goes on to charging in the same step";
    frame({letter('F')});
    player->charge = c;
    frame();
    ASSERT_TRUE(player->is(State::fishing_throwing));
  }
};

// Held Interact sweeps the charge up in 60 frame units and down in the next 60.
TEST_F(Rod, HoldingSweepsTheChargeUpAndDown) {
  pond(true, 0);
  use("fishingRod");
  frames(30, {letter('F')});
  EXPECT_NEAR(player->charge, 0.5, kStep);
  frames(30, {letter('F')});
  EXPECT_NEAR(player->charge, 1, kStep);
  frames(30, {letter('F')});
  EXPECT_NEAR(player->charge, 0.5, kStep);
  frames(30, {letter('F')});
  EXPECT_NEAR(player->charge, 0, kStep);
  EXPECT_TRUE(player->is(State::fishing_charging));
  frames(15, {letter('F')});
  frame();
  EXPECT_TRUE(player->is(State::fishing_throwing));
  EXPECT_NEAR(player->charge, 0.25, kStep) << "the release throws with the charge of that moment";
}

struct CastCase {
  const char* name;
  double direction, charge;
  bool water;
  double dx, dy;   // the float's landing from the drawn position
  double flight;   // frame units
};

class Cast : public Rod, public ::testing::WithParamInterface<CastCase> {};

// The float flies 20 to 35 frame units and lands 10 to 75 pixels out: sideways from the feet,
// up and down from 8 pixels above them. On water the wait begins; on dry ground the cast
// is over at once, the item bar live again.
TEST_P(Cast, TheFloatLandsByChargeAndFacing) {
  const CastCase& c = GetParam();
  pond(c.water, c.direction);
  castAt(c.charge);
  const double drawX = player->drawX, drawY = player->drawY;
  int flown = 0;
  while (player->is(State::fishing_throwing) && flown < 100) {
    frame();
    ++flown;
  }
  EXPECT_NEAR(flown, c.flight, 1);
  EXPECT_NEAR(player->floatX, drawX + c.dx, 1e-9);
  EXPECT_NEAR(player->floatY, drawY + c.dy, 1e-9);
  EXPECT_EQ(player->waters, c.water ? 1 : 0);
  EXPECT_EQ(player->stateName(), c.water ? "fishing_waiting" : "idle");
}

INSTANTIATE_TEST_SUITE_P(
    ByChargeAndFacing, Cast,
    ::testing::Values(CastCase{"right_weak_water", 0, 0, true, 10, 0, 20},
                      CastCase{"right_full_water", 0, 1, true, 75, 0, 35},
                      CastCase{"up_weak_water", 90, 0, true, 0, -18, 20},
                      CastCase{"up_full_dry", 90, 1, false, 0, -83, 35},
                      CastCase{"left_full_water", 180, 1, true, -75, 0, 35},
                      CastCase{"left_weak_dry", 180, 0, false, -10, 0, 20},
                      CastCase{"down_weak_dry", 270, 0, false, 0, 2, 20},
                      CastCase{"down_full_water", 270, 1, true, 0, 67, 35}),
    [](const auto& info) { return std::string(info.param.name); });

// A room without "Waters" has no water; a "Waters" layer that is no tile layer neither, with
// one line saying so.
TEST_F(Rod, WithoutATileLayerOfWaterEveryCastLandsDry) {
  fw::RoomDef d = fw::test::testRoom("room_collision", 320, 192);
  d.layers.push_back(fw::test::tileLayer("Collision_1", kOpen));
  fw::LayerDef objects;
  objects.type = fw::LayerType::Instances;
  objects.name = "Waters";
  d.layers.push_back(objects);
  rt.addRoom(d);
  fw::log::LogCapture log;
  ASSERT_TRUE(rt.start(rt.findRoom("room_collision")));
  player = rt.create<g::obj_player>(160, 100, "Instances");
  EXPECT_EQ(log.count("Waters is no tile layer"), 1);
  player->direction = 0;
  castAt(1);
  frames(40);
  EXPECT_TRUE(player->is(State::idle));
  EXPECT_EQ(player->waters, 0);
}

}  // namespace
