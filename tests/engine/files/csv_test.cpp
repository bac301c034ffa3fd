/*
 * Feeds CSV text to parseCsv and compares the table with expected rows, which rowsOf first copies
 * into nested vectors. A parameterised suite holds the small cases, random text checks the shape
 * of the grid, and a temporary folder checks readCsv from disk. The last test captures the log
 * while a table runs past its cell limit, and checks that the row that fitted is kept and a single
 * line is logged.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/files/csv.hpp"
#include "tests/engine/files/temp_dir.hpp"

namespace fw::files {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Reads width() cells from each row, so padding shows up as empty strings in the comparison, and a
// table without rows gives an empty outer vector.
Rows rowsOf(const CsvTable& t) {
  Rows out(static_cast<std::size_t>(t.height()));
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) out[static_cast<std::size_t>(y)].push_back(t.at(x, y));
  return out;
}

struct CsvCase {
  const char* label;
  std::string text;
  Rows expected;
};

class CsvParse : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvParse, GivesTheExpectedGrid) {
  EXPECT_EQ(rowsOf(parseCsv(GetParam().text)), GetParam().expected);
}

// The widest row sets the width: under "a,b,c" the row "1" gains two empty cells. A final line
// break adds no row, but the empty line inside "a\n\nb" counts as a row with one empty cell.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvParse,
    ::testing::Values(
        CsvCase{"plain", "id,Name\nItems_0100,Seed\n", {{"id", "Name"}, {"Items_0100", "Seed"}}},
        CsvCase{"no final break", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}},
        CsvCase{"crlf", "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}},
        CsvCase{"quoted comma", "id,range\nx,\"3,6\"\n", {{"id", "range"}, {"x", "3,6"}}},
        CsvCase{"doubled quotes", "\"say \"\"hi\"\"\",b", {{"say \"hi\"", "b"}}},
        CsvCase{"line breaks in quotes", "\"two\r\nlines\",x\ny,z", {{"two\r\nlines", "x"}, {"y", "z"}}},
        CsvCase{"ragged rows padded", "a,b,c\n1\n2,3", {{"a", "b", "c"}, {"1", "", ""}, {"2", "3", ""}}},
        CsvCase{"stray quotes kept", "ab\"c,d\"\n", {{"ab\"c", "d\""}}},
        CsvCase{"text after closing quote", "\"ab\"cd,e", {{"abcd", "e"}}},
        CsvCase{"empty cells", ",,\n,x,", {{"", "", ""}, {"", "x", ""}}},
        CsvCase{"empty line in the middle", "a\n\nb", {{"a"}, {""}, {"b"}}},
        CsvCase{"bom skipped", "\xEF\xBB\xBFid,x\n", {{"id", "x"}}},
        CsvCase{"unterminated quote runs to the end", "\"open,a\nb", {{"open,a\nb"}}},
        CsvCase{"lone quote", "\"", {{""}}},
        CsvCase{"empty text", "", {}}),
    [](const auto& info) {
      // gtest allows only letters, digits and underscores in these names, so "no final break"
      // becomes no_final_break. Labels that differ only in punctuation would clash.
      std::string n = info.param.label;
      for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return n;
    });

// Random text over the characters that matter to the reader: it must never fail, and the
// grid must cover every row it read.
TEST(Csv, AnyInputGivesARectangularGrid) {
  // The fixed seed repeats the same texts on each run, so a failure can be reproduced.
  std::mt19937 gen(7);
  const std::string alphabet = "\",\r\na \xEF\xBB\xBF";
  for (int round = 0; round < 3000; ++round) {
    std::string text(gen() % 40, ' ');
    for (char& c : text) c = alphabet[gen() % alphabet.size()];
    CsvTable t = parseCsv(text);
    EXPECT_GE(t.width(), t.height() > 0 ? 1 : 0) << text;
  }
}

TEST(Csv, ReadsFilesAndAnswersNothingForAMissingOne) {
  testutil::TempDir dir;
  dir.put("t.csv", "k,v\r\nx,\"1,2\"\r\n");
  auto t = readCsv(dir / "t.csv");
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ(rowsOf(*t), (Rows{{"k", "v"}, {"x", "1,2"}}));
  EXPECT_FALSE(readCsv(dir / "missing.csv").has_value());
}

}  // namespace
}  // namespace fw::files

namespace fw::files {
namespace {

// A 3 MB text whose widest row and row count multiply to a trillion cells: the table stops
// at the limit, reported once, instead of allocating them.
TEST(Csv, ATablePastTheCellLimitKeepsTheRowsThatFit) {
  // 1048575 commas separate 1048576 cells, so the first row alone fills the limit exactly. Row 2
  // would need another full width of padding, which is why the height stays at 1.
  std::string text((1 << 20) - 1, ',');
  text += "\n";
  text += std::string(2'000'000, '\n');
  log::LogCapture log;
  const CsvTable t = parseCsv(text, "wide.csv");
  EXPECT_EQ(t.width(), 1 << 20);
  EXPECT_EQ(t.height(), 1);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("csv: wide.csv: row 2, column 1: past 1048576 cells"))
      << (log.lines().empty() ? "" : log.lines().front());
}

}  // namespace
}  // namespace fw::files
