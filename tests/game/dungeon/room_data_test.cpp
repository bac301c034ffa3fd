// The prefab document and the level row: what reaches the generator, and what a damaged
// file leaves out (one debug line naming the place, never a crash).
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/files/csv.hpp"
#include "tests/game/dungeon/dungeon_fixtures.hpp"

namespace d = fw::game::dungeon;
using fw::Value;

TEST(PrefabLibrary, TheShippedPrefabsAllLoadWithTheirPlacementData) {
  // The capture starts before the load, so it sees any line that a refused prefab would write. The
  // front() in the message below is evaluated just when the check fails, when there is a line to
  // take.
  fw::log::LogCapture log;
  d::PrefabLibrary lib = fw::test::shippedPrefabs();
  EXPECT_EQ(lib.size(), 15u);
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  const d::Prefab* lobby = lib.find("start_lobby");
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(lobby->type, "start");
  EXPECT_EQ(lobby->width, 15);
  EXPECT_EQ(lobby->height, 13);
  EXPECT_EQ(lobby->cells.width(), 15);
  EXPECT_EQ(lobby->sideOffsets(d::kWest), std::vector<int>{5});
  EXPECT_EQ(lobby->sideOffsets(d::kNorth), std::vector<int>{6});
  EXPECT_EQ(lib.pool("normal").size(), 4u);
  EXPECT_EQ(lib.pool("boss").size(), 2u);
  EXPECT_EQ(lib.pool("office").size(), 4u) << "the furnished rooms the fixed layouts name";
  EXPECT_TRUE(lib.find("finish_elevator")->exitDir.empty());
  EXPECT_TRUE(lib.fixedLayouts().rec().has("34")) << "the level tree is not a type";
}

// spoil damages the grid or the placement data of normal_a in place. It is a plain function
// pointer, so the lambdas in the table cannot capture anything.
struct BadPrefabCase {
  const char* what;
  void (*spoil)(Value& grid, Value& date);
  const char* line;  // a fragment of the debug line
};

class BadPrefab : public ::testing::TestWithParam<BadPrefabCase> {};

TEST_P(BadPrefab, LeavesItsPoolWithOneLineAndTheOthersLoad) {
  // One prefab to a type, so losing normal_a must also remove the type normal, while start_a shows
  // that the rest of the document still loads.
  Value doc = fw::test::smallDocument({"start", "normal"});
  Value grid = doc.get("normal").get("normal_a");
  Value date = doc.get("Date").get("normal_a");
  GetParam().spoil(grid, date);
  // Both values are put back after the damage. NoPlacement assigns a whole new Value to its
  // argument, and without this step the document would not see that change.
  doc.get("normal").rec().set("normal_a", grid);
  doc.get("Date").rec().set("normal_a", date);
  fw::log::LogCapture log;
  d::PrefabLibrary lib = d::parsePrefabLibrary(doc, "rooms.json");
  EXPECT_EQ(lib.find("normal_a"), nullptr);
  EXPECT_FALSE(lib.hasType("normal"));
  EXPECT_NE(lib.find("start_a"), nullptr);
  // This has to stop the test on failure, because the messages below read the first line.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("rooms.json: prefab normal_a")) << log.lines()[0];
  EXPECT_TRUE(log.contains(GetParam().line)) << log.lines()[0];
}

// The grid is read as column, then row, then the values of a cell. A cell has ten values, so
// removing one leaves nine, and value 6 must be a name. The number cases sit just past their
// limits: offset 7 where 0 to 6 are allowed, a width of 65 where 64 is the most, and side code 4.
INSTANTIATE_TEST_SUITE_P(
    Files, BadPrefab,
    ::testing::Values(
        BadPrefabCase{"NineValues", [](Value& g, Value&) { g.at(3).at(3).arr().pop_back(); }, "cell (3, 3)"},
        BadPrefabCase{"TileNotWhole", [](Value& g, Value&) { g.at(0).at(0).arr()[0] = 1.5; }, "cell (0, 0)"},
        BadPrefabCase{"ObjectNotName", [](Value& g, Value&) { g.at(2).at(2).arr()[6] = 7; }, "cell (2, 2)"},
        BadPrefabCase{"TooFewColumns", [](Value& g, Value&) { g.arr().pop_back(); }, "fewer than 9 columns"},
        BadPrefabCase{"ShortColumn", [](Value& g, Value&) { g.at(4).arr().pop_back(); }, "column 4"},
        BadPrefabCase{"SideWithoutOffset", [](Value&, Value& p) { p.rec().set("west", Value::array()); },
                      "\"west\" is named but has no offset"},
        BadPrefabCase{"OffsetPastTheSide", [](Value&, Value& p) { p.rec().set("north", Value::array({7})); },
                      "\"north\" must list offsets 0..6"},
        BadPrefabCase{"TooWide", [](Value&, Value& p) { p.rec().set("width", 65); }, "1..64"},
        BadPrefabCase{"NoSize", [](Value&, Value& p) { p.rec().remove("height"); }, "1..64"},
        BadPrefabCase{"SideCodeOutOfRange", [](Value&, Value& p) { p.rec().set("exit_dir", Value::array({4})); },
                      "exit_dir"},
        BadPrefabCase{"NoPlacement", [](Value&, Value& p) { p = Value(); }, "no placement data"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(PrefabLibrary, ADocumentThatIsNotAnObjectGivesNoPrefabsAndSaysSo) {
  // An undefined value, an array and a string stand for the ways in which a document can have the
  // wrong shape at its top.
  for (const Value& doc : {Value(), Value::array(), Value("x")}) {
    fw::log::LogCapture log;
    EXPECT_EQ(d::parsePrefabLibrary(doc, "DungeonRoomData.json").size(), 0u);
    EXPECT_TRUE(log.contains("DungeonRoomData.json: the room prefabs are not a JSON object"));
  }
}

struct DepthCellCase {
  const char* cell;
  std::vector<d::SpecialEntry> entries;
  int debugLines;
};

class DepthCell : public ::testing::TestWithParam<DepthCellCase> {};

TEST_P(DepthCell, ReadsByTheListRule) {
  const d::PrefabLibrary lib = fw::test::shippedPrefabs();
  // Started after the prefabs are loaded, so that the number of lines is that of the cell alone.
  fw::log::LogCapture log;
  EXPECT_EQ(d::parseDepthCell(GetParam().cell, lib, "depth_2"), GetParam().entries) << GetParam().cell;
  EXPECT_EQ(static_cast<int>(log.lines().size()), GetParam().debugLines);
}

// With a | in the cell, it ends an entry, and a : or a comma inside an entry joins names into one
// joint entry, marked true. With no | at all, a : separates entries instead, so reward:normal
// gives two plain ones. A | at the end adds no empty entry, but one at the start does and is
// logged. A bad name in a joint drops the whole joint.
INSTANTIATE_TEST_SUITE_P(
    Cells, DepthCell,
    ::testing::Values(
        DepthCellCase{"reward|", {{{"reward"}, false}}, 0},
        DepthCellCase{"reward_skills|normal|", {{{"reward_skills"}, false}, {{"normal"}, false}}, 0},
        DepthCellCase{"reward:normal_pantry|elite", {{{"reward", "normal_pantry"}, true}, {{"elite"}, false}}, 0},
        DepthCellCase{"reward,normal|", {{{"reward", "normal"}, true}}, 0},
        DepthCellCase{"reward:normal", {{{"reward"}, false}, {{"normal"}, false}}, 0},
        DepthCellCase{"reward", {}, 1},  // no separator: no entry, and a hint how to write it
        DepthCellCase{"", {}, 0},
        DepthCellCase{"kitchen|reward|", {{{"reward"}, false}}, 1},          // unknown type
        DepthCellCase{"reward:normal_nowhere|", {}, 1},                      // unknown prefab in a joint
        DepthCellCase{"|reward|", {{{"reward"}, false}}, 1}));               // an empty entry

namespace {
// A settings table with the level row's columns where the game reads them (24 on).
fw::game::DataTable levelTable(const std::string& maxDepth, const std::string& d1, const std::string& d2,
                               const std::string& d3, const std::string& random = "1") {
  std::string text = "ID";
  // ID is column 0 and the fillers are 1 to 19, so Random falls on 20, maxDepth on 21 and depth_1
  // on 24. The row must have just as many commas as the header. The cells are not quoted, so a
  // depth text with a comma in it would shift the columns after it.
  for (int c = 1; c < 20; ++c) text += ",c" + std::to_string(c);
  text += ",Random,maxDepth,roomCount,easy,depth_1,depth_2,depth_3,depth_4,normal,hard\n34";
  for (int c = 1; c < 20; ++c) text += ",";
  text += "," + random + "," + maxDepth + ",6|14,0.5," + d1 + "," + d2 + "," + d3 + ",,0.35,0.15\n";
  return std::make_shared<const fw::files::CsvTable>(fw::files::parseCsv(text));
}
}  // namespace

TEST(DungeonLevel, TheShippedRowAsksForFourDepthsAndARewardAtTwoAndThree) {
  const d::PrefabLibrary lib = fw::test::shippedPrefabs();
  auto table = std::make_shared<const fw::files::CsvTable>(fw::files::parseCsv(fw::test::sourceFile("data/CSVtest.csv")));
  d::DungeonLevel level = d::readDungeonLevel(table, "34", lib);
  EXPECT_EQ(level.maxDepth, 4);
  EXPECT_EQ(level.minCount, 6);
  EXPECT_EQ(level.maxCount, 14);
  ASSERT_EQ(level.specialRooms.size(), 4u);
  // Index 0 is depth 1, so the rewards at depths 2 and 3 are found at 1 and 2.
  EXPECT_TRUE(level.specialRooms[0].empty());
  EXPECT_EQ(level.specialRooms[1], (std::vector<d::SpecialEntry>{{{"reward"}, false}}));
  EXPECT_EQ(level.specialRooms[2], (std::vector<d::SpecialEntry>{{{"reward"}, false}}));
  EXPECT_TRUE(level.specialRooms[3].empty());
}

TEST(DungeonLevel, DataErrorsAreReadAsTheNearestUsableRow) {
  const d::PrefabLibrary lib = fw::test::shippedPrefabs();
  {
    fw::log::LogCapture log;
    d::DungeonLevel level = d::readDungeonLevel(levelTable("7", "", "reward|", ""), "34", lib);
    EXPECT_EQ(level.maxDepth, 5) << "the floor grid marks depths 1..5";
    EXPECT_TRUE(log.contains("\"maxDepth\" 7 is outside 2..5; read as 5"));
  }
  {
    fw::log::LogCapture log;
    // With three depths, special rooms can stand from 2 to maxDepth - 1, which is depth 2 alone.
    // The entries given for depths 1 and 3 are each dropped with a line, hence the count of 2.
    d::DungeonLevel level = d::readDungeonLevel(levelTable("3", "reward|", "reward|", "elite|"), "34", lib);
    EXPECT_TRUE(level.specialRooms[0].empty()) << "depth 1 is the first room's alone";
    EXPECT_TRUE(level.specialRooms[2].empty()) << "the deepest depth ends the chain";
    EXPECT_EQ(level.specialRooms[1].size(), 1u);
    EXPECT_EQ(log.count("can stand only at depths 2..2"), 2);
  }
  {
    fw::log::LogCapture log;
    // The level itself is not looked at here; the case is about the line that names the unreadable
    // column.
    d::readDungeonLevel(levelTable("4", "", "", "", "yes"), "34", lib);
    EXPECT_TRUE(log.contains("\"Random\" is not a number"));
  }
}

// The prefab document as the game reads it, within its stated limits. A file stating
// hundreds of thousands of cells (5 MB here, built by the test; 60 MB took gigabytes before
// any prefab was checked) is refused as its parse passes the limit, with one line, and no
// prefab loads from it; the shipped document is far inside.
#include "game/core/persistence/data_tables.hpp"
#include "tests/engine/files/temp_dir.hpp"

TEST(PrefabLibrary, ADocumentPastItsValueLimitIsRefusedWhileItIsParsed) {
  fw::testutil::TempRoots roots;
  // The shipped document is copied into the temporary game folder and loaded from there first,
  // which shows that the limits leave room for the real data. The same path is overwritten below,
  // and the next load reads the new text.
  roots.game.put("data/DungeonRoomData.json", fw::test::sourceFile("data/DungeonRoomData.json"));
  {
    fw::log::LogCapture log;
    EXPECT_EQ(d::parsePrefabLibrary(fw::game::load_roomData("DungeonRoomData")).size(), 15u);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  }

  // The eleven are a cell's ten numbers and the array that holds them, so the text states 230000 *
  // 11 = 2,530,000 values. All the cells stand in a single column, which would be refused as a
  // prefab too, but the value limit has to act before that check is reached.
  constexpr int kCells = 230000;  // eleven values each: past the limit
  std::string text = R"({"Date": {"normal_big": {"width": 64, "height": 64}}, "normal": {"normal_big": [[)";
  for (int i = 0; i < kCells; ++i) text += i ? ",[0,0,0,0,0,0,0,0,0,0]" : "[0,0,0,0,0,0,0,0,0,0]";
  text += "]]}}";
  roots.game.put("data/DungeonRoomData.json", text);
  fw::log::LogCapture log;
  const Value doc = fw::game::load_roomData("DungeonRoomData");
  // A refused document comes back undefined and not cut short, so no part of it can be mistaken
  // for a complete one. Parsing that value gives an empty library.
  EXPECT_TRUE(doc.isUndefined());
  EXPECT_EQ(log.count(fmt::format("json: cannot read DungeonRoomData.json: more than {} values",
                                  fw::game::kMaxRoomDataValues)),
            1)
      << (log.lines().empty() ? "" : log.lines().front());
  EXPECT_EQ(d::parsePrefabLibrary(doc).size(), 0u);

  // Nesting past the document's depth is refused the same way.
  roots.game.put("data/DungeonRoomData.json", R"({"normal": {"normal_a": [[[[[[[[[[[[[[[[[[0]]]]]]]]]]]]]]]]]}})");
  // The two objects around the arrays count toward the depth as well. The value limit plays no
  // part here, since the text holds just one number.
  EXPECT_TRUE(fw::game::load_roomData("DungeonRoomData").isUndefined());
  EXPECT_EQ(log.count("nested deeper than 16 levels"), 1);
}
