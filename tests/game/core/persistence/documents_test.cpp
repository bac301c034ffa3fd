/*
 * Checks how the settings and the save game keep their keys, defaults and files, from a fresh
 * document through loading, refusal and saving. The installed modules supply the save's keys, so
 * they are set up once around the whole run. File tests write a 64-byte header and a JSON body
 * into a temporary storage folder, load it through ConfigFile or SaveFile, and compare values,
 * captured log lines and the files left on disk. A load may take the file, take it without its
 * wrong-typed keys, or refuse it whole; a file with refused keys or too many bytes is kept aside
 * when the next save replaces it.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/core/log.hpp"
#include "engine/files/file_io.hpp"
#include "engine/files/json.hpp"
#include "engine/files/paths.hpp"
#include "game/core/persistence/config_file.hpp"
#include "game/core/persistence/file_roots.hpp"
#include "game/core/module.hpp"
#include "game/core/persistence/save_file.hpp"
#include "game/modules.hpp"
#include "tests/engine/files/temp_dir.hpp"

namespace fw::game {
namespace {

using Type = SaveDocument::Type;

// The save's keys are the installed modules' rows: every test here sees the game's own.
class InstalledModules : public ::testing::Environment {
 public:
  void SetUp() override { installGameModules(); }
  // Installing an empty list takes the game's modules out again after the last test.
  void TearDown() override { installModules({}); }
};
// Registered during static initialisation, so the modules are in place before the first test runs.
// GoogleTest owns the environment and deletes it; the variable is there only to make the call
// happen.
[[maybe_unused]] ::testing::Environment* const kModules = ::testing::AddGlobalTestEnvironment(new InstalledModules);

// Builds a document file by hand: a 64-byte header, zero where nothing is written, and then the
// JSON text.
std::string fileBytes(std::string_view body) {
  std::string out(64, '\0');
  // 11 bytes are the five letters, the zero and the five characters of the version. The literal is
  // split in two because "\01" would otherwise be read as a single octal escape.
  std::memcpy(out.data(), "SSAVE\0" "1.4.0", 11);
  return out + std::string(body);
}

// The inverse of fileBytes: drops the header and parses the rest. A file shorter than 64 bytes
// makes substr throw.
Value bodyOf(const testutil::TempDir& dir, std::string_view file) {
  return files::parseJson(dir.read(file).substr(64));
}

TEST(ConfigFile, DeclaresTheSettingsInOrderWithTheirDefaults) {
  ConfigFile c;
  // A settings document has no name until load() gives it one.
  EXPECT_EQ(c.name(), "");
  EXPECT_EQ(c.keys(), (std::vector<std::string>{"Language", "FullScreen", "Multply", "GlobalVolume", "MusicVolume",
                                                "SFXVolume", "Account"}));
  EXPECT_EQ(c.get("Language"), Value("Chinese"));
  EXPECT_EQ(c.typeOf("FullScreen"), Type::Flag);
  EXPECT_EQ(c.get("FullScreen"), Value(true));
  EXPECT_EQ(c.get("Multply"), Value(4));
  for (const char* k : {"GlobalVolume", "MusicVolume", "SFXVolume"}) EXPECT_EQ(c.get(k), Value(100)) << k;
  // ASSERT, because the next line reads the value as a record and needs it to be one.
  ASSERT_TRUE(c.get("Account").isRecord());
  EXPECT_TRUE(c.get("Account").rec().empty());
}

TEST(SaveFile, DeclaresTheTwentyFiveKeysInSaveOrder) {
  SaveFile s("save");
  EXPECT_EQ(s.name(), "save");
  // The comparison covers order as well as names, so a new key has to be added here at its own
  // place in the list.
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
  EXPECT_EQ(s.typeOf("hasBoss"), Type::Number) << "boss flags are stored as 0/1 numbers";
}

TEST(SaveFile, LongDefaultsAreExact) {
  SaveFile s("save");
  const Value ing = s.get("UsableIngredients");
  ASSERT_EQ(ing.arr().size(), 13u);
  // The list is not sorted and holds Ingredient_0010 twice, at 8 and at 10; both entries belong to
  // the default.
  EXPECT_EQ(ing.at(8), Value("Ingredient_0010"));
  EXPECT_EQ(ing.at(9), Value("Ingredient_0007"));
  EXPECT_EQ(ing.at(10), Value("Ingredient_0010"));
  EXPECT_EQ(ing.at(12), Value("Ingredient_0012"));

  const Value bag = s.get("PlayerBackpack");
  ASSERT_EQ(bag.arr().size(), static_cast<std::size_t>(SaveFile::kDefaultBackpackSlots));
  // A slot is either -1 or a pair of item id and number, and the default bag has both kinds.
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
  // get() reaches the stored value itself, so this changes the first document without a call to
  // set().
  first.get("npc_dailyText").rec().set("npc_yang", "npc_yang_daily_2");
  first.get("PlayerBackpack").arr().clear();
  SaveFile second("save");
  EXPECT_EQ(second.get("npc_dailyText").get("npc_yang"), Value("npc_yang_daily_first"));
  EXPECT_EQ(second.get("PlayerBackpack").arr().size(), 11u);
  // ... while within one document the in-place edit is what later reads see.
  EXPECT_EQ(first.get("npc_dailyText").get("npc_yang"), Value("npc_yang_daily_2"));
}

// Gives each test temporary roots, so documents are saved to and loaded from a folder of its own.
class DocumentFiles : public ::testing::Test {
 protected:
  testutil::TempRoots roots;
};

TEST_F(DocumentFiles, NeverLoadedDocumentsWriteEveryKey) {
  SaveFile s("save");
  ASSERT_TRUE(s.save());
  Value body = bodyOf(roots.storage, "save.ssave");
  ASSERT_TRUE(body.isRecord());
  EXPECT_EQ(body.rec().size(), 25u);
  EXPECT_TRUE(body.get("FurnitureData_beveragesShop").deepEquals(s.get("FurnitureData_beveragesShop")));

  ConfigFile c;
  // There is no such file yet, so the result is not checked: the call is made for the name, which
  // decides where save() writes.
  c.load("config");
  ASSERT_TRUE(c.save());
  EXPECT_TRUE(files::fileExists(roots.storage / "config.ssave"));
  // This is the file that a save under the empty starting name would have made.
  EXPECT_FALSE(files::fileExists(roots.storage / ".ssave"));
  EXPECT_EQ(bodyOf(roots.storage, "config.ssave").rec().size(), 7u);
}

// One settings file: the JSON body, whether load() accepts it, and the values that three of the
// keys must have afterwards.
struct SettingsCase {
  const char* label;
  const char* body;
  bool loads;
  bool fullScreen;
  double sfx;
  const char* language;
};

TEST_F(DocumentFiles, SettingsFilesLoadAsExpected) {
  // A key the file lacks keeps its default, as SFXVolume stays 100. A number given for a flag
  // becomes true unless it is 0, so 3 reads as true. A wrong-typed value costs that one key,
  // whereas an undeclared key refuses the whole file: Language stays "Chinese" although the body
  // says "English".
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
    // A new document for each case, so a value taken from one file can't pass for a default in the
    // next.
    ConfigFile cfg;
    log::LogCapture cap;
    EXPECT_EQ(cfg.load("config"), c.loads) << c.label;
    EXPECT_EQ(cfg.get("FullScreen"), Value(c.fullScreen)) << c.label;
    EXPECT_EQ(cfg.get("SFXVolume"), Value(c.sfx)) << c.label;
    EXPECT_EQ(cfg.get("Language"), Value(c.language)) << c.label;
  }
  ConfigFile cfg;
  // The file is written again because the loop left the last case's body on disk.
  roots.storage.put("config.ssave", fileBytes(cases[3].body));
  ASSERT_TRUE(cfg.load("config"));
  EXPECT_EQ(cfg.get("Account").get("account_bob").get("save"), Value("save_account_bob"));
}

TEST_F(DocumentFiles, SaveWithAnUndeclaredMemberChangesNothing) {
  roots.storage.put("save.ssave", fileBytes(R"({"GameDays":9,"Money":1,"Shortcut":true})"));
  SaveFile s("save");
  // GameDays and Money are declared and well typed here, yet neither is taken: the undeclared
  // member is enough to leave the document as it was.
  EXPECT_FALSE(s.load());
  EXPECT_EQ(s.get("GameDays"), Value(0));
  EXPECT_EQ(s.get("Money"), Value(500));
}

TEST_F(DocumentFiles, MoneyAsTextKeepsTheDefaultAndTakesTheRest) {
  roots.storage.put("save.ssave", fileBytes(R"({"GameDays":3,"Money":"500","Souls":12,"hasBoss":1})"));
  SaveFile s("save");
  log::LogCapture cap;
  // One value of the wrong type does not fail the load, so true does not mean that each key was
  // taken.
  EXPECT_TRUE(s.load());
  EXPECT_EQ(s.get("Money"), Value(500));
  EXPECT_EQ(s.get("GameDays"), Value(3));
  EXPECT_EQ(s.get("Souls"), Value(12));
  EXPECT_EQ(s.get("hasBoss"), Value(1));
  EXPECT_EQ(cap.count("Tried to set the value of Money to something other than it's type. Ignoring request."), 1);
}

// The reproducer: one key of the wrong type used to load "successfully" and the next day
// end wrote over the player's file. The key still takes its default, but the file is
// kept, byte for byte, before the first save replaces it.
TEST_F(DocumentFiles, DayCountAsTextIsReportedAndTheFileKeptBeforeTheNextSave) {
  const std::string original = fileBytes(R"({"GameDays":"2","Money":900,"Souls":4})");
  roots.storage.put("save.ssave", original);
  SaveFile s("save");
  log::LogCapture cap;
  EXPECT_TRUE(s.load());
  EXPECT_EQ(s.get("GameDays"), Value(0));
  EXPECT_EQ(s.get("Money"), Value(900));
  EXPECT_EQ(s.refusedKeys(), std::vector<std::string>{"GameDays"});
  EXPECT_TRUE(cap.contains("Tried to set the value of GameDays to something other than it's type."));
  EXPECT_TRUE(cap.contains("1 member(s) of \"save.ssave\" refused, first \"GameDays\": the file is kept aside"));

  // set() returns the document, so the save can follow in the same statement. This first save
  // moves the refused file's bytes to the ".bad-1" name and writes the new document in its place.
  ASSERT_TRUE(s.set("GameDays", 1).save());
  EXPECT_EQ(roots.storage.read("save.ssave.bad-1"), original);
  SaveFile back("save");
  ASSERT_TRUE(back.load());
  EXPECT_EQ(back.get("GameDays"), Value(1));
  // Money was loaded from the file and not set again, so finding 900 shows that the save wrote the
  // keys that had been accepted.
  EXPECT_EQ(back.get("Money"), Value(900));
}

TEST_F(DocumentFiles, AFullSaveRoundTrips) {
  SaveFile s("save");
  s.set("GameDays", 1).set("Money", 1234.5).set("Bullet", "bullet_sago");
  Value bag = Value::array();
  // Slots 0, 3, 6 and so on hold a pair and the others -1. 18 slots are more than the default 11,
  // so a list may come back longer than its default.
  for (int i = 0; i < 18; ++i) bag.arr().push_back(i % 3 ? Value(-1) : Value::array({"Items_2000", i}));
  s.set("PlayerBackpack", bag);
  s.get("subQuestNode").rec().set("quest_0", "quest_0_task_2");
  // A number beside a text in the same record: both types have to survive the round trip.
  s.get("subQuestNode").rec().set("quest_1", -2);
  ASSERT_TRUE(s.save());

  SaveFile back("save");
  ASSERT_TRUE(back.load());
  // Goes through the keys that were not touched as well, so a default that changes when written or
  // read is caught too.
  for (const std::string& k : s.keys()) EXPECT_TRUE(back.get(k).deepEquals(s.get(k))) << k;
  EXPECT_EQ(back.get("PlayerBackpack").arr().size(), 18u);
}

// The save a very long run could reach, every list grown well past what the game offers:
// the size the load limit is measured against.
SaveFile longRunSave() {
  SaveFile s("save");
  // Makes n ids counted from 1000: 100 of them run from 1000 to 1099, so each has the same length.
  auto ids = [](const char* prefix, int n) {
    Value a = Value::array();
    for (int i = 0; i < n; ++i) a.arr().push_back(Value(std::string(prefix) + std::to_string(1000 + i)));
    return a;
  };
  // Builds a grid as a list of w columns with h tiles each; 15 by 9 gives 135 tiles of three
  // values.
  auto plot = [](int w, int h) {
    Value cols = Value::array();
    for (int i = 0; i < w; ++i) {
      Value col = Value::array();
      for (int j = 0; j < h; ++j) col.arr().push_back(Value::array({3, "Farming_Crops_0012", 17}));
      cols.arr().push_back(col);
    }
    return cols;
  };
  s.set("GameDays", 4000).set("Money", 987654321.5).set("Souls", 123456);
  s.set("UsableRecipe", ids("Beverage_Menu_", 100)).set("UsableIngredients", ids("Ingredient_", 100));
  s.set("UsableBullet", ids("bullet_kind_", 30));
  s.set("soil_0", plot(15, 9)).set("soil_1", plot(5, 5)).set("unlockedSoils", Value::array({"soil_0", "soil_1"}));
  Value bag = Value::array({-1});
  for (int i = 0; i < 18; ++i) bag.arr().push_back(Value::array({"Items_" + std::to_string(2000 + i), 999}));
  s.set("PlayerBackpack", bag);
  // These records are extended in place, so their defaults stay unless a name is met again:
  // dungeonTask0 is replaced, not added twice.
  for (int i = 0; i < 200; ++i) {
    s.get("subQuestNode").rec().set("quest_main_" + std::to_string(i), "quest_main_" + std::to_string(i) + "_task_12");
    s.get("questCounter").rec().set("dungeonTask" + std::to_string(i), Value::array({999, 999}));
    s.get("inventory_furniture").rec().set("Furniture_" + std::to_string(1000 + i), 99);
    // Made anew on each pass, so that each piece of furniture has a record of its own.
    Value piece = Value::record();
    for (const char* k : {"x", "y", "grid_x", "grid_y", "dir"}) piece.rec().set(k, 1234);
    piece.rec().set("id", "Furniture_0200");
    s.get("FurnitureData_beveragesShop").rec().set("furniture_" + std::to_string(i), piece);
  }
  return s;
}

TEST(SaveFile, ALongRunsSaveIsFarBelowTheLoadLimit) {
  // encode() gives the file's content without writing it, so no storage folder is needed here.
  const std::size_t size = longRunSave().encode().size();
  std::printf("long-run save: %zu bytes, limit %zu\n", size, SaveDocument::kMaxFileBytes);
  // Asks for a 64-fold margin: with a limit of 4194304 bytes the save has to stay under 65536.
  EXPECT_LT(size * 64, SaveDocument::kMaxFileBytes) << size << " bytes";

  ConfigFile c;
  for (int i = 0; i < 500; ++i) {
    Value account = Value::record();
    account.rec().set("password", std::string(97, 'h'));  // an Argon2id hash text
    account.rec().set("salt", std::string(32, 's'));
    account.rec().set("save", "save_account_" + std::to_string(i));
    account.rec().set("age", 30);
    c.get("Account").rec().set("account_" + std::to_string(i), account);
  }
  // The settings get a 16-fold margin, 262144 bytes, which leaves about 524 bytes for each of the
  // 500 accounts.
  EXPECT_LT(c.encode().size() * 16, SaveDocument::kMaxFileBytes) << "500 accounts";
}

// The reproducer: a save whose soil grid was inflated to 119 MB, written chunk by chunk
// as a real (if absurd) grid. The load refuses it before reading it, the run starts from
// the defaults, and the first save keeps the file aside.
TEST_F(DocumentFiles, ASaveInflatedTo119MegabytesIsRefusedUnreadAndKeptAside) {
  const std::size_t target = std::size_t{119} << 20;
  {
    // The inner block closes the stream, so the whole file is on disk before its size is read.
    std::ofstream out(roots.storage / "save.ssave", std::ios::binary);
    out << fileBytes(R"({"GameDays":40,"soil_0":[)");
    // One column of ten tiles with a comma after it. Chunks are built from whole columns, so the
    // JSON stays well formed wherever one chunk meets the next.
    std::string column = "[";
    for (int j = 0; j < 9; ++j) column += "[1,-1,-1],";
    column += "[1,-1,-1]],";
    std::string chunk;
    while (chunk.size() < (std::size_t{1} << 20)) chunk += column;
    for (std::size_t written = 0; written < target; written += chunk.size()) out << chunk;
    // The empty column follows the last comma, which JSON does not allow before a closing bracket.
    out << "[]]}";
  }
  const auto size = std::filesystem::file_size(roots.storage / "save.ssave");
  ASSERT_GT(size, target);

  SaveFile s("save");
  log::LogCapture cap;
  EXPECT_FALSE(s.load());
  // A single line: the size alone ends the load, and no complaint about the content comes with it.
  ASSERT_EQ(cap.lines().size(), 1u);
  // rfind with position 0 can match only at the start, so this tests the beginning of the line and
  // leaves its ending open.
  EXPECT_EQ(cap.lines()[0].rfind("########## savestore error loading file \"save.ssave\" | " + std::to_string(size) +
                                     " bytes, over the limit of 4194304",
                                 0),
            0u)
      << cap.lines()[0];
  EXPECT_EQ(s.get("GameDays"), Value(0));
  EXPECT_TRUE(s.get("soil_0").arr().empty());

  ASSERT_TRUE(s.save());
  // The size is compared instead of the content, which spares reading more than 119 MB back.
  EXPECT_EQ(std::filesystem::file_size(roots.storage / "save.ssave.bad-1"), size);
  SaveFile back("save");
  EXPECT_TRUE(back.load());
}

TEST_F(DocumentFiles, OversizedSettingsAreRefusedAndKeptAtTheNextSettingsSave) {
  roots.storage.put("config.ssave", fileBytes(R"({"Language":"English","Account":{)"));
  // Growing the file leaves the JSON unfinished and followed by zeros, but the size is refused
  // first, as the log line below shows.
  std::filesystem::resize_file(roots.storage / "config.ssave", std::uintmax_t{1} << 32);  // sparse, no disk used
  ConfigFile c;
  log::LogCapture cap;
  EXPECT_FALSE(c.load("config"));
  EXPECT_TRUE(cap.contains("error loading file \"config.ssave\" | 4294967296 bytes, over the limit"));
  EXPECT_EQ(c.get("Language"), Value("Chinese"));
  c.set("SFXVolume", 30);
  // The refused file is kept aside at this point, when the new settings are about to take its
  // name.
  ASSERT_TRUE(c.save());
  EXPECT_EQ(std::filesystem::file_size(roots.storage / "config.ssave.bad-1"), std::uintmax_t{1} << 32);
}

TEST(FileRoots, StartUpMakesThePrivateStorageFolderAndClearsUnfinishedSaves) {
  testutil::TempDir dir;
  // setupFileRoots changes roots that the whole process shares, so the old ones are remembered and
  // put back at the end; later tests would otherwise use this test's folder.
  const std::filesystem::path oldStorage = files::storageRoot(), oldGame = files::gameRoot();
  dir.put("fizzlewick-old/save.ssave.tmp-1234567890abcdef", "half");
  dir.put("fizzlewick-old/save.ssave", "kept");

  // Neither the folder nor its parent exists yet, so start-up has to make both.
  setupFileRoots(dir / "share/fizzlewick", std::nullopt);
  struct stat st {};
  ASSERT_EQ(::stat((dir / "share/fizzlewick").c_str(), &st), 0);
  // The mask leaves the permission bits without the file type; 0700 gives access to the owner
  // alone.
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  log::LogCapture cap;
  // A second start-up, now on a folder with files in it: the temporary file has to go while the
  // finished save beside it stays.
  setupFileRoots(dir / "fizzlewick-old", std::nullopt);
  EXPECT_TRUE(cap.contains("removed a temporary file an unfinished save left: save.ssave.tmp-1234567890abcdef"));
  EXPECT_FALSE(std::filesystem::exists(dir / "fizzlewick-old/save.ssave.tmp-1234567890abcdef"));
  EXPECT_EQ(dir.read("fizzlewick-old/save.ssave"), "kept");
  files::setStorageRoot(oldStorage);
  files::setGameRoot(oldGame);
}

}  // namespace
}  // namespace fw::game
