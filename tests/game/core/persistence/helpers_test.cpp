/*
 * Feeds small inputs to the helpers that read data files and JSON, search arrays, round numbers,
 * convert between containers and load tables, and compares what comes back. Tests that touch files
 * write them under data/ in a temporary game root and then ask for them by a path relative to that
 * directory, so the roots object must exist before the first put or read. The remaining tests
 * build their values in memory. Failure cases are told by an empty, undefined or -1 answer, and in
 * places by the number of log lines as well.
 */
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "game/core/persistence/converters.hpp"
#include "game/core/persistence/data_tables.hpp"
#include "game/core/persistence/shared_helpers.hpp"
#include "tests/engine/files/temp_dir.hpp"

namespace fw::game {
namespace {

TEST(SharedHelpers, ReadStringFromFileJoinsTheLinesOfAGameDataFile) {
  testutil::TempRoots roots;
  // Both line ends are CRLF. The expected text keeps a bare \n between the lines and has nothing
  // after the last one.
  roots.game.put("data/task/index.txt", "{\"taskFiles\":\r\n[\"a.json\"]}\r\n");
  // The backslash is accepted as a separator, so this name reaches data/task/index.txt.
  EXPECT_EQ(readStringFromFile("task\\index.txt"), "{\"taskFiles\":\n[\"a.json\"]}");
  EXPECT_EQ(readStringFromFile("task\\missing.txt"), "");
  log::LogCapture cap;
  EXPECT_EQ(readStringFromFile("..\\outside.txt"), "");
}

TEST(SharedHelpers, GetMapFromJsonStringAnswersRecordsOnly) {
  Value ok = getMapFromJsonString(R"({"taskFiles":["a.json","b.json"]})");
  ASSERT_TRUE(ok.isRecord());
  EXPECT_EQ(ok.get("taskFiles").at(1), Value("b.json"));
  // Valid JSON of the wrong kind (array, null, number) must fail just like a syntax error or empty
  // text: undefined, with exactly one log line per input.
  for (const char* bad : {"[1,2]", "null", "7", "{oops", ""}) {
    log::LogCapture cap;
    EXPECT_TRUE(getMapFromJsonString(bad).isUndefined()) << bad;
    EXPECT_EQ(cap.lines().size(), 1u) << bad;
  }
}

TEST(SharedHelpers, ArrayFindPos) {
  // Kept in a variable because arrays match by identity: this same value is found at position 3,
  // while a fresh array with equal contents gives -1.
  Value inner = Value::array({1});
  Value a = Value::array({"1", "2", 2, inner, true});
  EXPECT_EQ(array_find_pos(Value::array({"1", "2"}), Value(1)), -1) << "a text never equals a number";
  EXPECT_EQ(array_find_pos(a, Value("2")), 1);
  EXPECT_EQ(array_find_pos(a, Value(2)), 2);
  EXPECT_EQ(array_find_pos(a, inner), 3);
  EXPECT_EQ(array_find_pos(a, Value::array({1})), -1) << "arrays compare by identity";
  EXPECT_EQ(array_find_pos(Value::array(), Value(0)), -1);
  // A text is not searched character by character; a first argument that is no array gives -1.
  EXPECT_EQ(array_find_pos(Value("12"), Value("1")), -1);
}

TEST(SharedHelpers, KeepOneDecimalPlace) {
  // 2.34 goes down to 2.3 and 2.36 up to 2.4; 2.96 carries into the whole part and gives 3.
  const std::pair<double, double> cases[] = {{4, 4},     {4.04, 4},  {2.34, 2.3}, {2.36, 2.4},
                                             {2.96, 3},  {0.04, 0},   {0, 0},     {123.45678, 123.5}};
  for (auto [in, out] : cases) EXPECT_DOUBLE_EQ(keep_one_decimal_placeo(in), out) << in;
}

TEST(Converters, ListsMapsAndRecordsShareTheirElements) {
  Value shared = Value::record();
  ValueList list{Value("a"), shared};
  Value arr = ds_list_to_array(list);
  ASSERT_EQ(arr.arr().size(), 2u);
  EXPECT_EQ(arr.at(1), shared) << "the same record, not a copy";
  // The conversion back makes a separate list, so growing it to three leaves the array at two
  // elements.
  ValueList back = array_to_ds_list(arr);
  back.push_back(Value(3));
  EXPECT_EQ(arr.arr().size(), 2u) << "a new list";
  EXPECT_TRUE(array_to_ds_list(Value("x")).empty());

  Record map;
  map.set("k", shared);
  map.set("n", 1);
  Value rec = ds_map_to_struct(map);
  EXPECT_EQ(rec.get("k"), shared);
  // The struct has its own set of keys although the values under them are shared: "extra" does not
  // reach the map. Converting back then yields three keys: k, n and extra.
  rec.rec().set("extra", 1);
  EXPECT_FALSE(map.has("extra"));
  Record again = struct_to_ds_map(rec);
  EXPECT_EQ(again.size(), 3u);
  EXPECT_TRUE(struct_to_ds_map(Value(1)).empty());
}

TEST(Converters, Array2DToGridPadsShortColumnsWithZero) {
  // The outer array runs over x and the inner ones over y. {1,2} is column 0 and {3} is column 1,
  // so the height is 2 and cell (1,1) has to be filled with 0.
  Grid<Value> g = array2D_to_ds_grid(Value::array({Value::array({1, 2}), Value::array({3})}));
  ASSERT_EQ(g.width(), 2);
  ASSERT_EQ(g.height(), 2);
  EXPECT_EQ(g.at(0, 1), Value(2));
  EXPECT_EQ(g.at(1, 0), Value(3));
  EXPECT_EQ(g.at(1, 1), Value(0));

  // An element that is not an array still takes up a column, here column 1, but supplies no cells.
  Grid<Value> empty = array2D_to_ds_grid(Value::array({Value::array(), Value("not a column")}));
  EXPECT_EQ(empty.width(), 2);
  EXPECT_EQ(empty.height(), 1) << "at least one row";
  EXPECT_EQ(empty.at(1, 0), Value(0));
  EXPECT_EQ(array2D_to_ds_grid(Value()).width(), 0);
}

TEST(DataTables, LoadsTheEightTablesByName) {
  testutil::TempRoots roots;
  const char* files[] = {"CSVtest.csv",           "Customization_furniture.csv", "BeveragesShop_Reputation.csv",
                         "BeveragesShop_Menu.csv", "BeveragesShop_Ingredient.csv", "Dungeon_Buffs.csv",
                         "Farming_Crops.csv"};  // Items.csv left out
  // Every file carries its own name in its single data row, so a table loaded from the wrong file
  // shows up as a wrong name.
  for (const char* f : files) roots.game.put(std::string("data/") + f, std::string("id,File\nrow,") + f + "\n");
  log::LogCapture cap;
  DataTables t = loadDataTables();
  // Must stay in the same order as files, since the loop pairs the two by index.
  const DataTable* all[] = {&t.Localdata,
                            &t.Localdata_Furniture,
                            &t.Localdata_Reputation_BeveragesShop,
                            &t.Localdata_BeveragesShop_Menu,
                            &t.Localdata_BeveragesShop_Ingredient,
                            &t.Localdata_Dungeon_Buffs,
                            &t.Localdata_Farming_Crops};
  for (std::size_t i = 0; i < std::size(all); ++i)
    EXPECT_EQ(LocalData_get_string(*all[i], "row", "File"), Value(files[i])) << files[i];
  // One absent file leaves only its own table null; the seven above still load.
  EXPECT_FALSE(t.Localdata_Items);
}

TEST(DataTables, RoomDataIsTheJsonUpToTheFirstZeroByte) {
  testutil::TempRoots roots;
  // The zero byte is appended as a char because a C string literal would end there. What follows
  // is not JSON, so parsing succeeds only if reading stops at that byte.
  roots.game.put("data/DungeonRoomData.json", std::string(R"({"room_0":{"w":20}})") + '\0' + "\xFF garbage");
  Value rooms = load_roomData("DungeonRoomData");
  ASSERT_TRUE(rooms.isRecord());
  EXPECT_EQ(rooms.get("room_0").get("w"), Value(20));

  // Cut off after the colon. A malformed file and an absent one both answer undefined, and the log
  // names the file once for each.
  roots.game.put("data/Broken.json", "{\"room_0\":");
  log::LogCapture cap;
  EXPECT_TRUE(load_roomData("Broken").isUndefined());
  EXPECT_TRUE(load_roomData("Missing").isUndefined());
  EXPECT_EQ(cap.count("Broken.json"), 1);
  EXPECT_EQ(cap.count("Missing.json"), 1);
}

}  // namespace
}  // namespace fw::game
