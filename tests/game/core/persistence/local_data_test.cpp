/*
 * Checks cell lookup, numeric reads, position search, text splitting and loading for CSV tables.
 * The lookup tests share a fixture with one small table and a log capture, because a failed call
 * is recognised by two things together: its answer (undefined or -1) and the exact line it logs.
 * The log is compared as a whole, so the capture has to be cleared between cases or earlier lines
 * would fail the later ones. The splitter tests need no table, and the last test loads a real file
 * from a temporary game root.
 */
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "game/core/persistence/local_data.hpp"
#include "tests/engine/files/temp_dir.hpp"

namespace fw::game {
namespace {

// A small table in the shipped form: ids down column 0, keys along row 0. Cell (0, 0)
// holds "id", which is neither an id nor a key.
DataTable itemsTable() {
  // The rows hold the edge cases: an id that occurs twice, a quoted cell with a comma in it, a
  // number with blanks around it, one too large for a double, and empty cells.
  return std::make_shared<const files::CsvTable>(files::parseCsv(
      "id,Name,MaxStack,Price,Range,Level,Huge,Empty,Dash\n"
      "Items_0100,Seed,99,12.5,\"3,6\",Lv2,1e999,,-\n"
      "Items_2000,Tomato,20, 7 ,1|2,3,0,,\n"
      "Items_0100,Duplicate,1,1,1,1,1,,\n"));
}

// GoogleTest builds a new fixture for each test, so each starts with a fresh table and an empty
// capture.
class LocalDataTest : public ::testing::Test {
 protected:
  DataTable t = itemsTable();
  log::LogCapture cap;
};

TEST_F(LocalDataTest, CellsByIdKeyAndNumber) {
  EXPECT_EQ(LocalData_get_string(t, "Items_0100", "Name"), Value("Seed")) << "the first row with the id wins";
  EXPECT_EQ(LocalData_get_string(t, "Items_2000", "MaxStack"), Value("20"));
  // Numbers are raw positions, row first and then column, with the header as row 0. Row 2, column
  // 1 is therefore Tomato.
  EXPECT_EQ(LocalData_get_string(t, 2, 1), Value("Tomato"));
  EXPECT_EQ(LocalData_get_string(t, 0, 1), Value("Name")) << "row numbers reach the header";
  EXPECT_EQ(LocalData_get_string(t, "Items_0100", 0), Value("Items_0100"));
  EXPECT_EQ(LocalData_get_string(t, "Items_0100", "Range"), Value("3,6"));
  // An empty cell is a successful read that yields "" and logs nothing; undefined is kept for
  // failed lookups.
  EXPECT_EQ(LocalData_get_string(t, "Items_0100", "Empty"), Value(""));
  EXPECT_TRUE(cap.lines().empty());
}

// Row and column are Values so that a case can pass a text, a number, a flag, an array or
// undefined. The last field is the entire log expected from the call.
struct LookupFailure {
  const char* label;
  Value row;
  Value column;
  const char* line;
};

TEST_F(LocalDataTest, FailedLookupsWriteExactlyTheirOneLine) {
  // The row is resolved before the column, so the first case, wrong in both, logs only the id
  // line. A value of the wrong type gets a different line from a position or name that is not
  // found.
  const LookupFailure cases[] = {
      {"unknown id stops before the key", "Items_9999", "NoSuchKey", "_id提供不正确"},
      {"cell (0,0) is not an id", "id", "Name", "_id提供不正确"},
      {"negative row", -1, "Name", "_id提供不正确"},
      {"row past the end", 99, "Name", "_id提供不正确"},
      {"flag as row", true, "Name", "_id不是实数或字符串"},
      {"array as row", Value::array({1}), "Name", "_id不是实数或字符串"},
      {"unknown key", "Items_0100", "Colour", "_key提供不正确"},
      {"cell (0,0) is not a key", "Items_0100", "id", "_key提供不正确"},
      {"negative column", "Items_0100", -2, "_key提供不正确"},
      {"column past the end", 1, 50, "_key提供不正确"},
      {"undefined column", "Items_0100", Value(), "_key不是实数或字符串"},
  };
  for (const LookupFailure& c : cases) {
    cap.clear();
    EXPECT_TRUE(LocalData_get_string(t, c.row, c.column).isUndefined()) << c.label;
    EXPECT_EQ(cap.lines(), std::vector<std::string>{c.line}) << c.label;
  }
  cap.clear();
  // Without a table the lookup fails before looking at the id. The numeric read adds no line of
  // its own, hence two lines for two calls.
  EXPECT_TRUE(LocalData_get_string(DataTable{}, "Items_0100", "Name").isUndefined());
  EXPECT_TRUE(LocalData_get_real(DataTable{}, "Items_0100", "Price").isUndefined());
  EXPECT_EQ(cap.lines(), (std::vector<std::string>{"_grid不是网格", "_grid不是网格"}));
}

TEST_F(LocalDataTest, RealsAreWholeFiniteNumbers) {
  // The cell's whole text has to be a number: "12.5" gives 12.5 and " 7 " gives 7, whereas "Lv2"
  // and "3,6" are refused even though they contain digits.
  EXPECT_EQ(LocalData_get_real(t, "Items_0100", "Price"), Value(12.5));
  EXPECT_EQ(LocalData_get_real(t, "Items_0100", "MaxStack"), Value(99));
  EXPECT_EQ(LocalData_get_real(t, "Items_2000", "Price"), Value(7)) << "blanks around a number are fine";
  EXPECT_TRUE(cap.lines().empty());
  // No digit at all, a word with a digit, and a number a double cannot hold.
  for (const char* key : {"Empty", "Dash", "Level", "Huge", "Range"}) {
    cap.clear();
    EXPECT_TRUE(LocalData_get_real(t, "Items_0100", key).isUndefined()) << key;
    EXPECT_EQ(cap.lines(), std::vector<std::string>{"返回值不是实数"}) << key;
  }
  cap.clear();
  EXPECT_TRUE(LocalData_get_real(t, "Items_9999", "Price").isUndefined());
  EXPECT_EQ(cap.lines(), std::vector<std::string>{"_id提供不正确"}) << "a failed lookup is not also a bad number";
}

TEST_F(LocalDataTest, PositionsOfIdsAndKeys) {
  EXPECT_EQ(LocalData_find_id(t, "Items_2000"), 2);
  EXPECT_EQ(LocalData_find_id(t, "Items_0100"), 1);
  // The search takes in cell (0,0), unlike LocalData_get_string, which refuses "id" as a row. An
  // answer of 0 is thus a hit, and only -1 means not found.
  EXPECT_EQ(LocalData_find_id(t, "id"), 0) << "the header row counts here";
  EXPECT_EQ(LocalData_find_id(t, "Items_9999"), -1);
  EXPECT_EQ(LocalData_find_key(t, "Price"), 3);
  EXPECT_EQ(LocalData_find_key(t, "id"), 0);
  EXPECT_EQ(LocalData_find_key(t, "Colour"), -1);
  EXPECT_TRUE(cap.lines().empty());
  // A text that is not found gives -1 silently, as the empty log above shows; an argument that is
  // not a text gives -1 and a log line.
  EXPECT_EQ(LocalData_find_id(t, 1), -1);
  EXPECT_EQ(LocalData_find_key(t, Value()), -1);
  EXPECT_EQ(cap.lines(), (std::vector<std::string>{"参数不是字符串", "参数不是字符串"}));
  cap.clear();
  EXPECT_EQ(LocalData_find_id(DataTable{}, "Items_0100"), -1);
  EXPECT_EQ(cap.lines(), std::vector<std::string>{"_grid不是网格"});
}

// Arrays of texts written compactly for comparison: [a,[b,c]].
Value texts(std::initializer_list<Value> items) { return Value::array(items); }

// Empty pieces are kept at the start and in the middle, but one after the final separator is
// dropped: "a,,b" gives three pieces, "a," one, and "," a single empty text.
TEST(Splitters, OneSeparator) {
  const struct {
    const char* text;
    Value expected;
  } cases[] = {
      {"a,,b", texts({"a", "", "b"})}, {",a", texts({"", "a"})}, {"a,", texts({"a"})},
      {",", texts({""})},              {"", texts({})},          {"abc", texts({"abc"})},
  };
  // deepEquals is needed because == on arrays compares identity, and the result is always a new
  // array.
  for (const auto& c : cases)
    EXPECT_TRUE(string_to_array(c.text, ",").deepEquals(c.expected))
        << c.text << " -> " << string_to_array(c.text, ",").debugString();
}

// The text is cut at | first, then at :, then at the comma, and a level whose separator is absent
// adds no nesting. "p:1,2|q:3" splits into "p:1,2" and "q:3"; the first becomes [p,[1,2]] and the
// second [q,3].
TEST(Splitters, ListCells) {
  const struct {
    const char* cell;
    Value expected;
  } cases[] = {
      {"1|2", texts({"1", "2"})},
      {"a:b|c", texts({texts({"a", "b"}), "c"})},
      {"x:1,2", texts({"x", texts({"1", "2"})})},
      {"p:1,2|q:3", texts({texts({"p", texts({"1", "2"})}), texts({"q", "3"})})},
      {"3,6", texts({"3", "6"})},
      {"a,b|c", texts({texts({"a", "b"}), "c"})},
      {" a : b ", texts({" a ", " b "})},  // blanks are data
  };
  log::LogCapture cap;
  for (const auto& c : cases) {
    Value got = LocalData_string_to_array(Value(c.cell));
    EXPECT_TRUE(got.deepEquals(c.expected)) << c.cell << " -> " << got.debugString();
  }
  EXPECT_TRUE(cap.lines().empty());

  // With no separator present the answer is an empty array plus a log line, so "abc" is not
  // returned as a single element the way string_to_array does it.
  for (const char* plain : {"", "abc"}) {
    cap.clear();
    Value got = LocalData_string_to_array(Value(plain));
    ASSERT_TRUE(got.isArray()) << plain;
    EXPECT_TRUE(got.arr().empty()) << plain;
    EXPECT_EQ(cap.lines(), std::vector<std::string>{"未找到关键字"}) << plain;
  }
  cap.clear();
  // A value that is not a text gives undefined, not an empty array, and logs a different line.
  EXPECT_TRUE(LocalData_string_to_array(Value(12)).isUndefined());
  EXPECT_EQ(cap.lines(), std::vector<std::string>{"参数有误"});
}

TEST(LocalDataLoad, ReadsFromTheGameDataAndAnswersNothingForAMissingFile) {
  testutil::TempRoots roots;
  // The file has a byte order mark, CRLF line ends and a quoted comma. If the carriage return
  // stayed on the header, its last key would be "Name\r" and the lookup below would fail.
  roots.game.put("data/Items.csv", "\xEF\xBB\xBFid,Name\r\nItems_0100,\"Seed, small\"\r\n");
  DataTable t = LocalData_load("Items.csv");
  ASSERT_TRUE(t);
  EXPECT_EQ(LocalData_get_string(t, "Items_0100", "Name"), Value("Seed, small"));
  log::LogCapture cap;
  // A file that does not exist and a path that climbs out of the data directory both give a null
  // table.
  EXPECT_FALSE(LocalData_load("Farming_Crops.csv"));
  EXPECT_FALSE(LocalData_load("../Items.csv"));
}

}  // namespace
}  // namespace fw::game
