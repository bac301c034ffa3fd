// Every module's table of saved values against the save document: each document key has
// exactly one row, and every row's value goes through the member and back into a written
// file unchanged, for a new game's first save and for a stored save of a later day.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "game/core/globals.hpp"
#include "game/core/module.hpp"
#include "game/core/persistence/save_file.hpp"
#include "game/core/persistence/saved_values.hpp"
#include "game/modules.hpp"

namespace g = fw::game;

namespace {

std::vector<std::uint8_t> storedSave() {
  const char* src = std::getenv("FW_SOURCE_DIR");
  std::ifstream in(std::filesystem::path(src ? src : ".") / "tests/game/flows/data/save_day4.ssave", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SavedValueTable : public ::testing::Test {
 protected:
  void SetUp() override { g::installGameModules(); }
  void TearDown() override {
    g::resetGlobals();
    g::installModules({});
  }
};

}  // namespace

TEST_F(SavedValueTable, EveryDocumentKeyHasExactlyOneRow) {
  std::vector<std::string> rowKeys;
  for (const g::SavedValue& row : g::allSavedValues()) {
    rowKeys.push_back(row.key);
    EXPECT_TRUE(row.toDocument && row.fromDocument) << row.key;
  }
  const std::set<std::string> unique(rowKeys.begin(), rowKeys.end());
  EXPECT_EQ(unique.size(), rowKeys.size()) << "a key described twice";
  const std::vector<std::string> declared = g::SaveFile("rows").keys();
  EXPECT_EQ(unique, std::set<std::string>(declared.begin(), declared.end()));
}

TEST_F(SavedValueTable, EveryRowIsWrittenReadBackAndEqual) {
  struct Source {
    const char* name;
    std::vector<std::uint8_t> bytes;  // empty: a new game's defaults
  };
  for (const Source& src : {Source{"new game", {}}, Source{"stored day 4", storedSave()}}) {
    SCOPED_TRACE(src.name);
    g::SaveFile from("from");
    const g::SavedValues rows = g::allSavedValues();
    if (src.bytes.empty()) {
      // A new game's defaults as its first day end writes them: the stored 11-slot backpack
      // is held as the run's 18 slots, the empty plots as fresh ones.
      g::SaveFile defaults("defaults");
      for (const g::SavedValue& row : rows) row.fromDocument(defaults.get(row.key));
      g::writeSavedValues(from);
      EXPECT_EQ(from.get("PlayerBackpack").arr().size(), 18u);
      EXPECT_EQ(from.get("soil_0").arr().size(), 15u);
      EXPECT_EQ(from.get("soil_1").arr().size(), 5u);
    } else {
      std::string reason;
      ASSERT_TRUE(from.decode(src.bytes, reason)) << reason;
      ASSERT_TRUE(from.refusedKeys().empty());
    }
    // Into the members, reader by reader as the game does, and each row's value back out.
    for (const g::SavedValue& row : rows) row.fromDocument(from.get(row.key));
    for (const g::SavedValue& row : rows)
      EXPECT_TRUE(row.toDocument().deepEquals(from.get(row.key))) << row.key << ": " << row.toDocument().debugString();
    // Written into a fresh document, encoded and read back: the same document.
    g::SaveFile to("to");
    g::writeSavedValues(to);
    g::SaveFile back("back");
    std::string reason;
    ASSERT_TRUE(back.decode(to.encode(), reason)) << reason;
    for (const std::string& key : from.keys())
      EXPECT_TRUE(back.get(key).deepEquals(from.get(key))) << key << ": " << back.get(key).debugString();
  }
}
