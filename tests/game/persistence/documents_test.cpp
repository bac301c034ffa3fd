/*
 * Checks what settings and save documents hold when new and what survives a trip through disk. The
 * first tests build documents in memory and pin key order, types and default values. The tests on
 * DocumentFiles then use a temporary storage folder: they call save and parse the written file, or
 * plant a hand-made file and load it into a new document. Both directions share one layout, a
 * 64-byte header followed by JSON text, which fileBytes writes and bodyOf skips.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/log.hpp"
#include "engine/files/file_io.hpp"
#include "engine/files/json.hpp"
#include "game/core/persistence/config_file.hpp"
#include "game/core/persistence/save_file.hpp"
#include "tests/engine/files/temp_dir.hpp"

namespace fw::game {
namespace {

using Type = SaveDocument::Type;

// Makes a file image by hand: 64 header bytes, zero except for the first 11, then the JSON text
// from offset 64. bodyOf cuts at the same offset, so the two must change together.
std::string fileBytes(std::string_view body) {
  std::string out(64, '\0');
  // The 11 bytes are five letters, an explicit zero byte and five characters of version text. The
  // literal is split after \0 because "\01" in one piece would be read as a single octal escape
  // and lose a byte.
  std::memcpy(out.data(), "SSAVE\0" "1.4.0", 11);
  return out + std::string(body);
}

// Expects at least 64 bytes: on a shorter file substr throws std::out_of_range, which fails the
// test rather than yielding an empty body.
Value bodyOf(const testutil::TempDir& dir, std::string_view file) {
  return files::parseJson(dir.read(file).substr(64));
}

TEST(ConfigFile, DeclaresTheSettingsInOrderWithTheirDefaults) {
  ConfigFile c;
  EXPECT_EQ(c.name(), "");
  // Comparing whole vectors pins the order as well as the names, so a setting that is added,
  // dropped or moved fails here.
  EXPECT_EQ(c.keys(), (std::vector<std::string>{"Language", "FullScreen", "Multply", "GlobalVolume", "MusicVolume",
                                                "SFXVolume", "Account"}));
  EXPECT_EQ(c.get("Language"), Value("Chinese"));
  EXPECT_EQ(c.typeOf("FullScreen"), Type::Flag);
  EXPECT_EQ(c.get("FullScreen"), Value(true));
  EXPECT_EQ(c.get("Multply"), Value(4));
  for (const char* k : {"GlobalVolume", "MusicVolume", "SFXVolume"}) EXPECT_EQ(c.get(k), Value(100)) << k;
  // An ASSERT, because the next line calls rec(), which needs a record.
  ASSERT_TRUE(c.get("Account").isRecord());
  EXPECT_TRUE(c.get("Account").rec().empty());
}

TEST(SaveFile, DeclaresTheTwentyFiveKeysInSaveOrder) {
  SaveFile s("save");
  EXPECT_EQ(s.name(), "save");
  // These 25 names are also the count that the written file must show in
  // NeverLoadedDocumentsWriteEveryKey, so a new key changes both places.
  EXPECT_EQ(s.keys(),
            (std::vector<std::string>{"GameDays", "Money", "Souls", "UsableRecipe", "UsableIngredients",
                                      "score_yesterday_beveragesShop", "Bullet", "UsableBullet", "curPassiveSkills",
                                      "soil_0", "soil_1", "unlockedSoils", "subQuestNode", "questCounter",
                                      "addIngIndex", "hasBoss", "defeatBoss", "defeatBossGuideUI", "UI_beveragesShop",
                                      "favorability_beveragesShop", "level_favorability_beveragesShop",
                                      "PlayerBackpack", "inventory_furniture", "npc_dailyText",
                                      "FurnitureData_beveragesShop"}));
  EXPECT_EQ(s.get("Money"), Value(500));
  EXPECT_EQ(s.get("addIngIndex"), Value(-1));
  EXPECT_EQ(s.get("Bullet"), Value("bullet_boba"));
  // Contrast with FullScreen above, which is declared as a Flag.
  EXPECT_EQ(s.typeOf("hasBoss"), Type::Number) << "boss flags are stored as 0/1 numbers";
}

TEST(SaveFile, LongDefaultsAreExact) {
  SaveFile s("save");
  const Value ing = s.get("UsableIngredients");
  // The size is asserted first because index 12, read below, is the last of the 13 entries.
  ASSERT_EQ(ing.arr().size(), 13u);
  // The same ingredient stands at 8 and at 10, with a lower number between them, so sorting the
  // default list or dropping duplicates would break these checks.
  EXPECT_EQ(ing.at(8), Value("Ingredient_0010"));
  EXPECT_EQ(ing.at(9), Value("Ingredient_0007"));
  EXPECT_EQ(ing.at(10), Value("Ingredient_0010"));
  EXPECT_EQ(ing.at(12), Value("Ingredient_0012"));

  const Value bag = s.get("PlayerBackpack");
  ASSERT_EQ(bag.arr().size(), static_cast<std::size_t>(SaveFile::kDefaultBackpackSlots));
  // An entry can be the bare number -1 or an [id, count] pair, so code that walks the backpack has
  // to tell the two apart.
  EXPECT_EQ(bag.at(0), Value(-1));
  EXPECT_TRUE(bag.at(1).deepEquals(Value::array({"Items_3315", 1})));
  EXPECT_TRUE(bag.at(4).deepEquals(Value::array({"Items_2000", 3})));
  EXPECT_TRUE(bag.at(10).deepEquals(Value::array({"Items_0100", 5})));

  EXPECT_EQ(s.get("curPassiveSkills").rec().size(), 7u);
  EXPECT_EQ(s.get("curPassiveSkills").get("bounce_amount_up"), Value(0));
  EXPECT_TRUE(s.get("questCounter").get("dungeonTask0").deepEquals(Value::array({0, 0})));
  EXPECT_EQ(s.get("inventory_furniture").get("Furniture_0201"), Value(2));
  EXPECT_EQ(s.get("npc_dailyText").rec().size(), 7u);
  EXPECT_EQ(s.get("npc_dailyText").get("npc_dianzhang"), Value("npc_dianzhang_daily_first"));
  EXPECT_TRUE(s.get("unlockedSoils").deepEquals(Value::array({"soil_0"})));
  EXPECT_TRUE(s.get("soil_0").arr().empty());

  const Value layout = s.get("FurnitureData_beveragesShop");
  // The entry count is checked apart from the two samples below, so a lost or extra piece of
  // furniture is noticed even if furniture_3 and furniture_13 are right.
  ASSERT_EQ(layout.rec().size(), 14u);
  const Value counter = layout.get("furniture_3");
  EXPECT_EQ(counter.get("id"), Value("Furniture_0002"));
  EXPECT_EQ(counter.get("x"), Value(176));
  EXPECT_EQ(counter.get("grid_x"), Value(10));
  const Value chair = layout.get("furniture_13");
  EXPECT_EQ(chair.get("id"), Value("Furniture_0200"));
  EXPECT_EQ(chair.get("y"), Value(40));
  EXPECT_EQ(chair.get("grid_y"), Value(2));
  EXPECT_EQ(chair.get("dir"), Value(90));
}

TEST(SaveFile, EachDocumentStartsFromItsOwnDefaults) {
  // A restart builds a new document: edits made in place on the old one must not leak.
  SaveFile first("save");
  // get gives access to the document's own record here, not to a copy, so the edit takes effect
  // without a call to set. If the defaults were shared between documents, second would read
  // npc_yang_daily_2.
  first.get("npc_dailyText").rec().set("npc_yang", "npc_yang_daily_2");
  first.get("PlayerBackpack").arr().clear();
  SaveFile second("save");
  EXPECT_EQ(second.get("npc_dailyText").get("npc_yang"), Value("npc_yang_daily_first"));
  EXPECT_EQ(second.get("PlayerBackpack").arr().size(), 11u);
  // ... while within one document the in-place edit is what later reads see.
  EXPECT_EQ(first.get("npc_dailyText").get("npc_yang"), Value("npc_yang_daily_2"));
}

class DocumentFiles : public ::testing::Test {
 protected:
  // A fixture is built anew for each test, so every test has its own TempRoots object and can
  // reuse names such as save.ssave.
  testutil::TempRoots roots;
};

TEST_F(DocumentFiles, NeverLoadedDocumentsWriteEveryKey) {
  SaveFile s("save");
  // No load comes first, so what is written can only be the defaults, under the name given to the
  // constructor.
  ASSERT_TRUE(s.save());
  Value body = bodyOf(roots.storage, "save.ssave");
  ASSERT_TRUE(body.isRecord());
  EXPECT_EQ(body.rec().size(), 25u);
  EXPECT_TRUE(body.get("FurnitureData_beveragesShop").deepEquals(s.get("FurnitureData_beveragesShop")));

  ConfigFile c;
  // A new ConfigFile has an empty name, and load supplies it even though no such file exists yet.
  // Without the name the file would be called ".ssave", which the check below rules out.
  c.load("config");
  ASSERT_TRUE(c.save());
  EXPECT_TRUE(files::fileExists(roots.storage / "config.ssave"));
  EXPECT_FALSE(files::fileExists(roots.storage / ".ssave"));
  EXPECT_EQ(bodyOf(roots.storage, "config.ssave").rec().size(), 7u);
}

// One settings file and what a ConfigFile should hold after reading it. loads is the expected
// result of load; the last three fields are final values, whether they come from the file or from
// the defaults true, 100 and "Chinese".
struct SettingsCase {
  const char* label;
  const char* body;
  bool loads;
  bool fullScreen;
  double sfx;
  const char* language;
};

TEST_F(DocumentFiles, SettingsFilesLoadAsExpected) {
  // The rows show three outcomes. A missing setting keeps its default, and a wrong-typed one does
  // too while the rest is taken. An undeclared key refuses the whole file, so even the valid
  // "English" and 5 in that row are not applied. Numbers are accepted for FullScreen: 0 gives
  // false and 3 gives true.
  const SettingsCase cases[] = {
      {"lacks SFXVolume", R"({"Language":"English","FullScreen":false,"Multply":3,"GlobalVolume":50,"MusicVolume":40})",
       true, false, 100, "English"},
      {"FullScreen 0", R"({"FullScreen":0,"SFXVolume":20})", true, false, 20, "Chinese"},
      {"FullScreen 3", R"({"FullScreen":3})", true, true, 100, "Chinese"},
      {"with accounts", R"({"Language":"Japanese","Account":{"account_bob":{"password":"h","salt":"s","save":"save_account_bob","age":-1}}})",
       true, true, 100, "Japanese"},
      {"undeclared key", R"({"Language":"English","SFXVolume":5,"Brightness":2})", false, true, 100, "Chinese"},
      {"wrong-typed volume", R"({"Language":"English","SFXVolume":"loud"})", true, true, 100, "English"},
  };
  for (const SettingsCase& c : cases) {
    roots.storage.put("config.ssave", fileBytes(c.body));
    // A new document for each row, so a value loaded from the row before cannot pass for a
    // default.
    ConfigFile cfg;
    log::LogCapture cap;
    EXPECT_EQ(cfg.load("config"), c.loads) << c.label;
    EXPECT_EQ(cfg.get("FullScreen"), Value(c.fullScreen)) << c.label;
    EXPECT_EQ(cfg.get("SFXVolume"), Value(c.sfx)) << c.label;
    EXPECT_EQ(cfg.get("Language"), Value(c.language)) << c.label;
  }
  ConfigFile cfg;
  // Index 3 is the "with accounts" row; a row put in before it would make this read the wrong
  // body.
  roots.storage.put("config.ssave", fileBytes(cases[3].body));
  ASSERT_TRUE(cfg.load("config"));
  EXPECT_EQ(cfg.get("Account").get("account_bob").get("save"), Value("save_account_bob"));
}

TEST_F(DocumentFiles, SaveWithAnUndeclaredMemberChangesNothing) {
  roots.storage.put("save.ssave", fileBytes(R"({"GameDays":9,"Money":1,"Shortcut":true})"));
  SaveFile s("save");
  // GameDays and Money come before the undeclared Shortcut in the text, yet both keep their
  // defaults. A refused load therefore must not leave half of the file applied.
  EXPECT_FALSE(s.load());
  EXPECT_EQ(s.get("GameDays"), Value(0));
  EXPECT_EQ(s.get("Money"), Value(500));
}

TEST_F(DocumentFiles, MoneyAsTextKeepsTheDefaultAndTakesTheRest) {
  roots.storage.put("save.ssave", fileBytes(R"({"GameDays":3,"Money":"500","Souls":12,"hasBoss":1})"));
  SaveFile s("save");
  // The capture has to exist before load, which writes the message counted at the end.
  log::LogCapture cap;
  EXPECT_TRUE(s.load());
  // The text "500" and the default 500 look alike, so the log count below is what shows that the
  // text was refused and not converted.
  EXPECT_EQ(s.get("Money"), Value(500));
  EXPECT_EQ(s.get("GameDays"), Value(3));
  EXPECT_EQ(s.get("Souls"), Value(12));
  EXPECT_EQ(s.get("hasBoss"), Value(1));
  EXPECT_EQ(cap.count("Tried to set the value of Money to something other than it's type. Ignoring request."), 1);
}

TEST_F(DocumentFiles, AFullSaveRoundTrips) {
  SaveFile s("save");
  s.set("GameDays", 1).set("Money", 1234.5).set("Bullet", "bullet_sago");
  Value bag = Value::array();
  // Entries 0, 3, 6 up to 15 become pairs and the others -1. With 18 entries against the default
  // 11, the load has to replace the array, not just fill the places that the defaults have.
  for (int i = 0; i < 18; ++i) bag.arr().push_back(i % 3 ? Value(-1) : Value::array({"Items_2000", i}));
  s.set("PlayerBackpack", bag);
  // These edits go straight into the nested record, and save must pick them up like values given
  // through set. One is text and the other a number, so the record's members keep their own types.
  s.get("subQuestNode").rec().set("quest_0", "quest_0_task_2");
  s.get("subQuestNode").rec().set("quest_1", -2);
  ASSERT_TRUE(s.save());

  SaveFile back("save");
  ASSERT_TRUE(back.load());
  // The two documents hold separate containers, so contents are compared, and walking keys() also
  // covers the values that this test left at their defaults.
  for (const std::string& k : s.keys()) EXPECT_TRUE(back.get(k).deepEquals(s.get(k))) << k;
  EXPECT_EQ(back.get("PlayerBackpack").arr().size(), 18u);
}

}  // namespace
}  // namespace fw::game
