// The town's rooms carry the values that wire the town together, in each room's creation
// order: where every exit leads, when it is open, which node each sign and person opens,
// which colour each lamp glows and which tree is which. Each placed instance that carries
// values reads as one line; a room's lines must be exactly the table's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/files/paths.hpp"
#include "game/core/lighting/obj_lighting.hpp"
#include "game/dungeon/world/generator/floor_build.hpp"
#include "room_art.hpp"

namespace fw::content {
namespace {

std::string number(double v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s;
}

// One placed instance's values as a line: "exit room_b 30 40 hours 0-22", "node intro_1",
// "light 255", "tree 0", "chair 2 3" (a chair's type and dir), "passable", "interactive",
// joined by ", ". Values at their
// defaults (an exit to (0, 0), hours 0 to 26) read as absent.
std::string describe(const Record& v) {
  std::vector<std::string> parts;
  if (const Value* t = v.find("target_room")) {
    std::string e = "exit " + (t->isString() ? t->str() : number(t->real()));
    const double x = v.get("target_x").isNumber() ? v.get("target_x").real() : 0;
    const double y = v.get("target_y").isNumber() ? v.get("target_y").real() : 0;
    if (x != 0 || y != 0) e += " " + number(x) + " " + number(y);
    const double a = v.has("timeSlot_start") ? v.get("timeSlot_start").real() : 0;
    const double b = v.has("timeSlot_end") ? v.get("timeSlot_end").real() : 26;
    if (a != 0 || b != 26) e += " hours " + number(a) + "-" + number(b);
    if (v.has("key")) e += " cutscene " + v.get("key").str() + "/" + v.get("index").str();
    parts.push_back(e);
  }
  if (v.has("StartNode")) parts.push_back("node " + v.get("StartNode").str());
  if (v.has("InteractiveEvent") && v.get("InteractiveEvent").truthy()) parts.push_back("interactive");
  if (v.has("Collider") && !v.get("Collider").truthy()) parts.push_back("passable");
  if (v.has("light_color")) parts.push_back("light " + number(v.get("light_color").real()));
  if (v.has("ID")) parts.push_back("tree " + number(v.get("ID").real()));
  if (v.has("type") && v.has("dir"))
    parts.push_back("chair " + number(v.get("type").real()) + " " + number(v.get("dir").real()));
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : ", ") + p;
  return out;
}

struct Wiring {
  const char* room;
  std::vector<std::string> lines;
};

std::vector<std::string> repeat(const std::string& line, int n) { return std::vector<std::string>(n, line); }
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<Wiring> tables() {
  const std::string shop = " hours 0-22";
  return {
      {"room_myroom", {"exit room_livingroom_2F 244 52"}},
      {"room_livingroom_2F", {"exit room_livingroom_1F 24 160", "exit room_myroom 158 150"}},
      {"room_livingroom_1F", {"exit room_livingroom_2F 300 158", "exit room_neighborhood 558 445"}},
      {"room_neighborhood",
       std::vector<std::string>{"exit room_livingroom_1F 244 168", "exit room_businessRegion 16 336",
                                "exit room_businessRegion 16 624"} +
           repeat("node introduction_14", 3) +
           std::vector<std::string>{"node introduction_9", "node introduction_13", "node introduction_12",
                                    "light 255", "light 16776960", "exit room_beveragesShop_cutScenes 8 120",
                                    "exit room_beveragesShop_0_cutScenes 312 80", "tree 0", "tree 1",
                                    "exit room_beveragesShop_0_layout -1 -1",
                                    "exit room_beveragesShop_0_preparation 252 176", "exit room_lakeside 160 16",
                                    "exit room_cakeShop 56 236" + shop, "exit room_gameCenter 171 264",
                                    "exit room_beveragesShop_0_cutScenes cutscene bartending_free/0",
                                    "exit room_beveragesShop_0_cutScenes cutscene bartending_free/1"}},
      {"room_businessRegion",
       std::vector<std::string>{"exit room_neighborhood 632 312",
                                "exit room_beveragesShop_preparation 252 176 hours 6-19"} +
           std::vector<std::string>{"node introduction_1", "node introduction_2", "node introduction_3",
                                    "node introduction_4", "node introduction_5", "node introduction_6",
                                    "node introduction_7", "node introduction_8"} +
           repeat("node introduction_14", 3) + repeat("passable", 4) +
           std::vector<std::string>{"exit room_neighborhood 632 520", "exit room_beveragesShop_0_preparation 252 176",
                                    "exit room_bunShop 271 153" + shop, "exit room_postOffice 243 168" + shop,
                                    "exit room_friedSkewersShop 57 154" + shop, "exit room_noodlesShop 114 164" + shop}},
      {"room_lakeside", {"exit room_resort 160 16", "exit room_neighborhood 252 608"}},
      {"room_resort", {"exit room_lakeside 160 168", "node introduction_14"}},
      {"room_bunShop", {"exit room_businessRegion 392 436"}},
      {"room_postOffice", {"exit room_businessRegion 195 437", "node postOffice_clerk"}},
      {"room_friedSkewersShop", {"exit room_businessRegion 693 298"}},
      {"room_noodlesShop", {"exit room_businessRegion 536 298"}},
      {"room_cakeShop", {"exit room_neighborhood 171 512"}},
      {"room_gameCenter", {"exit room_neighborhood 511 153"}},
      {"room_trainstation", {"exit room_busstation_cutScenes 8 120"}},
      {"room_busstation", {"exit room_trainstation 312 80"}},
      {"room_beveragesShop_0_preparation", {"exit room_businessRegion 562 448", "exit room_processingRoom 160 160"}},
      {"room_processingRoom", {"exit room_beveragesShop_0_preparation 58 60"}},
      {"room_beveragesShop_preparation",
       {"chair 1 3", "chair 2 2", "chair 3 0", "chair 5 2", "chair 4 3", "node portrait_test1, interactive",
        "exit room_businessRegion 562 448"}},
      {"room_beveragesShop_layout", {"chair 2 3", "chair 3 2", "chair 3 0", "chair 3 2", "chair 2 3"}},
      {"room_huge",
       std::vector<std::string>{"interactive", "exit room_myroom", "light 16776960", "node quest_test0"} +
           repeat("exit room_businessRegion 16 336", 3) +
           std::vector<std::string>{"node introduction_12", "node introduction_11", "node introduction_13",
                                    "node introduction_10", "node introduction_9", "exit room_neighborhood 150 360"}},
      {"room_small",
       {"node Blue1, interactive", "node Blue2, interactive", "light 65535", "light 16711680", "light 65280",
        "exit room_huge 1800 1106"}},
  };
}

class RoomWiring : public ::testing::TestWithParam<Wiring> {
 protected:
  static std::string root() {
    const char* src = std::getenv("FW_SOURCE_DIR");
    return src ? src : ".";
  }
};

TEST_P(RoomWiring, PlacedValuesAreTheTablesInCreationOrder) {
  RoomDef def;
  std::string err;
  ASSERT_TRUE(loadRoom(root(), GetParam().room, def, &err)) << err;
  std::vector<std::string> lines;
  for (const PlacedInstance& p : def.instances) {
    if (!p.values.isRecord()) continue;
    Record v = p.values.rec();
    v.remove("width");  // the area of a rectangle object, not a value of the table
    v.remove("height");
    const std::string line = describe(v);
    if (!line.empty()) lines.push_back(line);
  }
  EXPECT_EQ(lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Rooms, RoomWiring, ::testing::ValuesIn(tables()),
                         [](const auto& info) { return std::string(info.param.room); });

// The older exit writes over a running wipe's targets: it is kept for data that names it,
// and no room places it.
TEST(RoomWiringAll, NoRoomPlacesTheOlderExit) {
  const char* src = std::getenv("FW_SOURCE_DIR");
  const std::string root = src ? src : ".";
  for (const std::string& name : listedRooms(root, nullptr)) {
    RoomDef def;
    std::string err;
    ASSERT_TRUE(loadRoom(root, name, def, &err)) << name << ": " << err;
    for (const PlacedInstance& p : def.instances) EXPECT_NE(p.object, "obj_roomchage_old") << name;
  }
}

// A room's light map (the town's and the indoor one alike) darkens what was drawn before it:
// a drawn layer past its depth would keep the noon's colours all night. Every drawn layer
// lies under the light; the overhang layer still over every walker (minus its feet's y).
TEST(RoomWiringAll, EveryDrawnLayerLiesUnderTheLightAndTheOverhangsOverTheWalkers) {
  const char* src = std::getenv("FW_SOURCE_DIR");
  const std::string root = src ? src : ".";
  int overhangs = 0;
  for (const std::string& name : listedRooms(root, nullptr)) {
    RoomDef def;
    std::string err;
    ASSERT_TRUE(loadRoom(root, name, def, &err)) << name << ": " << err;
    for (const LayerDef& l : def.layers) {
      if (l.type == LayerType::Instances || !l.visible) continue;
      EXPECT_GT(l.depth, game::obj_lighting::kDepth) << name << ": " << l.name << " is drawn over the light";
      if (l.name != "Tiles_2") continue;
      ++overhangs;
      EXPECT_LT(l.depth, -def.height) << name << ": " << l.name << " under its lowest walker";
    }
  }
  EXPECT_GT(overhangs, 20);  // the town's rooms and interiors all have one
}

// The preparation room's four shop buttons stand on the guests' side of the front counter
// (its row ends at y 96; a button's rows run from 16 above its point to 15 below), none on
// the manager's way down from her post (path 67; a walker is some 5 either side of its
// line, a button 12).
TEST(RoomWiringAll, TheShopButtonsStandOnTheGuestsSideOffTheManagersWay) {
  const char* src = std::getenv("FW_SOURCE_DIR");
  RoomDef def;
  std::string err;
  ASSERT_TRUE(loadRoom(src ? src : ".", "room_beveragesShop_0_preparation", def, &err)) << err;
  const PathDef* way = nullptr;
  for (const PathDef& p : def.paths)
    if (p.number == 67) way = &p;
  ASSERT_NE(way, nullptr);
  int buttons = 0;
  for (const PlacedInstance& b : def.instances) {
    if (b.object.rfind("obj_button_beveragesShop_", 0) != 0) continue;
    ++buttons;
    EXPECT_GE(b.y - 16, 96) << b.object << " stands behind the counter";
    for (std::size_t i = 0; i + 1 < way->points.size(); ++i) {
      const PathDef::Point &a = way->points[i], &c = way->points[i + 1];
      // Where the way crosses the button's rows, it keeps clear of the button's columns.
      if (std::max(a.y, c.y) < b.y - 16 || std::min(a.y, c.y) > b.y + 15) continue;
      EXPECT_GE(std::min(std::abs(a.x - b.x), std::abs(c.x - b.x)), 12 + 5) << b.object << " on the manager's way";
    }
  }
  EXPECT_EQ(buttons, 4);
}

// The layer names the night office's code creates instances on or looks up, read from its
// sources: the first string in each instance_create_layer(...) call and each
// layer_get_id("...") (instance layers and any layers respectively), with the file naming it.
struct NamedLayers {
  std::map<std::string, std::string> instances, any;
};

NamedLayers dungeonLayerNames(const std::string& root) {
  namespace fs = std::filesystem;
  NamedLayers out;
  for (const auto& f : fs::recursive_directory_iterator(fs::path(root) / "game" / "dungeon")) {
    const std::string ext = f.path().extension().string();
    if (!f.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
    std::ifstream in(f.path());
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str(), file = f.path().filename().string();
    auto scan = [&](const std::string& call, std::map<std::string, std::string>& into, bool quoteFirst) {
      for (std::size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
        const std::size_t open = at + call.size();
        if (quoteFirst && (open >= text.size() || text[open] != '"')) continue;  // a name held in a variable
        const std::size_t end = text.find(';', open);
        const std::size_t q = text.find('"', open);
        if (q == std::string::npos || q > end) continue;  // a layer passed by id
        const std::size_t q2 = text.find('"', q + 1);
        if (q2 == std::string::npos) continue;
        into.emplace(text.substr(q + 1, q2 - q - 1), file);
      }
    };
    scan("instance_create_layer(", out.instances, false);
    scan("layer_get_id(", out.any, true);
  }
  return out;
}

// A layer the code names and the room lacks would be made on the fly at depth 0, under the
// floor's tiles, with a debug line: every name must stand in the room, instance names on an
// instance layer.
TEST(RoomWiringDungeon, EveryLayerTheNightOfficeCodeNamesIsInItsRoom) {
  const char* src = std::getenv("FW_SOURCE_DIR");
  const std::string root = src ? src : ".";
  RoomDef def;
  std::string err;
  ASSERT_TRUE(loadRoom(root, "room_Dungeon", def, &err)) << err;
  std::map<std::string, LayerType> layers;
  for (const LayerDef& l : def.layers) layers.emplace(l.name, l.type);

  const NamedLayers named = dungeonLayerNames(root);
  // The scan itself still sees the calls (a renamed call would pass every name unseen).
  for (const char* known : {"Instances", "Laser", "Instances_top", "Shadow", "Crack"})
    EXPECT_TRUE(named.instances.count(known)) << known << " no longer found in the sources";
  for (const auto& [name, file] : named.instances) {
    auto it = layers.find(name);
    ASSERT_NE(it, layers.end()) << file << " creates on \"" << name << "\", which room_Dungeon lacks";
    EXPECT_EQ(it->second, LayerType::Instances) << "\"" << name << "\" (" << file << ") is not an instance layer";
  }
  for (const auto& [name, file] : named.any)
    EXPECT_TRUE(layers.count(name)) << file << " looks up \"" << name << "\", which room_Dungeon lacks";
  for (const char* name : game::dungeon::kFloorLayerNames) {
    auto it = layers.find(name);
    ASSERT_NE(it, layers.end()) << "the floor generator paints \"" << name << "\", which room_Dungeon lacks";
    EXPECT_EQ(it->second, LayerType::Tiles) << name;
  }
}

// Walkers take minus their feet's y as depth, from 0 down to minus the room's height. Floor
// leftovers and shadows lie under every walker and over the floor; the layers for what is
// drawn over the walkers stand past the deepest of them, under the light.
TEST(RoomWiringDungeon, LayersForTheFloorLieUnderTheWalkersAndTheTopLayersOverThem) {
  const char* src = std::getenv("FW_SOURCE_DIR");
  RoomDef def;
  std::string err;
  ASSERT_TRUE(loadRoom(src ? src : ".", "room_Dungeon", def, &err)) << err;
  std::map<std::string, double> depth;
  for (const LayerDef& l : def.layers) depth.emplace(l.name, l.depth);
  for (const char* name : {"Instances", "Legacy", "Shadow", "Crack", "Laser", "Instances_top", "Top_Effect", "Top",
                           "Tiles_Ground", "Tiles_Ground_Hallway", "Tiles_Carpet", "Ice"})
    ASSERT_TRUE(depth.count(name)) << name;
  const double deepestWalker = -def.height;
  for (const char* floorLayer : {"Tiles_Ground", "Tiles_Ground_Hallway", "Tiles_Carpet", "Ice"})
    for (const char* onFloor : {"Legacy", "Crack", "Shadow"}) {
      EXPECT_LT(depth[onFloor], depth[floorLayer]) << onFloor << " over " << floorLayer;
      EXPECT_GT(depth[onFloor], 0) << onFloor << " under every walker";
    }
  for (const char* over : {"Laser", "Instances_top", "Top_Effect", "Top"}) {
    EXPECT_LT(depth[over], deepestWalker) << over << " over every walker";
    EXPECT_GT(depth[over], -9000) << over << " under the light";
  }
}

}  // namespace
}  // namespace fw::content
