// Room exits: the player's box against the exit's area, opening hours, the delivery run, and
// the size a room file gives a placed exit.
#include "engine/core/log.hpp"
#include "tests/support/travel_world.hpp"
#include "game/core/globals.hpp"

using namespace fw::game;
using ttest::TravelWorld;

class ExitTest : public TravelWorld {
 protected:
  template <typename Exit = obj_roomchage>
  Exit* makeExit(double x, double y, fw::Value target, double tx = 30, double ty = 40) {
    fw::Value values = fw::Value::record();
    values.rec().set("target_room", target);
    values.rec().set("target_x", tx);
    values.rec().set("target_y", ty);
    return rt.get<Exit>(rt.instance_create_layer(x, y, "Instances", Exit::objectIndex(), &values.rec()));
  }
};

TEST_F(ExitTest, SendsAnOverlappingPlayerWithinTheOpeningHours) {
  struct Case {
    double hour;
    bool travels;
  };
  // Open from 08:00 to 18:00, both ends included.
  const Case cases[] = {{7.99, false}, {8, true}, {12.5, true}, {18, true}, {18.01, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hour);
    rt.destroyObject(-1);
    startIn("room_a");
    auto* exit = makeExit(100, 100, fw::Value("room_b"));
    exit->timeSlot_start = 8;
    exit->timeSlot_end = 18;
    auto* player = makePlayer(108, 108);
    player->direction = 180;
    coreGlobal.GameTime = c.hour * 3600;
    coreGlobal.target_room = -1;
    frames(1);
    EXPECT_EQ(rt.exists<obj_transition>(), c.travels);
    if (c.travels) {
      EXPECT_EQ(coreGlobal.target_room, room("room_b"));
      EXPECT_DOUBLE_EQ(coreGlobal.target_x, 30);
      EXPECT_DOUBLE_EQ(coreGlobal.target_y, 40);
      EXPECT_DOUBLE_EQ(coreGlobal.target_direction, 180);
    }
  }
}

TEST_F(ExitTest, AreaAndPlayerBoxIncludeTheirEdges) {
  // Exit area [100, 115]; a player without a sprite covers x - 8 .. x + 7.
  struct Case {
    double px;
    bool travels;
  };
  const Case cases[] = {{92, false}, {93, true}, {123, true}, {124, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.px);
    rt.destroyObject(-1);
    startIn("room_a");
    makeExit(100, 100, fw::Value(room("room_b")));
    makePlayer(c.px, 108);
    frames(1);
    EXPECT_EQ(rt.exists<obj_transition>(), c.travels);
  }
}

TEST_F(ExitTest, OneTripAtATime) {
  startIn("room_a");
  makeExit(100, 100, fw::Value("room_b"));
  makePlayer(108, 108);
  setTarget("room_myroom");
  createTransition();
  frames(1);
  EXPECT_EQ(coreGlobal.target_room, room("room_myroom")) << "a running wipe keeps its target";
}

TEST_F(ExitTest, HouseExitHasNoHoursButWaitsOutTheDeliveryRun) {
  startIn("room_a");
  makeExit<obj_roomchage_myroom>(100, 100, fw::Value("room_b"));
  auto* player = makePlayer(108, 108);
  player->setState(fw::game::obj_player::State::delivery);
  coreGlobal.GameTime = 25.5 * 3600;
  frames(3);
  EXPECT_FALSE(rt.exists<obj_transition>());
  player->setState(fw::game::obj_player::State::idle);
  frames(1);
  EXPECT_TRUE(rt.exists<obj_transition>());
}

TEST_F(ExitTest, AnExitToNowhereSaysSoOnceAndStaysShut) {
  startIn("room_a");
  fw::log::LogCapture log;
  makeExit(100, 100, fw::Value("room_nowhere"));
  makeExit(100, 100, fw::Value(-1));
  makePlayer(108, 108);
  frames(5);
  EXPECT_FALSE(rt.exists<obj_transition>());
  EXPECT_EQ(log.count("room_nowhere"), 1);
  EXPECT_EQ(log.count("no room -1"), 1);
}

TEST_F(ExitTest, APlacedExitTakesItsTiledSize) {
  const char* json = R"({"width": 20, "height": 12, "tilewidth": 16, "tileheight": 16, "layers": [
    {"type": "objectgroup", "name": "Instances", "objects": [
      {"type": "obj_roomchage", "x": 64, "y": 32, "width": 32, "height": 48,
       "properties": [{"name": "target_room", "type": "string", "value": "room_b"}]},
      {"type": "obj_roomchage", "x": 200, "y": 32, "width": 0, "height": 0, "point": true},
      {"type": "obj_roomchage", "x": 10, "y": 10, "width": 32, "height": 32,
       "properties": [{"name": "width", "type": "float", "value": 8}]}]}]})";
  fw::RoomDef def;
  std::string err;
  ASSERT_TRUE(fw::parseTiledRoom(json, "room_exits", def, &err)) << err;
  const int exits = rt.addRoom(def);
  ASSERT_TRUE(rt.start(exits));
  std::vector<obj_roomchage*> placed;
  rt.each<obj_roomchage>([&](obj_roomchage& e) { placed.push_back(&e); });
  ASSERT_EQ(placed.size(), 3u);
  EXPECT_DOUBLE_EQ(placed[0]->width, 32);
  EXPECT_DOUBLE_EQ(placed[0]->height, 48);
  EXPECT_DOUBLE_EQ(placed[1]->width, 16) << "a point keeps the default size";
  EXPECT_DOUBLE_EQ(placed[1]->height, 16);
  EXPECT_DOUBLE_EQ(placed[2]->width, 8) << "a custom property wins";

  // The far corner of the 32 x 48 area still sends the player.
  makePlayer(64 + 31 + 8, 32 + 47 + 8);
  frames(1);
  EXPECT_EQ(coreGlobal.target_room, room("room_b"));
}
