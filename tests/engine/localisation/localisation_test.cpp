/*
 * Checks a translation table loaded from a grid of cells: which header columns count as languages,
 * and what text a key gives. Rows written as nested lists are turned into a grid, loaded into a
 * fresh table for each test, and read back. Lookups depend on the language set last, so
 * setLanguage comes before each text call whose answer is to be in that language.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/localisation/localisation.hpp"

namespace {

fw::Grid<std::string> table(const std::vector<std::vector<std::string>>& rows) {
  std::size_t w = 0;
  // The longest row sets the width, so shorter rows fit too and leave their remaining cells
  // untouched.
  for (const auto& r : rows) w = std::max(w, r.size());
  fw::Grid<std::string> g(static_cast<int>(w), static_cast<int>(rows.size()));
  for (std::size_t y = 0; y < rows.size(); ++y)
    for (std::size_t x = 0; x < rows[y].size(); ++x) g.at(static_cast<int>(x), static_cast<int>(y)) = rows[y][x];
  return g;
}

const std::string kSep(18, '-');

fw::LocalisationTable sample() {
  fw::LocalisationTable t;
  t.load(table({{"key", "Chinese", "Comments", "English"},
                {"", "[\"zh-CN\",\"zh-Hans\"]", "", "en"},
                {"hello", "你好", "greeting", "Hello"},
                {kSep, "", "title screen", ""},
                {"", "ignored", "", "ignored"},
                {"money", "%s 元", "", "%s coins and %s souls"},
                {"hello", "重复", "", "Duplicate"}}));
  return t;
}

}  // namespace

TEST(LocalisationTable, LanguagesComeFromTheHeaderButNotComments) {
  fw::LocalisationTable t = sample();
  EXPECT_EQ(t.languages(), (std::vector<std::string>{"Chinese", "English"}));
  EXPECT_FALSE(t.hasLanguage("Comments"));
  EXPECT_EQ(t.locales("Chinese"), (std::vector<std::string>{"zh-CN", "zh-Hans"}));
  EXPECT_EQ(t.locales("English"), (std::vector<std::string>{"en"}));
}

TEST(LocalisationTable, LookupRules) {
  fw::LocalisationTable t = sample();
  struct Case {
    const char* language;
    const char* key;
    std::vector<std::string> args;
    std::string want;
  };
  const Case cases[] = {
      {"Chinese", "hello", {}, "你好"},              // the first of two rows wins
      {"English", "hello", {}, "Hello"},
      {"English", "missing_key", {}, "missing_key"},  // a missing key answers the key
      {"English", "", {}, ""},                        // skipped rows are no keys
      {"English", "money", {"5", "2"}, "5 coins and 2 souls"},
      {"English", "money", {"5"}, "5 coins and %s souls"},  // placeholders beyond the arguments stay
      {"Chinese", "money", {"7", "extra"}, "7 元"},
      {"Klingon", "hello", {}, "unknown.hello"},      // no language in force
  };
  for (const Case& c : cases) {
    // A refused name also drops the language set before: Klingon follows a Chinese case, yet hello
    // gives unknown.hello and not the Chinese text.
    t.setLanguage(c.language);
    EXPECT_EQ(t.text(c.key, c.args), c.want) << c.language << " " << c.key;
  }
  // Comments is a header cell, yet it is refused as a language.
  EXPECT_FALSE(t.setLanguage("Comments"));
  EXPECT_EQ(t.text("hello"), "unknown.hello");
  EXPECT_FALSE(t.hasKey(kSep));
}
