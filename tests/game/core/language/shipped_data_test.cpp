// The localisation table and dialogue files the game ships: each reads cleanly, and each
// holds the keys and nodes that room travel and its toasts look up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/dialogue/runner.hpp"
#include "engine/files/csv.hpp"
#include "engine/files/file_io.hpp"
#include "engine/localisation/localisation.hpp"

namespace {

std::filesystem::path dataDir() {
  const char* root = std::getenv("FW_SOURCE_DIR");
  return std::filesystem::path(root ? root : ".") / "data";
}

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
