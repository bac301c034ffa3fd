/*
 * Feeds room maps in the JSON format of the Tiled editor to the room parser and checks the RoomDef
 * it fills. Input falls into three groups: sound maps, whose values are compared one by one;
 * damaged maps, which still load with replacement values and report through the log; and maps too
 * large as a whole, which return false with the reason in the error string. Each test hands the
 * parser a RoomDef and reads layers, instances or paths back from it. Small builders paste
 * fragments of JSON together so that a case shows just the part that matters. The last test goes
 * through real files, where size and absence are checked.
 */
#include <gtest/gtest.h>

#include "engine/runtime/room.hpp"

namespace {
// Sizes are in tiles here and in pixels in the RoomDef. The cell data is one flat list, row by
// row, so index 6 is row 1, column 2 of this layer of width 4. The last cell, 2147483650, is 2
// with the top bit set, which is how Tiled marks a flipped tile.
const char* kMap = R"({
  "width": 4, "height": 3, "tilewidth": 16, "tileheight": 16,
  "properties": [{"name": "view_w", "type": "float", "value": 320},
                 {"name": "colour", "type": "color", "value": "#ffff0000"}],
  "tilesets": [{"firstgid": 1, "name": "spr_tiles", "columns": 8}],
  "layers": [
    {"type": "tilelayer", "name": "Collision", "width": 4, "height": 3,
     "data": [0,1,0,0, 0,0,3,0, 0,0,0,2147483650]},
    {"type": "imagelayer", "name": "Sky", "image": "../assets/spr_sky.png", "repeatx": true,
     "properties": [{"name": "depth", "type": "int", "value": 900}]},
    {"type": "objectgroup", "name": "Instances", "objects": [
       {"id": 1, "type": "obj_roomchage", "x": 32, "y": 48,
        "properties": [{"name": "target_room", "type": "string", "value": "room_b"},
                       {"name": "timeSlot_end", "type": "int", "value": 19}]},
       {"id": 2, "name": "obj_sign", "x": 1, "y": 2}]}
  ]})";
}

TEST(RoomFile, ReadsLayersInstancesAndProperties) {
  fw::RoomDef d;
  std::string err;
  ASSERT_TRUE(fw::parseTiledRoom(kMap, "room_t", d, &err)) << err;
  // 4 tiles of 16 pixels give 64; the height is 3 times 16, or 48.
  EXPECT_EQ(d.width, 64);
  EXPECT_EQ(d.height, 48);
  // The text is #AARRGGBB, so "#ffff0000" is alpha ff and red ff with no green or blue.
  EXPECT_EQ(d.colour, 255);  // red, in the low byte
  // An ASSERT, since the lines below index the layers and must not run on a shorter list.
  ASSERT_EQ(d.layers.size(), 3u);
  const fw::LayerDef& tiles = d.layers[0];
  EXPECT_EQ(tiles.tileset, "spr_tiles");
  EXPECT_EQ(tiles.cells[1], 0);    // gid 1 is the tileset's empty tile 0
  // A cell holds the tile id less the tileset's first id: 3 - 1 = 2. An id of 0, meaning no tile,
  // also comes out as 0.
  EXPECT_EQ(tiles.cells[6], 2);
  EXPECT_EQ(tiles.cells[11], 1);   // flip flags masked off
  // The layer listed last is the top one, so the first of three gets (3 - 1 - 0) * 100 = 200. The
  // layer in the middle would get 100, but its own depth property of 900 wins.
  EXPECT_EQ(tiles.depth, 200);     // default depths: top layer 0, each lower +100
  EXPECT_EQ(d.layers[1].depth, 900);
  // The directory and the extension are dropped from "../assets/spr_sky.png", leaving the bare
  // sprite name.
  EXPECT_EQ(d.layers[1].image, "spr_sky");
  EXPECT_TRUE(d.layers[1].htiled);
  EXPECT_EQ(d.layers[2].depth, 0);
  ASSERT_EQ(d.instances.size(), 2u);
  EXPECT_EQ(d.instances[0].object, "obj_roomchage");
  EXPECT_EQ(d.instances[0].values.get("target_room").str(), "room_b");
  EXPECT_EQ(d.instances[0].values.get("timeSlot_end").real(), 19);
  // This object has no "type", so its "name" supplies the object to create.
  EXPECT_EQ(d.instances[1].object, "obj_sign");
  EXPECT_EQ(d.instances[1].layer, "Instances");
}

// A text here may load or fail. The rule tested is that a false return always comes with a reason,
// which is why err is checked only in that branch.
TEST(RoomFile, BadInputIsAnErrorNotACrash) {
  const char* bad[] = {"", "{", "[]", R"({"layers": 5})", R"({"width": "x"})"};
  for (const char* text : bad) {
    fw::RoomDef d;
    std::string err;
    bool ok = fw::parseTiledRoom(text, "room_bad", d, &err);
    if (!ok) {
      EXPECT_FALSE(err.empty()) << text;
    }
  }
  std::vector<std::string> list;
  // Both calls pass a null error pointer, so a caller who does not want the reason may leave it
  // out. The same list goes through both and must end with just the two names of the good text.
  EXPECT_FALSE(fw::parseRoomList("{\"rooms\": 3}", list, nullptr));
  EXPECT_TRUE(fw::parseRoomList(R"({"rooms": ["room_title", "room_parent"]})", list, nullptr));
  EXPECT_EQ(list.size(), 2u);
}

// ---- damaged and hostile maps ---------------------------------------------------------

#include "engine/core/log.hpp"

namespace {

// The fields are pasted in after a comma, so they must be given without a leading one and must not
// be empty, or the JSON breaks.
std::string tileLayer(const std::string& fields) {
  return R"({"type": "tilelayer", "name": "T", )" + fields + "}";
}
// Wraps layers, given as comma-separated objects, in a map with one tileset whose first id is 1. A
// case that damages the map's own fields passes its own top text, which replaces the default size
// entirely.
std::string map(const std::string& layers, const std::string& top = R"("width": 4, "height": 3)") {
  return "{" + top + R"(, "tilesets": [{"firstgid": 1, "name": "spr_tiles", "columns": 8}], "layers": [)" + layers +
         "]}";
}

// A map with damage that the parser is expected to repair. The name also labels the case in the
// test output.
struct DamagedMap {
  const char* name;
  std::string json;
  const char* debugLine;  // fragment of the one line reported
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. A failed case then prints its name instead of the bytes of the struct.
void PrintTo(const DamagedMap& c, std::ostream* os) { *os << c.name; }

class RoomFileDamaged : public testing::TestWithParam<DamagedMap> {};

TEST_P(RoomFileDamaged, LoadsWithDefaultsAndOneDebugLine) {
  // Must exist before the parse, or the line reported there would not be captured.
  fw::log::LogCapture log;
  fw::RoomDef d;
  std::string err;
  ASSERT_TRUE(fw::parseTiledRoom(GetParam().json, "room_bad", d, &err)) << err;
  // Exactly one line, however many values are bad: the case with the cells -1, 1.5 and "a" reports
  // the first one and a count of 3.
  EXPECT_EQ(log.lines().size(), 1u) << (log.lines().empty() ? "" : log.lines().back());
  EXPECT_TRUE(log.contains(GetParam().debugLine)) << (log.lines().empty() ? "" : log.lines().front());
  // The width is in pixels, so the bound is 1000 tiles of 256 pixels each. A stated width of
  // 200000000 must not get through to it.
  EXPECT_LE(d.width, 1000 * 256);
  for (const fw::LayerDef& l : d.layers) EXPECT_LE(l.cells.size(), 1000u * 1000u);
}

// The expected fragments carry the path of the bad value, the value itself and often what was used
// instead. ShortData gives 2 of 12 cells, so the other 10 stay empty. FirstGid1e300 writes out its
// whole map because map() fixes the tileset.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoomFileDamaged,
    testing::Values(
        DamagedMap{"MapWidth200Million", map("", R"("width": 200000000, "height": 3)"),
                   "room room_bad: width: 200000000 is not a whole number from 1 to 1000; 20 used"},
        DamagedMap{"MapWidthAString", map("", R"("width": "x", "height": 3)"), "room room_bad: width: \"x\" is not"},
        DamagedMap{"TileSize1e300", map("", R"("width": 4, "height": 3, "tilewidth": 1e300)"),
                   "room room_bad: tilewidth: 1e+300 is not a whole number"},
        DamagedMap{"LayerWidth200Million",
                   map(tileLayer(R"("width": 200000000, "height": 1, "data": [])")),
                   "layers[0].width: 200000000 is not a whole number from 0 to 1000; 0 used"},
        DamagedMap{"CellOf2point5e19", map(tileLayer(R"("width": 2, "height": 1, "data": [1, 2.5e19])")),
                   "room room_bad: layers[0].data[1]: 2.5e+19 is not a tile id; 1 such cells left empty"},
        DamagedMap{"NegativeAndFractionalCells", map(tileLayer(R"("width": 3, "height": 1, "data": [-1, 1.5, "a"])")),
                   "layers[0].data[0]: -1 is not a tile id; 3 such cells left empty"},
        DamagedMap{"FirstGid1e300",
                   R"({"width": 4, "height": 3, "tilesets": [{"firstgid": 1e300, "name": "spr_tiles"}], "layers": [)" +
                       tileLayer(R"("width": 1, "height": 1, "data": [5])") + "]}",
                   "room room_bad: tilesets[0].firstgid: 1e+300 is not a whole number"},
        DamagedMap{"ShortData", map(tileLayer(R"("width": 4, "height": 3, "data": [1, 2])")),
                   "layers[0].data: 2 cells for a 4x3 layer; the rest are empty"},
        DamagedMap{"ColourNotHex", map("", R"("width": 4, "height": 3, "properties": [{"name": "colour", "type": "color", "value": "#zzzzzzzz"}])"),
                   "properties[0].value: \"#zzzzzzzz\" is not a colour"},
        DamagedMap{"ObjectNotAnObject", map(R"({"type": "objectgroup", "name": "I", "objects": [3, {"type": "obj_a"}]})"),
                   "layers[0].objects[0]: not an object; left out"},
        DamagedMap{"ObjectAtInfinity", map(R"({"type": "objectgroup", "name": "I", "objects": [{"type": "obj_a", "x": 1e300}]})"),
                   "layers[0].objects[0].x: 1e+300 is not a number from -"},
        DamagedMap{"NameANumber", map(R"({"type": "imagelayer", "name": 5})"), "layers[0].name: 5 is not a text"},
        DamagedMap{"UnknownLayerType", map(R"({"type": "wobble"})"), "layers[0].type: unknown layer type \"wobble\""},
        DamagedMap{"DepthHuge", map(R"({"type": "imagelayer", "properties": [{"name": "depth", "value": 1e300}]})"),
                   "room room_bad: layers[0].properties.depth: "}));

// A group's own depth reaches the layers inside it that have none, and a group adds no layer:
// the layers after it keep their place in the default numbering.
TEST(RoomFile, GroupsPassTheirDepthInAndAddNoLayer) {
  const std::string json = map(
      R"({"type": "imagelayer", "name": "a"},
         {"type": "group", "name": "g", "properties": [{"name": "depth", "value": 5000}], "layers": [
            {"type": "imagelayer", "name": "in_g"},
            {"type": "group", "name": "plain", "layers": [{"type": "imagelayer", "name": "in_plain"}]},
            {"type": "imagelayer", "name": "own", "properties": [{"name": "depth", "value": 7}]}]},
         {"type": "imagelayer", "name": "b"},
         {"type": "imagelayer", "name": "c"})");
  fw::RoomDef d;
  std::string err;
  ASSERT_TRUE(fw::parseTiledRoom(json, "room_g", d, &err)) << err;
  std::vector<std::pair<std::string, double>> got;
  for (const fw::LayerDef& l : d.layers) got.emplace_back(l.name, l.depth);
  // Six layers remain once the groups are gone, so the defaults run from 500 down to 0: "a" is
  // index 0 and gets (6 - 1 - 0) * 100, "b" is index 4 and gets 100. "in_plain" takes 5000 through
  // a group that has no depth itself, while "own" keeps its 7.
  EXPECT_EQ(got, (std::vector<std::pair<std::string, double>>{
                     {"a", 500}, {"in_g", 5000}, {"in_plain", 5000}, {"own", 7}, {"b", 100}, {"c", 0}}));
}

TEST(RoomFile, TwentyThousandNestedGroupsLoadWithoutRecursion) {
  std::string json = R"({"width": 4, "height": 3, "layers": [)";
  // Each group opens an object and an array, two levels of nesting. 20000 of them make about 40000
  // levels, which stays under the limit of 65536 that a later case exceeds.
  for (int i = 0; i < 20000; ++i) json += R"({"type": "group", "layers": [)";
  json += R"({"type": "imagelayer", "name": "deep"})";
  for (int i = 0; i < 20000; ++i) json += "]}";
  json += "]}";
  fw::RoomDef d;
  std::string err;
  ASSERT_TRUE(fw::parseTiledRoom(json, "room_deep", d, &err)) << err;
  ASSERT_EQ(d.layers.size(), 1u);
  EXPECT_EQ(d.layers[0].name, "deep");
  // The groups do not count in the numbering, so the single layer is also the top one.
  EXPECT_EQ(d.layers[0].depth, 0);
}

}  // namespace

// Polylines with a number are the room's authored paths: they become no instance, their
// points are room pixels and the optional "speeds" text sets each point's factor.
TEST(RoomFile, PolylinesAreNumberedPathsNotInstances) {
  // This local name hides the map() builder for the rest of the test.
  const char* map = R"({"width": 4, "height": 3, "tilewidth": 16, "tileheight": 16, "layers": [
    {"type": "objectgroup", "name": "Paths", "objects": [
      {"id": 1, "type": "path", "x": 10, "y": 20, "polyline": [{"x": 0, "y": 0}, {"x": 30, "y": 0}, {"x": 30, "y": 40}],
       "properties": [{"name": "number", "type": "int", "value": 68},
                      {"name": "speeds", "type": "string", "value": "100,,50"}]},
      {"id": 2, "type": "path", "x": 0, "y": 0, "polyline": [{"x": 1, "y": 1}],
       "properties": [{"name": "number", "type": "int", "value": -3}]},
      {"id": 3, "type": "path", "x": 0, "y": 0, "polyline": [],
       "properties": [{"name": "number", "type": "int", "value": 4}]},
      {"id": 4, "type": "path", "x": 0, "y": 0, "polyline": [{"x": 5, "y": 6}],
       "properties": [{"name": "number", "type": "int", "value": 5},
                      {"name": "speeds", "type": "string", "value": "fast"}]},
      {"id": 5, "type": "obj_sign", "x": 1, "y": 2}]}]})";
  fw::log::LogCapture log;
  fw::RoomDef d;
  ASSERT_TRUE(fw::parseTiledRoom(map, "room_p", d, nullptr));
  ASSERT_EQ(d.instances.size(), 1u);
  EXPECT_EQ(d.instances[0].object, "obj_sign");
  ASSERT_EQ(d.paths.size(), 2u);  // the negative number and the empty line are left out
  const fw::PathDef& p = d.paths[0];
  EXPECT_EQ(p.number, 68);
  EXPECT_EQ(p.layer, "Paths");
  ASSERT_EQ(p.points.size(), 3u);
  // Polyline points are relative to their object: (30, 40) from an origin of (10, 20) is (40, 60).
  EXPECT_EQ(p.points[2].x, 40);
  EXPECT_EQ(p.points[2].y, 60);
  EXPECT_EQ(p.points[0].speed, 100);
  EXPECT_EQ(p.points[1].speed, 100);  // an empty cell keeps the default
  EXPECT_EQ(p.points[2].speed, 50);
  EXPECT_EQ(d.paths[1].points[0].speed, 100);  // a bad factor is reported and replaced
  EXPECT_TRUE(log.contains("room_p"));
  EXPECT_TRUE(log.contains("fast"));
}

// ---- maps too big as a whole: small texts that state a large size --------------------

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

struct HostileMap {
  const char* name;
  // A function rather than a finished string, so that a text of several megabytes is built only
  // when its case runs. The lambdas below convert to it because they capture nothing.
  std::string (*build)();
  const char* error;  // fragment of the refusal
};
void PrintTo(const HostileMap& c, std::ostream* os) { *os << c.name; }

// The separator goes before every part but the first, so no trailing comma spoils the JSON. The
// reserve allows one character for it, enough for the default.
std::string repeated(const std::string& part, std::size_t n, const char* separator = ",") {
  std::string out;
  out.reserve((part.size() + 1) * n);
  for (std::size_t i = 0; i < n; ++i) out += (i ? separator : "") + part;
  return out;
}

class RoomFileRefused : public testing::TestWithParam<HostileMap> {};

// Each is refused with its reason and leaves no half-read room behind.
TEST_P(RoomFileRefused, AsAWholeWithItsReason) {
  const std::string text = GetParam().build();
  fw::RoomDef d;
  d.name = "left over";
  std::string err;
  EXPECT_FALSE(fw::parseTiledRoom(text, "room_big", d, &err));
  EXPECT_NE(err.find(GetParam().error), std::string::npos) << err;
  // Layers accepted before the refusal must be gone too: in the first case the four before
  // layers[4] were within the budget.
  EXPECT_TRUE(d.layers.empty());
}

// The budget counts the stated width times height, even where no data follows. Four layers of 1000
// x 1000 reach exactly 4000000 and pass; the fifth, index 4, brings 5000000 and is refused. The
// cases for data and for other values go just one past their limits.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoomFileRefused,
    testing::Values(
        // 83 KB stating 1,000 layers of 1000 x 1000 cells: 7 GB if each were allocated.
        HostileMap{"ThousandLayersOfAMillionCells",
                   [] { return map(repeated(tileLayer(R"("width": 1000, "height": 1000, "data": [])"), 1000)); },
                   "layers[4]: a 1000x1000 layer brings the tile layers to 5000000 cells, over the budget of 4000000 "
                   "cells a room; the room is refused"},
        HostileMap{"LayersInGroupsCountToo",
                   [] {
                     // The path in the error names the group first, then the layer within it. Five
                     // layers are the fewest of this size that exceed the budget.
                     return map(R"({"type": "group", "layers": [)" +
                                repeated(tileLayer(R"("width": 1000, "height": 1000)"), 5) + "]}");
                   },
                   "layers[0].layers[4]: a 1000x1000 layer"},
        // Tile data past the budget stops the parse there (8 MB of text, not committed).
        HostileMap{"MoreCellsThanTheBudget",
                   [] { return map(tileLayer(R"("width": 10, "height": 10, "data": [)" + repeated("1", 4000001) + "]")); },
                   "more than 4000000 tile cells in its data; the room is refused"},
        HostileMap{"MoreValuesThanTheLimit",
                   [] {
                     return map(R"({"type": "objectgroup", "name": "I", "objects": [)" + repeated("0", 1000001) + "]}");
                   },
                   "more than 1000000 values besides its tile data; the room is refused"},
        HostileMap{"NestedPastTheLimit",
                   [] { return R"({"layers": )" + std::string(70000, '[') + std::string(70000, ']') + "}"; },
                   "nested deeper than 65536 levels; the room is refused"}));

// Tilesets in any order: each cell finds the one with the largest first id not above it;
// past the limit the rest are left out with one line.
TEST(RoomFile, EachCellFindsItsTilesetAmongMany) {
  // The order is deliberately not ascending, and two sets share the first id 501.
  std::string sets = R"({"firstgid": 501, "name": "spr_b", "columns": 4}, {"firstgid": 1, "name": "spr_a"},
                        {"firstgid": 501, "name": "spr_b_again"}, {"firstgid": 9001, "name": "spr_c"})";
  // With the four above this makes 1204 tilesets, 204 past the limit of 1000. The doubled braces
  // are how fmt writes a literal brace.
  for (int i = 0; i < 1200; ++i) sets += fmt::format(R"(, {{"firstgid": {}, "name": "spr_more_{}"}})", 20000 + 10 * i, i);
  const std::string json = R"({"width": 4, "height": 3, "tilesets": [)" + sets + R"(], "layers": [)" +
                           tileLayer(R"("width": 6, "height": 1, "data": [0, 500, 501, 777, 9001, 31000])") + "]}";
  fw::log::LogCapture log;
  fw::RoomDef d;
  ASSERT_TRUE(fw::parseTiledRoom(json, "room_sets", d, nullptr));
  ASSERT_EQ(d.layers.size(), 1u);
  // Each id less its set's first id: 500 - 1 = 499, 777 - 501 = 276. The last set kept is index
  // 999, where i is 995 and the first id 20000 + 9950 = 29950, so 31000 gives 1050. Were the rest
  // kept, a set starting at 31000 itself would give 0.
  EXPECT_EQ(d.layers[0].cells, (std::vector<int>{0, 499, 0, 276, 0, 1050}));  // 31000: the last kept, 29950
  EXPECT_EQ(d.layers[0].tileset, "spr_a");  // the first cell's that is not empty
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("room room_sets: tilesets[1000]: more than 1000 tilesets; the 204 more are left out"));
}

// A file over the size cap is refused before it is read, named "too large" with its size;
// one that is not there is "missing".
TEST(RoomFile, AFileOverTheCapIsTooLargeNotMissing) {
  // The process id keeps test processes running at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("fw_room_cap_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto file = dir / "room_big.json";
  std::ofstream(file) << map("");
  // One byte over the cap is the smallest size that must be refused.
  std::filesystem::resize_file(file, fw::kMaxRoomFileBytes + 1);  // sparse: no disk used
  fw::RoomDef d;
  std::string err;
  EXPECT_FALSE(fw::loadTiledRoom(file, "room_big", d, &err));
  EXPECT_EQ(err, fmt::format("the file is too large: {} bytes, over the limit of {}", fw::kMaxRoomFileBytes + 1,
                             fw::kMaxRoomFileBytes));
  EXPECT_FALSE(fw::loadTiledRoom(dir / "room_none.json", "room_none", d, &err));
  // rfind from position 0 can match only at the start, so this asks whether the message begins
  // with these words. It also shows that the earlier "too large" text in err was replaced.
  EXPECT_EQ(err.rfind("file missing", 0), 0u) << err;
  // The checks above are EXPECTs, which do not leave the test when they fail, so the directory is
  // still removed.
  std::filesystem::remove_all(dir);
}

}  // namespace
