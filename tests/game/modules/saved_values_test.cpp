// Every module's table of saved values against the save document: each document key has
// exactly one row and one place, every row's value goes through the member and back into a
// written file unchanged (for a new game's first save and for a stored save of a later
// day), and each named row is what the registry and the dump show. The settings rows
// likewise through the settings file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/vars/registry.hpp"
#include "game/core/globals.hpp"
#include "game/core/module.hpp"
#include "game/core/persistence/config_file.hpp"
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

TEST_F(SavedValueTable, EveryDocumentKeyHasExactlyOneRowAndPlace) {
  std::vector<std::string> rowKeys;
  std::set<int> places;
  for (const g::SavedValue& row : g::allSavedValues()) {
    rowKeys.push_back(row.key);
    places.insert(row.place);
    EXPECT_TRUE(row.toDocument && row.fromDocument) << row.key;
    EXPECT_EQ(row.name.empty(), !row.bind) << row.key << ": a named row binds its member, an unnamed one nothing";
  }
  const std::set<std::string> unique(rowKeys.begin(), rowKeys.end());
  EXPECT_EQ(unique.size(), rowKeys.size()) << "a key described twice";
  // Places 1 to N, each once: the document's order is the places' order.
  ASSERT_EQ(places.size(), rowKeys.size()) << "two rows share a place";
  EXPECT_EQ(*places.begin(), 1);
  EXPECT_EQ(*places.rbegin(), static_cast<int>(rowKeys.size()));
  const std::vector<std::string> declared = g::SaveFile("rows").keys();
  EXPECT_EQ(unique, std::set<std::string>(declared.begin(), declared.end()));
}

// Scripts and dumps reach each named row's member: what the registry answers is the row's
// document value, and a value set by name is what the next save writes.
TEST_F(SavedValueTable, NamedRowsAreBoundInTheRegistry) {
  g::registerGlobals();
  fw::VarRegistry& r = g::globalRegistry();
  const g::SaveFile defaults("defaults");
  for (const g::SavedValue& row : g::allSavedValues()) {
    row.fromDocument(defaults.get(row.key));
    if (row.name.empty()) {
      EXPECT_FALSE(r.has(row.key)) << row.key << " is reached through another name";
      continue;
    }
    ASSERT_TRUE(r.has(row.name)) << row.name;
    EXPECT_TRUE(r.get(row.name).deepEquals(row.toDocument())) << row.name;
  }
  ASSERT_TRUE(r.set("money", fw::Value(1234)));
  ASSERT_TRUE(r.set("usableBullet", fw::Value::array({"bullet_sago"})));
  g::SaveFile to("to");
  g::writeSavedValues(to);
  EXPECT_EQ(to.get("Money"), fw::Value(1234));
  EXPECT_TRUE(to.get("UsableBullet").deepEquals(fw::Value::array({"bullet_sago"})));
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

// Every settings row: a value other than its default, saved, read back into a fresh
// settings document, equal; the file holds exactly the rows, in their order.
TEST(SettingsRows, EveryRowIsWrittenReadBackAndEqual) {
  using T = fw::SaveDocument::Type;
  g::ConfigFile written;
  std::vector<std::string> keys;
  for (const g::SettingRow& row : g::settingRows()) {
    keys.push_back(row.key);
    EXPECT_TRUE(written.get(row.key).deepEquals(row.defaultValue)) << row.key;
    fw::Value other;
    switch (row.type) {
      case T::Text: other = fw::Value("Japanese"); break;
      case T::Flag: other = fw::Value(!row.defaultValue.truthy()); break;
      case T::Number: other = fw::Value(row.defaultValue.real() - 1); break;
      case T::Record: other = fw::Value::record(); other.rec().set("account_a", fw::Value::record()); break;
      default: FAIL() << row.key << ": a settings type the test does not know";
    }
    written.set(row.key, other);
    EXPECT_TRUE(written.get(row.key).deepEquals(other)) << row.key << " refused its own type";
  }
  EXPECT_EQ(written.keys(), keys);
  g::ConfigFile back;
  std::string reason;
  ASSERT_TRUE(back.decode(written.encode(), reason)) << reason;
  EXPECT_TRUE(back.refusedKeys().empty());
  for (const std::string& key : keys) EXPECT_TRUE(back.get(key).deepEquals(written.get(key))) << key;
}
