#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>

#include "engine/core/log.hpp"
#include "engine/files/file_io.hpp"
#include "engine/files/json.hpp"
#include "engine/savestore/base64.hpp"
#include "engine/savestore/save_document.hpp"
#include "tests/engine/files/temp_dir.hpp"

namespace fw {
namespace {

using Type = SaveDocument::Type;

// One key of every kind the game uses, plus a binary block.
SaveDocument makeDoc(std::string name = "doc") {
  SaveDocument d(std::move(name));
  d.declare("Language", Type::Text, "Chinese");
  d.declare("FullScreen", Type::Flag, true);
  d.declare("Money", Type::Number, 500);
  Value r = Value::record();
  r.rec().set("npc_yang", "npc_yang_daily_first");
  d.declare("Daily", Type::Record, r);
  d.declare("Slots", Type::Array, Value::array({-1, Value::array({"Items_3315", 1})}));
  d.declare("Blob", Type::Binary, "");
  return d;
}

// A whole file: the 64-byte header with the given version and mode, then the body.
std::string fileBytes(std::string_view body, std::string_view version = "1.4.0", std::uint8_t mode = 0) {
  std::string out(64, '\0');
  std::memcpy(out.data(), "SSAVE", 5);
  std::memcpy(out.data() + 6, version.data(), version.size());
  out[6 + version.size() + 1] = static_cast<char>(mode);
  return out + std::string(body);
}

class SaveDocumentTest : public ::testing::Test {
 protected:
  testutil::TempRoots roots;
};

TEST_F(SaveDocumentTest, NeverLoadedDocumentSavesEveryDefaultUnderTheExactHeader) {
  SaveDocument d = makeDoc();
  log::LogCapture cap;
  ASSERT_TRUE(d.save());
  EXPECT_TRUE(cap.contains("########## savestore saved file to: doc.ssave")) << cap.lines().at(0);

  const std::string file = roots.storage.read("doc.ssave");
  ASSERT_GT(file.size(), 64u);
  EXPECT_EQ(file.substr(0, 13), std::string("SSAVE\0" "1.4.0\0" "\0", 13));
  EXPECT_EQ(file.substr(13, 51), std::string(51, '\0'));
  Value body = files::parseJson(file.substr(64));
  ASSERT_TRUE(body.isRecord()) << "no terminator or padding after the JSON";
  EXPECT_EQ(body.rec().size(), 6u);
  EXPECT_EQ(body.get("Language"), Value("Chinese"));
  EXPECT_EQ(body.get("FullScreen"), Value(true));
  EXPECT_TRUE(body.get("FullScreen").isBool());
  EXPECT_EQ(body.get("Money"), Value(500));
  EXPECT_TRUE(body.get("Slots").deepEquals(makeDoc().get("Slots")));
}

TEST_F(SaveDocumentTest, LoadPrefixIsKeptForLaterSaves) {
  SaveDocument d("");
  d.declare("Language", Type::Text, "Chinese");
  EXPECT_FALSE(d.load("config")) << "no file yet";
  EXPECT_EQ(d.fileName(), "config.ssave");
  d.set("Language", "English");
  ASSERT_TRUE(d.save());
  EXPECT_TRUE(files::fileExists(roots.storage / "config.ssave"));
  EXPECT_FALSE(files::fileExists(roots.storage / ".ssave"));

  SaveDocument account = makeDoc("save");
  roots.storage.put("save/save_account_bobsave.ssave", "damaged");
  EXPECT_FALSE(account.load("save/save_account_bob"));  // an account's save lives in a sub-folder
  log::LogCapture cap;
  ASSERT_TRUE(account.save());
  EXPECT_TRUE(files::fileExists(roots.storage / "save/save_account_bobsave.ssave"));
  EXPECT_TRUE(cap.contains("aside as: save/save_account_bobsave.ssave.bad-1")) << cap.lines().at(0);
}

TEST_F(SaveDocumentTest, GetHandsOutTheDocumentsOwnContainers) {
  SaveDocument d = makeDoc();
  d.get("Daily").rec().set("npc_yang", "npc_yang_daily_second");
  d.get("Slots").arr().push_back(Value(-1));
  EXPECT_EQ(d.get("Daily").get("npc_yang"), Value("npc_yang_daily_second"));
  EXPECT_EQ(d.get("Slots").arr().size(), 3u);

  // The same holds for values that came from a file.
  ASSERT_TRUE(d.save());
  SaveDocument e = makeDoc();
  ASSERT_TRUE(e.load());
  e.get("Daily").rec().set("npc_huli", "x");
  EXPECT_EQ(e.get("Daily").get("npc_huli"), Value("x"));
  EXPECT_EQ(e.get("Daily").get("npc_yang"), Value("npc_yang_daily_second"));
}

TEST_F(SaveDocumentTest, AnUnsetKeyHandsOutAFreshCopyOfItsDefault) {
  // A new game counting in place (the quests' counters, say) must not change the default the
  // next new game of the same document starts from.
  Value counters = Value::record();
  counters.rec().set("dungeonTask0", Value::array({0, 0}));
  SaveDocument d("doc");
  d.declare("Counters", Type::Record, counters);
  Value first = d.get("Counters");
  first.get("dungeonTask0").arr()[1] = Value(5);
  EXPECT_EQ(d.get("Counters").get("dungeonTask0").at(1).real(), 5) << "later gets hand out the stored copy";
  EXPECT_EQ(counters.get("dungeonTask0").at(1).real(), 0) << "the declared default is untouched";
  ASSERT_TRUE(d.save());
  SaveDocument e("doc");
  e.declare("Counters", Type::Record, counters);
  EXPECT_EQ(e.get("Counters").get("dungeonTask0").at(1).real(), 0);
}

struct SetCase {
  const char* key;
  Value value;
  Value expected;  // what get() answers afterwards when taken
  bool refused;
};

TEST_F(SaveDocumentTest, SetKeepsToTheKeysType) {
  const SetCase cases[] = {
      {"FullScreen", Value(0), Value(false), false},     {"FullScreen", Value(3), Value(true), false},
      {"FullScreen", Value(1), Value(true), false},      {"FullScreen", Value(0.99), Value(false), false},
      {"FullScreen", Value(false), Value(false), false}, {"FullScreen", Value("true"), Value(true), true},
      {"Money", Value(12.5), Value(12.5), false},        {"Money", Value("500"), Value(500), true},
      {"Money", Value(true), Value(500), true},          {"Language", Value("English"), Value("English"), false},
      {"Language", Value(1), Value("Chinese"), true},    {"Slots", Value::record(), Value(), true},
      {"Daily", Value::array(), Value(), true},          {"Language", Value(), Value("Chinese"), true},
      {"Blob", Value("not base64!"), Value(""), true},
  };
  for (const SetCase& c : cases) {
    SaveDocument d = makeDoc();
    const Value before = d.get(c.key);
    log::LogCapture cap;
    d.set(c.key, c.value);
    const std::string line = std::string("########## savestore Tried to set the value of ") + c.key +
                             " to something other than it's type. Ignoring request.";
    EXPECT_EQ(cap.count(line), c.refused ? 1 : 0) << c.key << " = " << c.value.debugString();
    if (c.refused) {
      EXPECT_EQ(d.get(c.key), before) << c.key << ": the old value itself stays";
    } else {
      EXPECT_TRUE(d.get(c.key).deepEquals(c.expected)) << c.key << " = " << c.value.debugString();
    }
  }
}

TEST_F(SaveDocumentTest, UndeclaredKeysAndBadDeclarationsAreProgrammingErrors) {
  SaveDocument d = makeDoc();
  try {
    d.get("Moeny");
    FAIL() << "no exception";
  } catch (const UndeclaredKey& e) {
    EXPECT_EQ(e.key(), "Moeny");
    EXPECT_NE(std::string(e.what()).find("Moeny"), std::string::npos);
  }
  EXPECT_THROW(d.set("Nope", 1), UndeclaredKey);
  EXPECT_THROW(d.declare("Money", Type::Number, 0), std::invalid_argument);
  EXPECT_THROW(d.declare("Fresh", Type::Flag, 1), std::invalid_argument) << "a flag's default is a bool";
}

TEST_F(SaveDocumentTest, BinaryBlocksRoundTripThroughTheFile) {
  SaveDocument d = makeDoc();
  const std::vector<std::uint8_t> blob{0, 1, 2, 250, 255};
  d.setBinary("Blob", blob);
  ASSERT_TRUE(d.save());
  SaveDocument e = makeDoc();
  ASSERT_TRUE(e.load());
  EXPECT_EQ(e.getBinary("Blob"), blob);
}

TEST_F(SaveDocumentTest, WrongTypedMemberIsRefusedAloneAndTheRestTaken) {
  roots.storage.put("doc.ssave", fileBytes(R"({"Language":"English","Money":"500","FullScreen":0})"));
  SaveDocument d = makeDoc();
  d.set("Money", 42);  // an earlier value survives the refused member too
  log::LogCapture cap;
  EXPECT_TRUE(d.load());
  EXPECT_EQ(d.get("Money"), Value(42));
  EXPECT_EQ(d.get("Language"), Value("English"));
  EXPECT_EQ(d.get("FullScreen"), Value(false));
  EXPECT_EQ(cap.count("Tried to set the value of Money "), 1);
  EXPECT_TRUE(cap.contains("########## savestore loaded file : doc.ssave"));
}

// A member the game corrected after the load counts as refused: the file as loaded is kept
// before the first save, once however many members were mended; after that save, and in a
// document never loaded, marking changes nothing.
TEST_F(SaveDocumentTest, AMemberMendedAfterTheLoadKeepsTheFileAsideLikeARefusedOne) {
  const std::string file = fileBytes(R"({"Language":"Klingon","Money":12})");
  roots.storage.put("doc.ssave", file);
  SaveDocument d = makeDoc();
  ASSERT_TRUE(d.load());
  log::LogCapture cap;
  d.markMended("Language");
  d.markMended("Money");
  d.markMended("Language");
  EXPECT_EQ(d.refusedKeys(), (std::vector<std::string>{"Language", "Money"}));
  EXPECT_EQ(cap.lines().size(), 1u);
  EXPECT_TRUE(cap.contains("\"Language\" of \"doc.ssave\" was mended after loading: the file is kept aside"));
  ASSERT_TRUE(d.save());
  EXPECT_EQ(roots.storage.read("doc.ssave.bad-1"), file);

  d.markMended("Money");
  ASSERT_TRUE(d.save());
  EXPECT_FALSE(files::fileExists(roots.storage / "doc.ssave.bad-2"));
  SaveDocument fresh = makeDoc("other");
  fresh.markMended("Money");
  ASSERT_TRUE(fresh.save());
  EXPECT_FALSE(files::fileExists(roots.storage / "other.ssave.bad-1"));
  EXPECT_THROW(d.markMended("Nothing"), UndeclaredKey);
}

TEST_F(SaveDocumentTest, AnUndeclaredMemberRefusesTheWholeFile) {
  roots.storage.put("doc.ssave", fileBytes(R"({"Language":"English","Money":1,"Cheat":true,"FullScreen":false})"));
  SaveDocument d = makeDoc();
  log::LogCapture cap;
  EXPECT_FALSE(d.load());
  EXPECT_EQ(d.get("Language"), Value("Chinese")) << "not even members before the unknown one";
  EXPECT_EQ(d.get("Money"), Value(500));
  EXPECT_TRUE(cap.contains("########## savestore error loading file \"doc.ssave\" | undeclared key \"Cheat\""))
      << cap.lines().at(0);
}

TEST_F(SaveDocumentTest, OtherVersionsBase64BodiesAndATrailingZeroAreRead) {
  const std::string json = R"({"Money":7})";
  const auto b64 = base64::encode(std::span(reinterpret_cast<const std::uint8_t*>(json.data()), json.size()));
  for (const std::string& file :
       {fileBytes(json, "1.0.0"), fileBytes(b64, "1.4.0", 1), fileBytes(json + '\0'), fileBytes(json, "1.4.0", 9)}) {
    roots.storage.put("doc.ssave", file);
    SaveDocument d = makeDoc();
    EXPECT_TRUE(d.load()) << file.substr(64);
    EXPECT_EQ(d.get("Money"), Value(7));
  }
}

struct BadFile {
  const char* label;
  std::string bytes;
  const char* reason;  // a fragment of the debug line
};

TEST_F(SaveDocumentTest, DamagedFilesAreRefusedWithAReasonAndChangeNothing) {
  const BadFile cases[] = {
      {"empty", "", "not a save file"},
      {"truncated header", std::string("SSAVE\0" "1.4", 9), "truncated"},
      {"wrong magic", "XSAVE" + fileBytes(R"({"Money":1})").substr(5), "not a save file"},
      {"exactly 64 bytes", fileBytes(""), "no body"},
      {"body not JSON", fileBytes("Money=1"), "not JSON"},
      {"JSON cut short", fileBytes(R"({"Money":1,"Lang)"), "not JSON"},
      {"JSON array", fileBytes("[1,2]"), "not a JSON object"},
      {"JSON number", fileBytes("12"), "not a JSON object"},
      {"bad Base64", fileBytes("{{{{", "1.4.0", 1), "not Base64"},
      {"scrambled mode", fileBytes("xx", "1.4.0", 2), "mode 2"},
  };
  for (const BadFile& c : cases) {
    roots.storage.put("doc.ssave", c.bytes);
    SaveDocument d = makeDoc();
    d.set("Money", 9);
    log::LogCapture cap;
    EXPECT_FALSE(d.load()) << c.label;
    EXPECT_EQ(d.get("Money"), Value(9)) << c.label;
    ASSERT_EQ(cap.lines().size(), 1u) << c.label;
    EXPECT_EQ(cap.lines()[0].rfind("########## savestore error loading file \"doc.ssave\" | ", 0), 0u) << c.label;
    EXPECT_NE(cap.lines()[0].find(c.reason), std::string::npos) << c.label << ": " << cap.lines()[0];
  }
}

TEST_F(SaveDocumentTest, MissingFileAnswersFalseSilently) {
  SaveDocument d = makeDoc();
  log::LogCapture cap;
  EXPECT_FALSE(d.load());
  EXPECT_TRUE(cap.lines().empty());
}

TEST_F(SaveDocumentTest, RefusedFileIsKeptAsideBeforeTheFirstSave) {
  roots.storage.put("doc.ssave.bad-1", "older damage");
  roots.storage.put("doc.ssave", fileBytes(R"({"Money":)"));
  SaveDocument d = makeDoc();
  ASSERT_FALSE(d.load());
  EXPECT_EQ(roots.storage.read("doc.ssave").substr(64), R"({"Money":)") << "a failed load writes nothing";

  log::LogCapture cap;
  ASSERT_TRUE(d.save());
  EXPECT_TRUE(cap.contains("########## savestore kept the unreadable file aside as: doc.ssave.bad-2"))
      << cap.lines().at(0);
  EXPECT_EQ(roots.storage.read("doc.ssave.bad-2").substr(64), R"({"Money":)");
  EXPECT_EQ(roots.storage.read("doc.ssave.bad-1"), "older damage") << "an earlier copy is never replaced";
  SaveDocument check = makeDoc();
  EXPECT_TRUE(check.load());

  // Only the first save after the refusal keeps a copy; later saves replace the file.
  ASSERT_TRUE(d.set("Money", 1).save());
  EXPECT_FALSE(files::fileExists(roots.storage / "doc.ssave.bad-3"));
  EXPECT_EQ(roots.storage.read("doc.ssave.bad-2").substr(64), R"({"Money":)");
}

// Keeping a refused file aside at once, so the player can be told its name: one copy per
// file however often it is refused, none again at the first save, nothing for a file
// that loaded or is not there.
TEST_F(SaveDocumentTest, ARefusedFileKeptAsideAtOnceIsNamedAndKeptOnlyOnce) {
  const std::string damaged = fileBytes(R"({"Money":1,"Brightness":2})");
  roots.storage.put("doc.ssave.bad-1", "older damage");
  roots.storage.put("doc.ssave", damaged);
  SaveDocument d = makeDoc();
  EXPECT_EQ(d.keepRefusedFileAside(), std::nullopt) << "nothing refused yet";
  ASSERT_FALSE(d.load());
  EXPECT_EQ(d.keepRefusedFileAside(), "doc.ssave.bad-2");
  EXPECT_EQ(roots.storage.read("doc.ssave.bad-2"), damaged);
  EXPECT_EQ(roots.storage.read("doc.ssave"), damaged) << "the file itself is untouched";

  // The same file refused again, by this document or a new one: the copy made is its copy.
  ASSERT_FALSE(d.load());
  EXPECT_EQ(d.keepRefusedFileAside(), "doc.ssave.bad-2");
  SaveDocument again = makeDoc();
  ASSERT_FALSE(again.load());
  EXPECT_EQ(again.keepRefusedFileAside(), "doc.ssave.bad-2");
  EXPECT_FALSE(files::fileExists(roots.storage / "doc.ssave.bad-3"));

  // The first save replaces the file without keeping it a second time.
  ASSERT_TRUE(again.save());
  EXPECT_FALSE(files::fileExists(roots.storage / "doc.ssave.bad-3"));
  EXPECT_FALSE(files::fileExists(roots.storage / "doc.ssave.previous-1"));
  EXPECT_EQ(roots.storage.read("doc.ssave.bad-2"), damaged);
  EXPECT_TRUE(makeDoc().load());

  SaveDocument missing = makeDoc("nothing");
  EXPECT_FALSE(missing.load());
  EXPECT_EQ(missing.keepRefusedFileAside(), std::nullopt) << "a missing file is no refusal";
}

// What stands where the document is saved, and what the first save keeps of it.
struct KeepCase {
  const char* label;
  std::string file;     // the bytes at doc.ssave before the run
  bool loadFirst;       // whether the document loads it before saving
  bool loads;           // what that load answers
  const char* kept;     // the copy the first save keeps, nullptr for none
  const char* line;     // the debug line of the copy
};

class KeepAside : public SaveDocumentTest, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(KeepAside, TheFirstSaveKeepsAnythingItWouldLose) {
  const KeepCase& c = GetParam();
  roots.storage.put("doc.ssave", c.file);
  SaveDocument d = makeDoc();
  if (c.loadFirst) {
    EXPECT_EQ(d.load(), c.loads) << c.label;
  }
  log::LogCapture cap;
  ASSERT_TRUE(d.save()) << c.label;
  if (c.kept) {
    EXPECT_EQ(roots.storage.read(c.kept), c.file) << c.label << ": the copy is the file as it was";
    EXPECT_TRUE(cap.contains(std::string("########## savestore kept ") + c.line)) << c.label << ": "
                                                                                   << cap.lines().at(0);
  } else {
    EXPECT_EQ(cap.count("kept"), 0) << c.label;
  }
  const std::size_t expectedFiles = c.kept ? 2 : 1;
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(roots.storage.path()), {}),
            static_cast<std::ptrdiff_t>(expectedFiles))
      << c.label;
  SaveDocument check = makeDoc();
  EXPECT_TRUE(check.load()) << c.label << ": the new file is whole";

  // The file is the document's own now: a later save keeps nothing more.
  ASSERT_TRUE(d.set("Money", 5).save());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(roots.storage.path()), {}),
            static_cast<std::ptrdiff_t>(expectedFiles))
      << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Files, KeepAside,
    ::testing::Values(
        KeepCase{"own file", fileBytes(R"({"Money":3})"), true, true, nullptr, nullptr},
        // The reproducer: a save whose one key has the wrong type still loads, the key at
        // its default, so the next save would drop what the player had.
        KeepCase{"one key of the wrong type", fileBytes(R"({"Money":"2","Language":"English"})"), true, true,
                 "doc.ssave.bad-1", "the file with refused members aside as: doc.ssave.bad-1"},
        KeepCase{"undeclared key", fileBytes(R"({"Money":3,"Cheat":1})"), true, false, "doc.ssave.bad-1",
                 "the unreadable file aside as: doc.ssave.bad-1"},
        KeepCase{"not a save", "hello", true, false, "doc.ssave.bad-1", "the unreadable file aside as: doc.ssave.bad-1"},
        // A new game writes without loading: the file there is another run's.
        KeepCase{"never loaded", fileBytes(R"({"Money":40})"), false, false, "doc.ssave.previous-1",
                 "the save of another run aside as: doc.ssave.previous-1"}),
    [](const auto& info) {
      std::string name = info.param.label;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

TEST_F(SaveDocumentTest, AFileThatAppearedSinceTheLoadIsKeptToo) {
  SaveDocument d = makeDoc();
  EXPECT_FALSE(d.load()) << "no file yet";
  roots.storage.put("doc.ssave", fileBytes(R"({"Money":8})"));  // written by another run meanwhile
  ASSERT_TRUE(d.save());
  EXPECT_EQ(roots.storage.read("doc.ssave.previous-1").substr(64), R"({"Money":8})");
}

TEST_F(SaveDocumentTest, ALinkInPlaceOfTheSaveIsRefusedKeptAsideAndNeverFollowed) {
  testutil::TempDir outside;
  outside.put("target", fileBytes(R"({"Money":66})"));
  std::filesystem::create_symlink(outside / "target", roots.storage / "doc.ssave");

  SaveDocument d = makeDoc();
  log::LogCapture cap;
  EXPECT_FALSE(d.load());
  EXPECT_EQ(d.get("Money"), Value(500)) << "nothing is read through the link";
  EXPECT_TRUE(cap.contains("error loading file \"doc.ssave\" | a link, not a file")) << cap.lines().at(0);

  cap.clear();
  ASSERT_TRUE(d.save());
  EXPECT_TRUE(cap.contains("kept the link found in place of the file aside as: doc.ssave.bad-1")) << cap.lines().at(0);
  EXPECT_TRUE(std::filesystem::is_symlink(roots.storage / "doc.ssave.bad-1"));
  EXPECT_FALSE(std::filesystem::is_symlink(roots.storage / "doc.ssave"));
  EXPECT_EQ(outside.read("target").substr(64), R"({"Money":66})") << "the link's target is untouched";

  // A link planted after the load, even one to nowhere, is treated alike.
  std::filesystem::remove(roots.storage / "doc.ssave");
  std::filesystem::create_symlink(outside / "nowhere", roots.storage / "doc.ssave");
  ASSERT_TRUE(d.save());
  EXPECT_TRUE(std::filesystem::is_symlink(roots.storage / "doc.ssave.bad-2"));
  EXPECT_FALSE(std::filesystem::exists(outside / "nowhere"));
}

// A file far larger than any save, made sparse so it costs no disk: reading it whole
// would take minutes and gigabytes, refusing it takes a stat.
TEST_F(SaveDocumentTest, AFileOverTheLimitIsRefusedUnreadAndKeptAside) {
  const std::uint64_t size = std::uint64_t{5} << 30;
  roots.storage.put("doc.ssave", fileBytes(R"({"Money":1,"Slots":[)"));
  std::filesystem::resize_file(roots.storage / "doc.ssave", size);

  SaveDocument d = makeDoc();
  log::LogCapture cap;
  EXPECT_FALSE(d.load());
  ASSERT_EQ(cap.lines().size(), 1u);
  EXPECT_EQ(cap.lines()[0].rfind("########## savestore error loading file \"doc.ssave\" | " + std::to_string(size) +
                                     " bytes, over the limit of " + std::to_string(SaveDocument::kMaxFileBytes),
                                 0),
            0u)
      << cap.lines()[0];
  EXPECT_EQ(d.get("Money"), Value(500));

  ASSERT_TRUE(d.save());
  EXPECT_EQ(std::filesystem::file_size(roots.storage / "doc.ssave.bad-1"), size);
  EXPECT_LT(std::filesystem::file_size(roots.storage / "doc.ssave"), 4096u);

  // Exactly at the limit is still a save: padding zeros after the body are allowed.
  std::string full = fileBytes(R"({"Money":2})");
  full.resize(SaveDocument::kMaxFileBytes, '\0');
  roots.storage.put("doc.ssave", full);
  SaveDocument e = makeDoc();
  EXPECT_TRUE(e.load());
  EXPECT_EQ(e.get("Money"), Value(2));
}

// A save near the limit that is one record of 150,000 keys: it loads, and the day-end save
// writes it back whole and in order (a writer searching the members before each key would
// take most of a minute here).
TEST_F(SaveDocumentTest, ARecordOfManyKeysIsWrittenBackWholeAndInOrder) {
  constexpr int kKeys = 150000;
  std::string body = R"({"Daily":{)";
  for (int i = 0; i < kKeys; ++i) body += fmt::format("{}\"Furniture_desk_{}\":{}", i ? "," : "", 1000000 + kKeys - i, i % 9);
  body += "}}";
  ASSERT_LT(body.size() + 64, SaveDocument::kMaxFileBytes);
  roots.storage.put("doc.ssave", fileBytes(body));

  SaveDocument d = makeDoc();
  ASSERT_TRUE(d.load());
  ASSERT_TRUE(d.save());
  SaveDocument e = makeDoc();
  ASSERT_TRUE(e.load());
  const Record& daily = e.get("Daily").rec();
  ASSERT_EQ(daily.size(), static_cast<std::size_t>(kKeys));
  EXPECT_EQ(daily.begin()->first, fmt::format("Furniture_desk_{}", 1000000 + kKeys));
  EXPECT_EQ(std::prev(daily.end())->first, "Furniture_desk_1000001");
  EXPECT_EQ(daily.get("Furniture_desk_1000010"), Value((kKeys - 10) % 9));
}

TEST_F(SaveDocumentTest, FileRepairedBeforeTheSaveIsNotMovedAside) {
  roots.storage.put("doc.ssave", "junk");
  SaveDocument d = makeDoc();
  ASSERT_FALSE(d.load());
  roots.storage.put("doc.ssave", fileBytes(R"({"Money":3})"));
  ASSERT_TRUE(d.load());
  ASSERT_TRUE(d.save());
  EXPECT_FALSE(files::fileExists(roots.storage / "doc.ssave.bad"));
}

TEST_F(SaveDocumentTest, FailedSaveReportsAndKeepsValues) {
  std::filesystem::create_directories(roots.storage / "doc.ssave");  // a folder in the way
  SaveDocument d = makeDoc();
  d.set("Money", 77);
  log::LogCapture cap;
  EXPECT_FALSE(d.save());
  EXPECT_EQ(d.get("Money"), Value(77));
  ASSERT_EQ(cap.lines().size(), 1u);
  EXPECT_EQ(cap.lines()[0].rfind("########## savestore error saving file \"doc.ssave\" | ", 0), 0u) << cap.lines()[0];

  SaveDocument escaping = makeDoc("../outside");
  EXPECT_FALSE(escaping.save());
  EXPECT_FALSE(std::filesystem::exists(roots.storage.path().parent_path() / "outside.ssave"));
}

TEST(Base64, EncodesAndDecodesTheStandardAlphabet) {
  auto enc = [](std::string_view s) {
    return base64::encode(std::span(reinterpret_cast<const std::uint8_t*>(s.data()), s.size()));
  };
  EXPECT_EQ(enc(""), "");
  EXPECT_EQ(enc("f"), "Zg==");
  EXPECT_EQ(enc("fo"), "Zm8=");
  EXPECT_EQ(enc("foo"), "Zm9v");
  EXPECT_EQ(enc("\xFB\xFF"), "+/8=");
  auto dec = [](std::string_view s) {
    auto b = base64::decode(s);
    return b ? std::string(b->begin(), b->end()) : std::string("<none>");
  };
  EXPECT_EQ(dec("Zm9vYg=="), "foob");
  EXPECT_EQ(dec("Zm9vYg"), "foob") << "padding may be left off";
  EXPECT_EQ(dec("Zm9v\r\nYmFy"), "foobar") << "line breaks are skipped";
  EXPECT_EQ(dec("Zm9v!"), "<none>");
  EXPECT_EQ(dec("Zg==Zg=="), "<none>") << "nothing after padding";
  EXPECT_EQ(dec("Z"), "<none>");
}

}  // namespace
}  // namespace fw
