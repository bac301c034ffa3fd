/*
 * Parses INI text into an IniFile, reads values back with defaults, and checks that a saved
 * document reopens with the same values. The save test goes from memory to file text to a second
 * open, so the writer's quoting is tested against the reader's trimming. The last test exceeds the
 * key limit and counts the captured log lines.
 */
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/files/ini.hpp"
#include "tests/engine/files/temp_dir.hpp"

namespace fw::files {
namespace {

TEST(Ini, ReadsSectionsKeysAndValues) {
  IniFile ini = IniFile::parse(
      "; best scores\n"
      "top = level\r\n"
      "[var]\n"
      "point=42\n"
      "  name =  \"  spaced  \"  \n"
      "ratio=2.5\n"
      "word=abc\n"
      "[other]\n"
      "point=7\n"
      "# comment=ignored\n"
      "not a key line\n");
  EXPECT_DOUBLE_EQ(ini.readReal("var", "point", 0), 42);
  EXPECT_DOUBLE_EQ(ini.readReal("other", "point", 0), 7);
  EXPECT_DOUBLE_EQ(ini.readReal("var", "ratio", 0), 2.5);
  // Blanks around the key and outside the quotes are dropped, while those inside the quotes belong
  // to the value.
  EXPECT_EQ(ini.readString("var", "name", ""), "  spaced  ");
  EXPECT_EQ(ini.readString("", "top", ""), "level");
  // The line holds an "=" but starts with "#", so it must not become a key.
  EXPECT_FALSE(ini.has("other", "# comment"));
  // Defaults: absent section, absent key, and a value that is not a number.
  EXPECT_DOUBLE_EQ(ini.readReal("nope", "point", -1), -1);
  EXPECT_DOUBLE_EQ(ini.readReal("var", "missing", 3), 3);
  EXPECT_DOUBLE_EQ(ini.readReal("var", "word", 5), 5);
  EXPECT_EQ(ini.readString("var", "missing", "dflt"), "dflt");
}

TEST(Ini, WriteSaveAndReopenKeepsEveryValue) {
  testutil::TempDir dir;
  IniFile ini = IniFile::open(dir / "data.ini");  // missing file: empty document
  EXPECT_DOUBLE_EQ(ini.readReal("var", "point", 0), 0);
  ini.writeString("", "loose", "top level");
  ini.writeReal("var", "point", 12);
  ini.writeReal("var", "best", 0.1);
  ini.writeString("var", "padded", " x ");
  // Reading strips one pair of surrounding quotes, so a value with its own pair needs another
  // around it or it would come back as a bare q.
  ini.writeString("var", "quoted", "\"q\"");
  ini.writeString("var", "cr", "x\r");  // reading trims a "\r" too: it must be quoted
  ini.writeReal("var", "point", 13);  // overwrite keeps one entry
  ASSERT_TRUE(ini.save(dir / "data.ini").ok);

  const std::string text = dir.read("data.ini");
  EXPECT_NE(text.find("point=13\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("point=12"), std::string::npos) << text;
  // Searching backwards from position 0 can match only at the start of the text. Written after a
  // section header, the key would be read as part of that section.
  EXPECT_EQ(text.rfind("loose=", 0), 0u) << "keys without a section come first: " << text;

  IniFile back = IniFile::open(dir / "data.ini");
  EXPECT_DOUBLE_EQ(back.readReal("var", "point", 0), 13);
  EXPECT_DOUBLE_EQ(back.readReal("var", "best", 0), 0.1);
  EXPECT_EQ(back.readString("var", "padded", ""), " x ");
  EXPECT_EQ(back.readString("var", "quoted", ""), "\"q\"");
  EXPECT_EQ(back.readString("var", "cr", ""), "x\r");
  EXPECT_EQ(back.readString("", "loose", ""), "top level");
}

}  // namespace
}  // namespace fw::files

namespace fw::files {
namespace {

TEST(Ini, KeysPastTheLimitAreLeftOutWithOneDebugLine) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "k" + std::to_string(i) + "=1\n";
  log::LogCapture log;
  const IniFile ini = IniFile::parse(text, "many.ini");
  EXPECT_TRUE(ini.has("", "k9999"));
  EXPECT_FALSE(ini.has("", "k10000"));
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("ini: many.ini: line 10001: more than 10000 keys"));
}

}  // namespace
}  // namespace fw::files
