// The neighbourhood's footbridge as the room file lays it out: its two collision layers, its
// ramps and its layer triggers, walked over by the real player with held keys. From either
// bank, at every height of the path that leads onto it, the walk climbs the steps, crosses
// the stream on the bridge's layer and comes down on the far bank on the ground's layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "game/town/collision/collision_layers.hpp"
#include "game/town/collision/par_ramp.hpp"
#include "player_world.hpp"

namespace g = fw::game;
using fw::test::vk::Left;
using fw::test::vk::Right;

namespace {

// The stream under the bridge: columns 21 .. 24 of the room.
constexpr double kStreamLeft = 336, kStreamRight = 400;

class Footbridge : public fw::test::PlayerWorld {
 protected:
  // The room with its tile layers and only the instances that make the bridge (ramps and
  // layer triggers): the townsfolk, signs and controllers have no part in the crossing.
  void SetUp() override {
    PlayerWorld::SetUp();
    const char* src = std::getenv("FW_SOURCE_DIR");
    std::ifstream in(std::string(src ? src : ".") + "/rooms/room_neighborhood.json");
    std::stringstream text;
    text << in.rdbuf();
    fw::RoomDef def;
    std::string err;
    ASSERT_TRUE(fw::parseTiledRoom(text.str(), "room_neighborhood", def, &err)) << err;
    std::vector<fw::PlacedInstance> kept;
    for (const fw::PlacedInstance& p : def.instances)
      if (p.object.find("footbridge") != std::string::npos) kept.push_back(p);
    ASSERT_EQ(kept.size(), 4u) << "two ramps and two triggers";
    def.instances = kept;
    rt.addRoom(def);
    ASSERT_TRUE(rt.start(rt.findRoom("room_neighborhood")));
  }
};

struct Crossing {
  double startX, startY;
  int key;  // the way walked
};

class Crossings : public Footbridge, public ::testing::WithParamInterface<Crossing> {};

TEST_P(Crossings, EveryHeightOfThePathCrossesOnTheBridgesLayer) {
  const Crossing c = GetParam();
  player = rt.create<g::obj_player>(c.startX, c.startY, "Instances");
  ASSERT_NE(player, nullptr);
  frame();
  const bool east = c.key == Right;
  const double far = east ? 440 : 290;
  bool overStream = false, alwaysBridgeOverStream = true;
  double lowest = c.startY;
  for (int i = 0; i < 400 && (east ? player->x < far : player->x > far); ++i) {
    frame({c.key});
    if (player->x - 3.5 < kStreamRight && player->x + 3.5 > kStreamLeft) {
      overStream = true;
      alwaysBridgeOverStream = alwaysBridgeOverStream && player->layer_index == 2;
    }
    lowest = std::min<double>(lowest, player->y);
  }
  EXPECT_TRUE(overStream);
  EXPECT_TRUE(alwaysBridgeOverStream) << "over the water the walk is on layer 2";
  EXPECT_TRUE(east ? player->x >= far : player->x <= far)
      << "stuck at (" << player->x << ", " << player->y << ") on layer " << player->layer_index;
  EXPECT_EQ(player->layer_index, 1) << "off the bridge the ground's layer holds again";
  // The steps' slope holds feet in a band 16 pixels high: from the lower part of the path
  // they lift the walk a whole row and set it down again as far on the far bank; from its
  // top the walk meets them half way and goes on along the bridge's upper edge.
  if (c.startY >= 84 && c.startY <= 92) {
    EXPECT_LT(lowest, c.startY - 12) << "the steps carry the walk up the screen";
    EXPECT_NEAR(player->y, c.startY, 1.5) << "and down again by as much on the far bank";
  }
  EXPECT_GE(player->y, 63);
  EXPECT_LE(player->y, 95.5);
}

// The path onto the bridge is rows 4 and 5 (feet from y 71 to 95) on both banks.
INSTANTIATE_TEST_SUITE_P(
    BothBanks, Crossings,
    ::testing::Values(Crossing{290, 71, Right}, Crossing{290, 76, Right}, Crossing{290, 80, Right},
                      Crossing{290, 84, Right}, Crossing{290, 88, Right}, Crossing{290, 92, Right},
                      Crossing{290, 95, Right}, Crossing{440, 71, Left}, Crossing{440, 76, Left},
                      Crossing{440, 80, Left}, Crossing{440, 84, Left}, Crossing{440, 88, Left},
                      Crossing{440, 92, Left}, Crossing{440, 95, Left}));

// Standing on the bridge, the walk turns round and goes back the way it came.
TEST_F(Footbridge, TurningBackOnTheBridgeLeavesByTheSameSteps) {
  player = rt.create<g::obj_player>(290, 88, "Instances");
  frame();
  for (int i = 0; i < 400 && player->x < 368; ++i) frame({Right});
  ASSERT_GE(player->x, 368);
  EXPECT_EQ(player->layer_index, 2);
  for (int i = 0; i < 400 && player->x > 290; ++i) frame({Left});
  EXPECT_LE(player->x, 290) << "stuck at (" << player->x << ", " << player->y << ")";
  EXPECT_EQ(player->layer_index, 1);
  EXPECT_NEAR(player->y, 88, 1.5);
}

}  // namespace
