// The language controller: the table's rows, what follows the language in force (lookups,
// font, dialogue file), switching while the game runs, and languages the game does not ship.
#include "engine/core/log.hpp"
#include "engine/files/csv.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "language_fixture.hpp"
#include "game/core/globals.hpp"

using namespace fw::game;
using ltest::LanguageWorld;

TEST_F(LanguageWorld, TableRowsAsTheFileHoldsThem) {
  startWith("English");
  EXPECT_EQ(localisation().languages(), (std::vector<std::string>{"Chinese", "English", "Japanese"}))
      << "the comments column is not a language";
  EXPECT_EQ(localisation().locales("Chinese"), (std::vector<std::string>{"zh-CN", "zh-Hans"}));
  struct Case {
    const char* key;
    const char* text;
  };
  const Case cases[] = {
      {"greeting", "Hello"},                      // the first of two rows with the key
      {"missing_key", "missing_key"},             // a key the table lacks: the key itself
      {"------------------", "------------------"},  // separator rows hold no key
      {"", ""},                                   // nor do rows without a key
  };
  for (const Case& c : cases) EXPECT_EQ(loc(c.key), c.text) << c.key;
  EXPECT_EQ(loc("obtained", {"Boba"}), "Obtained Boba");
  EXPECT_FALSE(localisation().setLanguage("Comments"));
}

TEST_F(LanguageWorld, EverythingFollowsTheLanguageOfTheSettings) {
  struct Case {
    const char* language;
    const char* font;
    const char* file;
    const char* greeting;
  };
  const Case cases[] = {{"Chinese", "font_Alimama", "test_text_Chinese.yarn", "你好"},
                        {"English", "font_Alimama", "test_text_English.yarn", "Hello"},
                        {"Japanese", "font_KosugiMaru", "test_text_Japanese.yarn", "こんにちは"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    rt.destroyObject(-1);
    startWith(c.language);
    EXPECT_EQ(coreGlobal.Font, c.font);
    EXPECT_EQ(coreGlobal.dialogueFileName, c.file);
    EXPECT_EQ(loc("greeting"), c.greeting);
    EXPECT_EQ(conversation().fileName(), c.file);
    EXPECT_TRUE(conversation().hasNode(std::string("Only_") + c.language));
    EXPECT_TRUE(conversation().hasFunction("dungeonGame_start"));
    EXPECT_TRUE(fw::text_renderer().fonts().has(c.font));
  }
}

TEST_F(LanguageWorld, SwitchingChangesLookupsFileAndFontButKeepsTheFunctions) {
  startWith("Chinese");
  language_switch("English");
  EXPECT_EQ(loc("greeting"), "Hello");
  EXPECT_EQ(coreGlobal.dialogueFileName, "test_text_English.yarn");
  EXPECT_TRUE(conversation().hasNode("Only_English"));
  EXPECT_FALSE(conversation().hasNode("Only_Chinese")) << "the Chinese file is no longer loaded";
  EXPECT_TRUE(conversation().hasFunction("get_ten_boba"));
  EXPECT_EQ(coreGlobal.Font, "font_Alimama");
  EXPECT_EQ(coreGlobal.Config->get("Language").str(), "Chinese") << "the caller saves the setting";

  language_switch("Japanese");
  EXPECT_EQ(coreGlobal.Font, "font_KosugiMaru");
  EXPECT_EQ(loc("greeting"), "こんにちは");

  // The conversation restarts over the new file.
  conversation().start("Hello");
  EXPECT_EQ(conversation().line().text, "Hello in Japanese.");
}

TEST_F(LanguageWorld, SwitchingWithoutTheControllerDoesNothing) {
  startWith("Chinese");
  rt.destroyObject(obj_language::objectIndex());
  localisation().load(fw::files::parseCsv(ltest::kTable));
  localisation().setLanguage("Chinese");
  language_switch("English");
  EXPECT_EQ(loc("greeting"), "你好");
  EXPECT_TRUE(coreGlobal.dialogueFileName == "test_text_Chinese.yarn");
}

TEST_F(LanguageWorld, ALanguageTheGameDoesNotShipLoadsNoFile) {
  // A file named after the text exists: it must still not be read.
  for (const char* language : {"Klingon", "../data/test_text_English", "English/../Klingon"}) {
    SCOPED_TRACE(language);
    rt.destroyObject(-1);
    fw::log::LogCapture log;
    startWith(language);
    EXPECT_TRUE(coreGlobal.dialogueFileName.empty());
    EXPECT_TRUE(conversation().nodeTitles().empty());
    EXPECT_TRUE(log.contains("no dialogue file for the language"));
    EXPECT_EQ(loc("greeting"), "unknown.greeting") << "no language in force";
    EXPECT_EQ(coreGlobal.Font, "font_Alimama");
    EXPECT_TRUE(conversation().hasFunction("start_cutscene")) << "scripts can still be loaded later";
  }
  // Switching from a shipped language to an unknown one drops the file too.
  rt.destroyObject(-1);
  startWith("Japanese");
  language_switch("Klingon");
  EXPECT_TRUE(conversation().nodeTitles().empty());
  EXPECT_EQ(loc("greeting"), "unknown.greeting");
  EXPECT_EQ(coreGlobal.Font, "font_Alimama");
}

TEST_F(LanguageWorld, CleanUpUnloadsTheFileAndClearsTheTable) {
  startWith("English");
  rt.destroyObject(obj_language::objectIndex());
  EXPECT_TRUE(conversation().nodeTitles().empty());
  EXPECT_TRUE(localisation().languages().empty());
}
