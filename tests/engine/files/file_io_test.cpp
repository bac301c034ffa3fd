#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/files/file_io.hpp"
#include "tests/engine/files/temp_dir.hpp"

namespace fw::files {
namespace {

std::vector<std::string> filesIn(const std::filesystem::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(FileIo, TextAndBinaryRoundTripExactly) {
  testutil::TempDir dir;
  const std::string text = "line one\r\nline two\n\xE4\xB8\xAD";  // CRLF and UTF-8 kept byte for byte
  ASSERT_TRUE(writeText(dir / "a.txt", text).ok);
  EXPECT_EQ(readText(dir / "a.txt"), text);

  const Bytes bytes{0, 1, 0xFF, 0, 'S', 0};
  ASSERT_TRUE(writeBinary(dir / "b.bin", bytes).ok);
  EXPECT_EQ(readBinary(dir / "b.bin"), bytes);

  ASSERT_TRUE(writeText(dir / "empty", "").ok);
  EXPECT_EQ(readText(dir / "empty"), "");
}

TEST(FileIo, MissingFileReadsAsNothingWithAReason) {
  testutil::TempDir dir;
  std::string why;
  EXPECT_FALSE(readText(dir / "nope.txt", &why).has_value());
  EXPECT_NE(why.find("nope.txt"), std::string::npos);
  EXPECT_FALSE(readBinary(dir / "nope.bin").has_value());
  EXPECT_FALSE(readLines(dir / "nope.txt").has_value());
  EXPECT_FALSE(readText(dir.path()).has_value()) << "a folder is not a file";
}

TEST(FileIo, AFileOverTheReadLimitIsRefusedUnread) {
  testutil::TempDir dir;
  const auto big = dir / "huge.csv";
  {
    std::ofstream out(big, std::ios::binary);
    out << "id,name\n";
  }
  // Sparse: the size is past the limit without writing 64 MiB to disk.
  std::filesystem::resize_file(big, kMaxReadBytes + 1);
  std::string why;
  EXPECT_FALSE(readText(big, &why).has_value());
  EXPECT_NE(why.find("over the limit"), std::string::npos) << why;
  EXPECT_FALSE(readBinary(big).has_value());
  EXPECT_FALSE(readLines(big).has_value());

  std::filesystem::resize_file(big, kMaxReadBytes);
  EXPECT_TRUE(readBinary(big).has_value()) << "a file of exactly the limit is read";
}

TEST(FileIo, SplitLinesHandlesLfCrlfAndTheFinalBreak) {
  using L = std::vector<std::string>;
  EXPECT_EQ(splitLines(""), L{});
  EXPECT_EQ(splitLines("a"), L{"a"});
  EXPECT_EQ(splitLines("a\n"), L{"a"});
  EXPECT_EQ(splitLines("a\r\nb\r\n"), (L{"a", "b"}));
  EXPECT_EQ(splitLines("a\n\nb"), (L{"a", "", "b"}));
  EXPECT_EQ(splitLines("\n"), L{""});
  EXPECT_EQ(splitLines("a\rb\n"), L{"a\rb"}) << "a lone CR is not a line break";
}

// A write replaces the file by renaming a finished copy over it. A reader that opened the
// old file beforehand still sees the whole old content; an in-place rewrite would show it
// a truncated or mixed file.
TEST(FileIo, WriteReplacesByRenameSoOpenReadersKeepTheOldFile) {
  testutil::TempDir dir;
  const std::string oldText(100000, 'o');
  ASSERT_TRUE(writeText(dir / "save.ssave", oldText).ok);
  std::ifstream reader(dir / "save.ssave", std::ios::binary);
  ASSERT_TRUE(reader);

  ASSERT_TRUE(writeText(dir / "save.ssave", "new").ok);

  std::string seen((std::istreambuf_iterator<char>(reader)), {});
  EXPECT_EQ(seen, oldText);
  EXPECT_EQ(dir.read("save.ssave"), "new");
  EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"save.ssave"}) << "no temporary file is left behind";
}

TEST(FileIo, FailedWriteSaysWhyAndLeavesNothingBehind) {
  testutil::TempDir dir;
  dir.put("blocker", "I am a file");
  // The parent "folder" is a file, so neither the folder nor the temporary can be made.
  IoResult r = writeText(dir / "blocker/child.txt", "x");
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
  // A folder where the file should go.
  std::filesystem::create_directories(dir / "taken");
  r = writeText(dir / "taken", "x");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("taken"), std::string::npos);
  EXPECT_EQ(dir.read("blocker"), "I am a file");
  EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"blocker", "taken"}));
}

TEST(FileIo, ExistsRemoveRename) {
  testutil::TempDir dir;
  dir.put("a", "1");
  dir.put("b", "2");
  EXPECT_TRUE(fileExists(dir / "a"));
  EXPECT_FALSE(fileExists(dir.path())) << "a folder does not count as a file";

  ASSERT_TRUE(renameFile(dir / "a", dir / "b").ok) << "rename replaces an existing target";
  EXPECT_FALSE(fileExists(dir / "a"));
  EXPECT_EQ(dir.read("b"), "1");
  EXPECT_FALSE(renameFile(dir / "a", dir / "c").ok);

  EXPECT_TRUE(removeFile(dir / "b").ok);
  EXPECT_FALSE(fileExists(dir / "b"));
  EXPECT_FALSE(removeFile(dir / "b").ok);
}

}  // namespace
}  // namespace fw::files
