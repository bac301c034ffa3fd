// Room exits: the player's box against the exit's area, opening hours with both ends
// included, the facing the player arrives with, silence while a wipe runs (and the older
// exit that writes over a running wipe), the delivery run, and the size a room file gives
// a placed exit.
#include "engine/core/log.hpp"
#include "game/core/globals.hpp"
#include "tests/support/travel_world.hpp"

using namespace fw::game;
using ttest::TravelWorld;

// Places an exit and a player in a room, runs a few frames and reads the outcome in two places:
// whether an obj_transition exists, and what the target fields of coreGlobal hold. Both matter,
// since an exit can start no wipe and still overwrite the targets. Changes to an exit's hours or
// to the player's facing are made after creation but before the first frame, which is when the
// exit is first expected to act.
class ExitTest : public TravelWorld {
 protected:
  // The target may be a room's name or its index; the tests use both. Exit defaults to the plain
  // exit, and the house and older exits are chosen by naming their class.
  template <typename Exit = obj_roomchage>
  Exit* makeExit(double x, double y, fw::Value target, double tx = 30, double ty = 40) {
    fw::Value values = fw::Value::record();
    values.rec().set("target_room", target);
    values.rec().set("target_x", tx);
    values.rec().set("target_y", ty);
    return rt.get<Exit>(rt.instance_create_layer(x, y, "Instances", Exit::objectIndex(), &values.rec()));
  }
};

// Hours may be fractional and correspond to GameTime by a factor of 3600: 8.5 is 30600, so 30599
// is shut and 30600 is open. At the closing end 19 is 68400, still open, and one second later is
// shut.
struct HoursCase {
  double start, end;  // the exit's hours
  double time;        // GameTime, game seconds
  bool travels;
};

class ExitHours : public ExitTest, public ::testing::WithParamInterface<HoursCase> {};

TEST_P(ExitHours, OpensInsideItsWindowWithBothEndsIncluded) {
  const HoursCase c = GetParam();
  startIn("room_a");
  auto* exit = makeExit(100, 100, fw::Value("room_b"));
  exit->timeSlot_start = c.start;
  exit->timeSlot_end = c.end;
  makePlayer(108, 108);
  coreGlobal.GameTime = c.time;
  // Marks the target as unwritten, so that a shut exit can be caught writing to it even when no
  // wipe starts.
  coreGlobal.target_room = -1;
  frames(2);
  EXPECT_EQ(rt.exists<obj_transition>(), c.travels);
  EXPECT_EQ(coreGlobal.target_room, c.travels ? room("room_b") : -1) << "a shut exit writes nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Window, ExitHours,
    ::testing::Values(HoursCase{6, 19, 21599, false}, HoursCase{6, 19, 21600, true},
                      HoursCase{6, 19, 68400, true},  // 19:00:00
                      HoursCase{6, 19, 68401, false},  // 19:00:01
                      HoursCase{0, 22, 79200, true},   // 22:00:00
                      HoursCase{0, 22, 79201, false},  // 22:00:01
                      HoursCase{0, 26, 93600, true},   // the default window never closes
                      HoursCase{8.5, 18, 30599, false}, HoursCase{8.5, 18, 30600, true}));

TEST_F(ExitTest, ThePlayerArrivesFacingTheWayItWalkedIn) {
  // 45 is among the facings to show that the direction is handed on as it is, not rounded to one
  // of the four main ways.
  for (double facing : {0.0, 90.0, 180.0, 270.0, 45.0}) {
    SCOPED_TRACE(facing);
    // Each pass starts over; a wipe left by the previous facing would satisfy the check below
    // without this exit having done anything.
    rt.destroyObject(-1);
    startIn("room_a");
    makeExit(100, 100, fw::Value("room_b"), 12, 34);
    makePlayer(108, 108)->direction = facing;
    frames(1);
    ASSERT_TRUE(rt.exists<obj_transition>());
    EXPECT_EQ(coreGlobal.target_room, room("room_b"));
    EXPECT_DOUBLE_EQ(coreGlobal.target_x, 12);
    EXPECT_DOUBLE_EQ(coreGlobal.target_y, 34);
    EXPECT_DOUBLE_EQ(coreGlobal.target_direction, facing);
  }
}

TEST_F(ExitTest, AreaAndPlayerBoxIncludeTheirEdges) {
  // Exit area [100, 115]; a player without a sprite covers x - 8 .. x + 7.
  struct Case {
    double px;
    bool travels;
  };
  // At 92 the player's box ends at 99, one pixel short of the exit, and at 93 it ends at 100 and
  // touches. On the other side 123 starts the box at 115, the last pixel inside, and 124 starts it
  // at 116.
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

// Under a running wipe the plain and the house exits leave its targets alone; the older
// exit writes its own over them (which is why no room places it) yet makes no second wipe.
TEST_F(ExitTest, ARunningWipeKeepsItsTargetsExceptUnderTheOlderExit) {
  struct Case {
    int object;
    bool rewrites;
  };
  const Case cases[] = {{obj_roomchage::objectIndex(), false},
                        {obj_roomchage_myroom::objectIndex(), false},
                        {obj_roomchage_old::objectIndex(), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::objects().get(c.object)->name);
    rt.destroyObject(-1);
    startIn("room_a");
    fw::Value values = fw::Value::record();
    values.rec().set("target_room", "room_b");
    rt.instance_create_layer(100, 100, "Instances", c.object, &values.rec());
    makePlayer(108, 108)->direction = 0;
    // The wipe's targets differ from the exit's in both room and direction, 90 against the
    // player's 0, so an overwrite shows in either field. They are set before the first frame, so
    // the exit meets the wipe already running.
    setTarget("room_myroom", 1, 2, 90);
    createTransition();
    frames(3);
    EXPECT_EQ(rt.count<obj_transition>(), 1);
    EXPECT_EQ(coreGlobal.target_room, c.rewrites ? room("room_b") : room("room_myroom"));
    EXPECT_DOUBLE_EQ(coreGlobal.target_direction, c.rewrites ? 0 : 90);
  }
}

// Midnight is 24 x 3600 = 86400. That second itself still travels and the next one does not, so
// the end is included here as it is for the plain exit.
TEST_F(ExitTest, TheOlderExitShutsAtMidnightByDefault) {
  for (double t : {86400.0, 86401.0}) {
    SCOPED_TRACE(t);
    rt.destroyObject(-1);
    startIn("room_a");
    makeExit<obj_roomchage_old>(100, 100, fw::Value("room_b"));
    makePlayer(108, 108);
    coreGlobal.GameTime = t;
    frames(1);
    EXPECT_EQ(rt.exists<obj_transition>(), t == 86400);
  }
}

TEST_F(ExitTest, HouseExitHasNoHoursButWaitsOutTheDeliveryRun) {
  startIn("room_a");
  makeExit<obj_roomchage_myroom>(100, 100, fw::Value("room_b"));
  auto* player = makePlayer(108, 108);
  player->setState(fw::game::obj_player::State::delivery);
  // 91800, or 01:30 after midnight, is later than the older exit's default closing time. The
  // player stands on the exit throughout, so the change of state alone releases it on the next
  // frame.
  coreGlobal.GameTime = 25.5 * 3600;
  frames(3);
  EXPECT_FALSE(rt.exists<obj_transition>());
  EXPECT_EQ(coreGlobal.target_room, -1);
  player->setState(fw::game::obj_player::State::idle);
  frames(1);
  EXPECT_TRUE(rt.exists<obj_transition>());
}

TEST_F(ExitTest, AnExitToNowhereSaysSoOnceAndStaysShut) {
  startIn("room_a");
  // Capturing starts before the exits are created, so a message is counted whether it comes at
  // creation or at first touch.
  fw::log::LogCapture log;
  makeExit(100, 100, fw::Value("room_nowhere"));
  makeExit(100, 100, fw::Value(-1));
  makeExit<obj_roomchage_myroom>(100, 100, fw::Value(99.0));
  makePlayer(108, 108);
  // The player overlaps all three exits for five frames, so a message repeated per frame would be
  // counted five times. The three bad targets are an unknown name, a negative index and an index
  // with no room.
  frames(5);
  EXPECT_FALSE(rt.exists<obj_transition>());
  EXPECT_EQ(log.count("room_nowhere"), 1);
  EXPECT_EQ(log.count("no room -1"), 1);
  EXPECT_EQ(log.count("no room 99"), 1);
}

TEST_F(ExitTest, APlacedExitTakesItsTiledSize) {
  // Three placements: a rectangle with a size, a point whose size of 0 must not become the exit's
  // size, and a rectangle 32 wide whose own width property says 8. Below, placed is indexed in
  // this order.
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
  // The player's box starts at 103 - 8 = 95 and 87 - 8 = 79, the last column and row of the first
  // exit, so they share a single pixel. With the default size of 16 the exit would end at 79
  // across and 47 down and miss the player.
  frames(1);
  EXPECT_EQ(coreGlobal.target_room, room("room_b"));
}
