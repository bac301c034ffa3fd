// The localisation table and dialogue files the game ships: each reads cleanly, and each
// holds the keys and nodes that room travel and its toasts look up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/dialogue/runner.hpp"
#include "engine/files/csv.hpp"
#include "engine/files/file_io.hpp"
#include "engine/localisation/localisation.hpp"

namespace {

std::filesystem::path sourceDir() {
  const char* root = std::getenv("FW_SOURCE_DIR");
  return root ? root : ".";
}
std::filesystem::path dataDir() { return sourceDir() / "data"; }

}  // namespace

TEST(ShippedLanguageData, EveryLanguageHasTheTravelKeys) {
  auto grid = fw::files::readCsv(dataDir() / "language_test.csv");
  ASSERT_TRUE(grid) << "data/language_test.csv";
  fw::LocalisationTable table;
  table.load(*grid);
  for (const char* language : {"Chinese", "English", "Japanese"}) {
    ASSERT_TRUE(table.setLanguage(language)) << language;
    for (const char* key : {"notic_obtained", "notic_unlocked", "ingredient_boba", "ingredient_matcha"}) {
      EXPECT_TRUE(table.hasKey(key)) << key;
      EXPECT_FALSE(table.text(key).empty()) << language << " " << key;
    }
  }
}

// A text written where a key belongs (a hint drawn with its Chinese words as the key) shows
// that text in every language, or the key itself: each key the game's code names as a literal
// to loc() or to a key-hint pill is in the table with a text in each language.
TEST(ShippedLanguageData, EveryKeyTheCodeNamesHasATextInEachLanguage) {
  auto grid = fw::files::readCsv(dataDir() / "language_test.csv");
  ASSERT_TRUE(grid);
  fw::LocalisationTable table;
  table.load(*grid);
  const std::regex call(R"re(\b(?:loc|draw_notification_guide|interactHint)\(\s*"([^"]*)")re");
  std::set<std::string> keys;
  for (const auto& f : std::filesystem::recursive_directory_iterator(sourceDir() / "game")) {
    if (f.path().extension() != ".cpp") continue;
    std::ifstream in(f.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    for (std::sregex_iterator m(s.begin(), s.end(), call), end; m != end; ++m) keys.insert((*m)[1].str());
  }
  ASSERT_GT(keys.size(), 20u) << "the game's sources were not found under " << sourceDir();
  for (const std::string& key : keys)
    EXPECT_TRUE(std::all_of(key.begin(), key.end(), [](char c) { return c > ' ' && c < 127; }))
        << "\"" << key << "\" is a text, not a key";
  for (const char* language : {"Chinese", "English", "Japanese"}) {
    ASSERT_TRUE(table.setLanguage(language));
    for (const std::string& key : keys) {
      EXPECT_TRUE(table.hasKey(key)) << key;
      EXPECT_FALSE(table.text(key).empty()) << language << " " << key;
    }
  }
}

TEST(ShippedLanguageData, EveryDialogueFileReadsCleanlyWithTheGuideNodes) {
  for (const char* language : {"Chinese", "English", "Japanese"}) {
    SCOPED_TRACE(language);
    const std::string name = std::string("test_text_") + language + ".yarn";
    auto text = fw::files::readText(dataDir() / name);
    ASSERT_TRUE(text) << name;
    fw::dialogue::Runner runner;
    EXPECT_TRUE(runner.load(*text, name));
    for (const char* node : {"Guide_firstday_myroom_offWork", "Guide_firstday_offWork"})
      EXPECT_TRUE(runner.hasNode(node)) << node;
  }
}
