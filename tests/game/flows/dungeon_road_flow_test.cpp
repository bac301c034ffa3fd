// The night's road as a player walks it, headless: the view follows the night player out of
// the start room; the room below, woken on entry, shuts its gates and holds the player until
// its one enemy is shot; a death, or the exit, brings the player home to (144, 120) the next
// morning, able to walk; a night whose room prefab file gives nothing to build ends at home
// with a message; a floor whose boss the game cannot make still has its way out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/game/flows/flow_fixture.hpp"

namespace {

namespace fs = std::filesystem;

// On seed 11 the start room's south hallway leads into a furnished open plan with one
// scapegoat by the cubicle rows.
//  - down the hallway and into that room (it shuts behind the player);
//  - back up against the shut gate;
//  - stronger boba, a few steps in, and eight shots right at the goat by the cubicles: cleared;
//  - back up through the opened gate into the hallway;
//  - twenty-five developer hits to die, and Interact on the game-over prompt;
//  - at home, a walk to the left; then 26:00 again, and a walk down in the second night.
std::string nightRoad() {
  std::string s = std::string(flows::kToTheNight) +
                  "+60 key down s\n+260 key up s\n"
                  "+30 key down w\n+100 key up w\n"
                  "+1 set attributePromotion {\"damage\": 20}\n+1 key down s\n+80 key up s\n+1 mouse move 790 395\n";
  for (int i = 0; i < 8; ++i) s += "+25 mouse click left\n";
  s += "+60 key down w\n+120 key up w\n+10 set Shortcut true\n";
  for (int i = 0; i < 25; ++i) s += "+4 key press enter\n";
  s += "+90 key press f\nawait room room_myroom\n+90 key down a\n+40 key up a\n"
       "+30 set GameTime 93600\nawait room room_Dungeon\n+60 key down s\n+120 key up s\n";
  return s;
}

// A data folder beside the run: the game's assets, rooms and data as they are, but the room
// prefab file, which `prefabs` writes.
fs::path dataWithPrefabs(const fs::path& root, const std::string& prefabs) {
  const fs::path out = flows::dataFolderWithout(root, "DungeonRoomData.json");
  std::ofstream(out / "data" / "DungeonRoomData.json") << prefabs;
  return out;
}

fw::Value shippedPrefabs() {
  return fw::files::parseJson(flows::slurp(flows::sourceDir() / "data" / "DungeonRoomData.json"), "prefabs");
}

// The one instance of an object in a dump (undefined when there is none or more than one).
fw::Value one(const fw::Value& dump, const std::string& object) {
  const auto list = flows::instancesOf(dump, object);
  return list.size() == 1 ? list[0] : fw::Value();
}

double num(const fw::Value& v, const char* key) { return v.get(key).real(); }

}  // namespace

class NightRoad : public flows::SharedRun<NightRoad> {
 protected:
  static void SetUpTestSuite() {
    std::vector<long> frames;
    for (long f = 100; f <= 2000; f += 5) frames.push_back(f);
    startRun("night_road", nightRoad(), 2000, frames);
  }
  // The dumps of one room, in frame order, from `from` on; a night ends at the first dump
  // elsewhere.
  static std::vector<fw::Value> stretch(const std::string& room, long from = 0) {
    std::vector<fw::Value> out;
    for (long f : frames_) {
      if (f < from) continue;
      fw::Value d = dump(f);
      if (d.get("room").str() != room) {
        if (!out.empty()) break;
        continue;
      }
      out.push_back(std::move(d));
    }
    return out;
  }
  static long frameOf(const fw::Value& d) { return static_cast<long>(num(d, "frame")); }
};

// Both nights (the first entered from the opening, the second from the bedroom, where the
// town player's room start hands the anchor to itself): the anchor stands on the night
// player, and the view, once the player has stood still a moment, is centred on it, far from
// the start room's view.
TEST_F(NightRoad, TheViewFollowsTheNightPlayerForTheWholeRun) {
  long from = 0;
  for (int night = 0; night < 2; ++night) {
    const std::vector<fw::Value> run = stretch("room_Dungeon", from);
    ASSERT_GT(run.size(), 40u) << "night " << night;
    from = frameOf(run.back()) + 1;
    std::optional<double> firstViewY;
    double farthest = 0;
    int centred = 0;
    fw::Value before;
    for (const fw::Value& d : run) {
      const fw::Value player = one(d, "obj_player_dungeonGame"), anchor = one(d, "obj_cameraFollow_player");
      if (player.isUndefined()) continue;  // gone into the game-over screen
      ASSERT_FALSE(anchor.isUndefined()) << "frame " << frameOf(d);
      EXPECT_EQ(num(anchor, "x"), num(player, "x")) << "frame " << frameOf(d);
      EXPECT_EQ(num(anchor, "y"), num(player, "y") - 8) << "frame " << frameOf(d);
      const fw::Value g = d.get("globals");
      if (!firstViewY) firstViewY = num(g, "_cam_Y");
      farthest = std::max(farthest, std::abs(num(g, "_cam_Y") - *firstViewY));
      // Standing still since the last dump (five frames): the easing has closed in.
      if (!before.isUndefined() && num(player, "y") == num(one(before, "obj_player_dungeonGame"), "y") &&
          player.get("state").str() == "idle") {
        EXPECT_NEAR(num(g, "_cam_X") + num(g, "_cam_W") / 2, num(anchor, "x"), 1.5) << "frame " << frameOf(d);
        EXPECT_NEAR(num(g, "_cam_Y") + num(g, "_cam_H") / 2, num(anchor, "y"), 1.5) << "frame " << frameOf(d);
        ++centred;
      }
      before = d;
    }
    EXPECT_GT(farthest, 100) << "night " << night << ": the view left the start room with the player";
    EXPECT_GT(centred, 5) << "night " << night;
  }
}

// Walking back up out of the woken room: held at the shut gate's edge for as long as the
// scapegoat lives; once it is shot the room counts as cleared and the same walk leaves.
TEST_F(NightRoad, AShutGateHoldsThePlayerUntilItsRoomIsCleared) {
  const std::vector<fw::Value> run = stretch("room_Dungeon");
  ASSERT_FALSE(run.empty());
  // The gate of the room below: in the player's column, between its start and where it went.
  const double startY = num(one(run.front(), "obj_player_dungeonGame"), "y");
  std::optional<double> gateY;
  for (const fw::Value& gt : flows::instancesOf(run.front(), "obj_gate"))
    if (num(gt, "y") > startY + 100 && num(gt, "y") < startY + 250 &&
        std::abs(num(gt, "x") + 24 - num(one(run.front(), "obj_player_dungeonGame"), "x")) < 24)
      gateY = std::min(gateY.value_or(1e9), num(gt, "y"));
  ASSERT_TRUE(gateY) << "seed 11's floor: a hallway south of the start room";
  int heldRunning = 0;
  bool inside = false, cleared = false, leftAfterClearing = false;
  for (const fw::Value& d : run) {
    const fw::Value player = one(d, "obj_player_dungeonGame");
    if (player.isUndefined()) break;
    const double y = num(player, "y");
    if (num(d.get("globals"), "clearRooms") >= 1) {
      cleared = true;
      if (y < *gateY) leftAfterClearing = true;
      continue;
    }
    // Once the feet are wholly past the gate, into the room, they never go back over its
    // bottom edge.
    // The goat's knock-back leaves the feet between pixels; collisions meet on whole ones.
    const double feet = std::round(y) - 7;
    if (feet >= *gateY + 16) inside = true;
    if (inside) {
      EXPECT_GE(feet, *gateY + 16) << "frame " << frameOf(d);
      if (player.get("state").str() == "run" && feet == *gateY + 16) ++heldRunning;
    }
  }
  EXPECT_GT(heldRunning, 10) << "walking up against the shut gate";
  EXPECT_TRUE(cleared) << "the goat shot";
  EXPECT_TRUE(leftAfterClearing) << "the opened gate lets the player back into the hallway";
}

// After the death: the next morning in the player's room, at (144, 120), idle once the wipe
// is over, the camera's anchor on the player, and a walk to the left moves it.
TEST_F(NightRoad, AfterADeathThePlayerWakesAtHomeAndWalks) {
  const std::vector<fw::Value> home = stretch("room_myroom");
  ASSERT_FALSE(home.empty());
  auto settled = std::find_if(home.begin(), home.end(), [](const fw::Value& d) { return flows::instancesOf(d, "obj_transition").empty(); });
  ASSERT_NE(settled, home.end());
  const fw::Value player = one(*settled, "obj_player");
  ASSERT_FALSE(player.isUndefined()) << "one town player";
  EXPECT_EQ(num(player, "x"), 144);
  EXPECT_EQ(num(player, "y"), 120);
  EXPECT_EQ(player.get("state").str(), "idle");
  const fw::Value anchor = one(*settled, "obj_cameraFollow_player");
  ASSERT_FALSE(anchor.isUndefined());
  EXPECT_EQ(num(anchor, "y"), 112);
  const fw::Value g = settled->get("globals");
  EXPECT_EQ(num(g, "GameDays"), 4);
  EXPECT_GE(num(g, "GameTime"), 21600);
  EXPECT_LT(num(g, "GameTime"), 22000) << "the morning";
  EXPECT_TRUE(g.get("timeFlow").truthy());
  double leftmost = 144;
  for (const fw::Value& d : home)
    if (const fw::Value p = one(d, "obj_player"); !p.isUndefined()) leftmost = std::min(leftmost, num(p, "x"));
  EXPECT_LT(leftmost, 124) << "it walks";
}

// Out through the exit: a start room with the exit three cells east of the player's start.
TEST(DungeonRoadFlow, AfterTheExitThePlayerWakesAtHomeAndWalks) {
  flows::GameRun run("road_exit");
  fw::Value doc = shippedPrefabs();
  const fw::Value grid = doc.get("start").get("start_lobby");  // shares the document's arrays
  long px = -1, py = -1;
  for (std::size_t x = 0; x < grid.arr().size(); ++x)
    for (std::size_t y = 0; y < grid.arr()[x].arr().size(); ++y)
      if (const fw::Value& c = grid.arr()[x].arr()[y].arr().at(6); c.isString() && c.str() == "obj_playerCreater")
        px = static_cast<long>(x), py = static_cast<long>(y);
  ASSERT_GE(px, 0);
  grid.arr().at(static_cast<std::size_t>(px + 3)).arr().at(static_cast<std::size_t>(py - 1)).arr()[6] = fw::Value("obj_export");
  const fs::path data = dataWithPrefabs(run.dir(), fw::files::toJson(doc));
  // Walk into the lift, Interact; Interact again until the summary's button takes it.
  std::string script = std::string(flows::kToTheNight) + "+60 key down d\n+60 key up d\n+5 key press f\n";
  for (int i = 0; i < 12; ++i) script += "+30 key press f\n";
  script += "await room room_myroom\n+90 key down a\n+40 key up a\n";
  std::vector<long> frames;
  for (long f = 100; f <= 800; f += 5) frames.push_back(f);
  ASSERT_EQ(run.run(script, 800, frames, {"--data " + data.string()}), 0);
  bool summary = false;
  std::optional<fw::Value> settled;
  double leftmost = 1e9;
  for (long f : frames) {
    const fw::Value d = run.dump(f);
    if (!flows::instancesOf(d, "obj_summary_dungeon").empty()) summary = true;
    if (d.get("room").str() != "room_myroom") continue;
    if (!settled && flows::instancesOf(d, "obj_transition").empty()) settled = d;
    if (const fw::Value p = one(d, "obj_player"); !p.isUndefined()) leftmost = std::min(leftmost, num(p, "x"));
  }
  EXPECT_TRUE(summary) << "through the lift and its summary";
  ASSERT_TRUE(settled) << "home";
  const fw::Value player = one(*settled, "obj_player");
  ASSERT_FALSE(player.isUndefined());
  EXPECT_EQ(num(player, "x"), 144);
  EXPECT_EQ(num(player, "y"), 120);
  EXPECT_EQ(player.get("state").str(), "idle");
  EXPECT_EQ(num(settled->get("globals"), "GameDays"), 4);
  EXPECT_LT(leftmost, 124) << "it walks";
}

// Prefab files the game cannot build a night from, one shape each: the night ends at once,
// home the next morning with the message up; once it is closed the clock runs and the
// player walks.
struct BadPrefabs {
  const char* name;
  std::function<std::string()> file;
};

class UnreadableNight : public ::testing::TestWithParam<BadPrefabs> {};

TEST_P(UnreadableNight, EndsAtHomeWithAMessage) {
  flows::GameRun run(std::string("road_unreadable_") + GetParam().name);
  const fs::path data = dataWithPrefabs(run.dir(), GetParam().file());
  // The message is up about 60 frames after the wipe home; Interact closes it.
  const std::string script = std::string(flows::kToTheNight) + "+200 key press f\n+100 key down a\n+30 key up a\n";
  std::vector<long> frames;
  for (long f = 100; f <= 600; f += 10) frames.push_back(f);
  ASSERT_EQ(run.run(script, 600, frames, {"--data " + data.string()}), 0);
  std::optional<long> home, message, closed;
  double leftmost = 1e9, lastTime = 0, closedTime = 0;
  for (long f : frames) {
    const fw::Value d = run.dump(f);
    if (d.get("room").str() == "room_Dungeon") {
      EXPECT_TRUE(flows::instancesOf(d, "obj_player_dungeonGame").empty());
      continue;
    }
    if (d.get("room").str() != "room_myroom") continue;
    if (!home) home = f;
    const bool up = !flows::instancesOf(d, "obj_popupNotification").empty();
    if (up && !message) message = f;
    if (!up && message && !closed) {
      closed = f;
      closedTime = num(d.get("globals"), "GameTime");
    }
    lastTime = num(d.get("globals"), "GameTime");
    if (const fw::Value p = one(d, "obj_player"); !p.isUndefined()) {
      if (!closed) {
        EXPECT_EQ(num(p, "x"), 144) << "frame " << f;
        EXPECT_EQ(num(p, "y"), 120) << "frame " << f;
      }
      leftmost = std::min(leftmost, num(p, "x"));
    }
    EXPECT_EQ(num(d.get("globals"), "GameDays"), 4) << "the day ended once";
  }
  ASSERT_TRUE(home) << "the night ended";
  ASSERT_TRUE(message) << "the message says why";
  ASSERT_TRUE(closed);
  EXPECT_GT(lastTime, closedTime + 100) << "the clock runs again after the message";
  EXPECT_LT(leftmost, 130) << "the player walks";
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, UnreadableNight,
    ::testing::Values(BadPrefabs{"NotJson", [] { return std::string("{\"start\": {\"start_lobby\": [[["); }},
                      BadPrefabs{"TopLevelArray", [] { return std::string("[{\"start\": {}}]"); }},
                      BadPrefabs{"NoStartType",
                                 [] {
                                   fw::Value doc = shippedPrefabs();
                                   doc.rec().remove("start");
                                   return fw::files::toJson(doc);
                                 }},
                      BadPrefabs{"CellsOfFiveValues",
                                 [] {
                                   fw::Value doc = shippedPrefabs();
                                   for (auto& [type, pool] : doc.rec()) {
                                     if (type == "Date" || !pool.isRecord()) continue;
                                     for (auto& [name, grid] : pool.rec())
                                       if (grid.isArray())
                                         for (fw::Value& column : grid.arr())
                                           for (fw::Value& cell : column.arr()) cell.arr().resize(5);
                                   }
                                   return fw::files::toJson(doc);
                                 }}),
    [](const ::testing::TestParamInfo<BadPrefabs>& i) { return std::string(i.param.name); });

// With the boss flag set, every floor of seeds 1 to 8 has its way out: a boss the game makes
// (the stamp, whose defeat leaves the exit) or an exit; the gunner's floors, whose boss is
// not made yet, have the exit and no boss.
TEST(DungeonRoadFlow, EveryBossFloorHasAWayOut) {
  int exitsInsteadOfABoss = 0;
  for (int seed = 1; seed <= 8; ++seed) {
    flows::GameRun run("road_boss_" + std::to_string(seed));
    const std::string script = "10 key press right\n12 key press f\nawait room room_opening\n+1 set GameDays 3\n"
                               "+1 set hasBoss 1\n+1 set GameTime 93600\nawait room room_Dungeon\n";
    ASSERT_EQ(run.run(script, 300, {300}, {"--seed " + std::to_string(seed)}), 0);
    const fw::Value d = run.dump(300);
    ASSERT_EQ(d.get("room").str(), "room_Dungeon") << "seed " << seed;
    const std::size_t bosses = flows::instancesOf(d, "obj_boss_stamp").size();
    const std::size_t exits = flows::instancesOf(d, "obj_export").size();
    EXPECT_EQ(bosses + exits, 1u) << "seed " << seed << ": one boss, or one exit in its place";
    if (exits == 1) ++exitsInsteadOfABoss;
  }
  EXPECT_GT(exitsInsteadOfABoss, 0) << "some seeds draw the boss not made yet";
}
