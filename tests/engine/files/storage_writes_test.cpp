// Writes and reads in a folder that someone else may have tampered with: planted links,
// left-over temporary files, files too large to read, names already taken.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/files/file_io.hpp"
#include "engine/files/paths.hpp"
#include "tests/engine/files/temp_dir.hpp"

namespace fw::files {
namespace {

namespace fs = std::filesystem;

// Directory iteration has no defined order, so the names are sorted before they are compared.
// Links and folders are listed by name as well, and subfolders are not entered.
std::vector<std::string> filesIn(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// lstat describes a link itself and not its target. The mask drops the file type and keeps the
// nine permission bits.
unsigned modeOf(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
  return st.st_mode & 0777;
}

// A folder outside the one written to, holding the file a planted link points at.
struct Outside {
  testutil::TempDir dir;
  // Members are initialised in declaration order, so dir must stay above victim, whose path is
  // built from it.
  fs::path victim = dir / "victim.txt";
  Outside() { dir.put("victim.txt", "keep me"); }
  std::string content() const { return dir.read("victim.txt"); }
};

TEST(StorageWrites, ALinkWhereTheFileGoesIsNeitherFollowedNorReplaced) {
  testutil::TempDir dir;
  Outside outside;
  fs::create_symlink(outside.victim, dir / "save.ssave");

  IoResult r = writeText(dir / "save.ssave", "new");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("a link is in the way"), std::string::npos) << r.error;
  EXPECT_EQ(outside.content(), "keep me");
  // The two checks rule out different mistakes: writing through the link would change the victim,
  // and renaming over it would leave a regular file here.
  EXPECT_TRUE(fs::is_symlink(dir / "save.ssave"));
  EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"save.ssave"}) << "no temporary file is left behind";
}

// The temporary names of earlier builds were "<file>.tmp-<pid>-<count>": a link planted
// under every name such a run could pick must not redirect the write.
TEST(StorageWrites, LinksUnderGuessableTemporaryNamesAreNeverOpened) {
  testutil::TempDir dir;
  Outside outside;
  // The links use this process's own id and counts 0 to 3, the names that the old scheme would
  // have tried first.
  for (int n = 0; n < 4; ++n)
    fs::create_symlink(outside.victim, dir / ("save.ssave.tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n)));

  ASSERT_TRUE(writeText(dir / "save.ssave", "new").ok);
  EXPECT_EQ(dir.read("save.ssave"), "new");
  // A write through one of the links would have changed the victim, and renaming such a link into
  // place would have made the save a link.
  EXPECT_FALSE(fs::is_symlink(dir / "save.ssave"));
  EXPECT_EQ(outside.content(), "keep me");
}

TEST(StorageWrites, WrittenFilesAndCreatedFoldersAreTheOwnersOnly) {
  testutil::TempDir dir;
  // With a mask of 0 no permission bits are taken away, so the modes seen below are those the
  // writer asked for.
  const mode_t old = ::umask(0);  // the modes must not depend on a permissive umask
  IoResult r = writeText(dir / "save/account/bob.ssave", "x");
  ::umask(old);
  // The mask belongs to the whole process and a failed ASSERT leaves the function at once, so it
  // has been restored before this check.
  ASSERT_TRUE(r.ok) << r.error;
  // The intermediate folder is checked as well as the last one, because both were created by the
  // write.
  EXPECT_EQ(modeOf(dir / "save"), 0700u);
  EXPECT_EQ(modeOf(dir / "save/account"), 0700u);
  EXPECT_EQ(modeOf(dir / "save/account/bob.ssave"), 0600u);
}

TEST(StorageWrites, TemporaryNamesAreRecognisedExactly) {
  struct Case {
    const char* name;
    bool temporary;
  };
  // Two endings count after ".tmp-": exactly 16 lowercase hex digits, or two decimal numbers
  // joined by a dash. So 15 or 17 digits, capitals and "12-" without its second number all fail,
  // and so does a name with nothing before ".tmp-".
  const Case cases[] = {
      {"save.ssave.tmp-0123456789abcdef", true},  {"config.ssave.tmp-ffffffffffffffff", true},
      {"save.ssave.tmp-1234-7", true},            {"save.ssave", false},
      {"save.ssave.bad-1", false},                {"save.ssave.tmp-0123456789ABCDEF", false},
      {"save.ssave.tmp-0123456789abcde", false},  {"save.ssave.tmp-0123456789abcdef0", false},
      {"save.ssave.tmp-12-", false},              {"notes.tmp-draft", false},
      {".tmp-0123456789abcdef", false},           {"save.ssave.tmp-", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isTemporaryName(c.name), c.temporary) << c.name;
}

TEST(StorageWrites, StaleTemporariesAreRemovedAndNothingElse) {
  testutil::TempDir dir;
  Outside outside;
  dir.put("save.ssave", "S");
  dir.put("save.ssave.tmp-0123456789abcdef", "half a save");
  dir.put("save.ssave.bad-1", "B");
  dir.put("save/bob.ssave.tmp-77-3", "half");
  dir.put("save/bob.ssave", "b");
  dir.put("notes.tmp-draft", "n");
  // The name matches, so the link has to go, but only the link: the victim behind it must survive.
  fs::create_symlink(outside.victim, dir / "config.ssave.tmp-aaaaaaaaaaaaaaaa");
  // A linked folder is not entered: its files are not the storage area's.
  outside.dir.put("elsewhere.tmp-bbbbbbbbbbbbbbbb", "not ours");
  fs::create_directory_symlink(outside.dir.path(), dir / "linked");

  std::vector<fs::path> removed = removeStaleTemporaries(dir.path());
  // The three are the save leftover, the one in the save subfolder and the config link. The file
  // behind the linked folder also has a matching name, so entering that folder would make it four.
  EXPECT_EQ(removed.size(), 3u);
  EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"linked", "notes.tmp-draft", "save", "save.ssave",
                                                           "save.ssave.bad-1"}));
  EXPECT_EQ(filesIn(dir / "save"), std::vector<std::string>{"bob.ssave"});
  EXPECT_EQ(outside.content(), "keep me");
  EXPECT_TRUE(fs::exists(outside.dir / "elsewhere.tmp-bbbbbbbbbbbbbbbb"));
}

TEST(StorageWrites, PreparingTheStorageAreaMakesItPrivateAndClearsLeftovers) {
  testutil::TempDir dir;
  // The storage root outlives this test, so it is remembered here and put back at the end for the
  // tests that follow.
  const fs::path oldRoot = storageRoot();
  setStorageRoot(dir / "share/fizzlewick");
  log::LogCapture cap;
  // The first call has to create the folder, and with nothing to clear it logs nothing.
  ASSERT_TRUE(prepareStorageRoot());
  EXPECT_EQ(modeOf(dir / "share/fizzlewick"), 0700u);
  EXPECT_TRUE(cap.lines().empty());

  // The second call finds the folder already there, so this checks that leftovers are cleared from
  // an existing area too.
  dir.put("share/fizzlewick/save.ssave.tmp-00000000deadbeef", "half");
  ASSERT_TRUE(prepareStorageRoot());
  EXPECT_TRUE(cap.contains("files: removed a temporary file an unfinished save left: save.ssave.tmp-00000000deadbeef"))
      << (cap.lines().empty() ? "" : cap.lines()[0]);
  EXPECT_TRUE(filesIn(dir / "share/fizzlewick").empty());

  dir.put("taken", "a file where the folder goes");
  setStorageRoot(dir / "taken");
  // Lines from the earlier calls are dropped, so the message below can only come from the failing
  // one.
  cap.clear();
  EXPECT_FALSE(prepareStorageRoot());
  EXPECT_TRUE(cap.contains("files: cannot prepare the storage area"));
  setStorageRoot(oldRoot);
}

TEST(StorageWrites, KeptCopiesAreNumberedAndNeverReplaceAnEarlierOne) {
  testutil::TempDir dir;
  dir.put("save.ssave", "third");
  dir.put("save.ssave.bad-1", "first");
  dir.put("save.ssave.bad-2", "second");
  fs::path aside;
  // Numbers 1 and 2 are taken for this tag, so the copy gets 3 and the earlier copies keep their
  // content.
  ASSERT_TRUE(keepAside(dir / "save.ssave", "bad", &aside).ok);
  EXPECT_EQ(aside, dir / "save.ssave.bad-3");
  EXPECT_EQ(dir.read("save.ssave.bad-1"), "first");
  EXPECT_EQ(dir.read("save.ssave.bad-2"), "second");
  EXPECT_EQ(dir.read("save.ssave.bad-3"), "third");
  EXPECT_EQ(dir.read("save.ssave"), "third") << "a regular file is copied and stays in place";

  // The copy outlives the atomic write that replaces the file.
  ASSERT_TRUE(writeText(dir / "save.ssave", "fourth").ok);
  EXPECT_EQ(dir.read("save.ssave.bad-3"), "third");

  ASSERT_TRUE(keepAside(dir / "save.ssave", "previous", &aside).ok);
  EXPECT_EQ(aside, dir / "save.ssave.previous-1") << "each tag counts on its own";

  // Nothing to keep counts as success. aside still holds the path from the call before, so it has
  // to be emptied to show that no copy was made.
  ASSERT_TRUE(keepAside(dir / "nothing-here", "bad", &aside).ok);
  EXPECT_TRUE(aside.empty());
}

TEST(StorageWrites, AKeptLinkIsMovedItselfAndItsTargetUntouched) {
  testutil::TempDir dir;
  Outside outside;
  fs::create_symlink(outside.victim, dir / "save.ssave");
  dir.put("save.ssave.bad-1", "earlier");
  fs::path aside;
  ASSERT_TRUE(keepAside(dir / "save.ssave", "bad", &aside).ok);
  // Links share the numbering with copies: bad-1 is taken by a regular file, so the link becomes
  // bad-2.
  EXPECT_EQ(aside, dir / "save.ssave.bad-2");
  EXPECT_TRUE(fs::is_symlink(aside));
  EXPECT_EQ(fs::read_symlink(aside), outside.victim);
  // Unlike a regular file, which is copied, a link leaves its old name free. writeText refuses a
  // name held by a link, so this is what lets a later save go there.
  EXPECT_EQ(entryKind(dir / "save.ssave"), EntryKind::Missing);
  EXPECT_EQ(outside.content(), "keep me");
  EXPECT_EQ(dir.read("save.ssave.bad-1"), "earlier");
}

TEST(StorageWrites, RegularFileReadsRefuseWhatIsNotASmallEnoughFile) {
  testutil::TempDir dir;
  Outside outside;
  // The limit of 100 is inclusive: 100 bytes are read and 101 are refused.
  dir.put("exact", std::string(100, 'x'));
  dir.put("over", std::string(101, 'x'));
  // The target is a small regular file, so the refusal can only be due to the link itself.
  fs::create_symlink(outside.victim, dir / "link");
  fs::create_directory(dir / "folder");
  // Opening a pipe for reading normally blocks until something opens it for writing, so a careless
  // read would hang the test.
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);  // opening it must not wait for a writer

  struct Case {
    const char* name;
    const char* reason;  // nullptr: read
  };
  const Case cases[] = {
      {"exact", nullptr},
      {"over", "101 bytes, over the limit of 100"},
      {"link", "a link, not a file"},
      {"folder", "not a regular file"},
      {"pipe", "not a regular file"},
      {"missing", "no such file"},
  };
  for (const Case& c : cases) {
    std::string why;
    auto bytes = readRegularFile(dir / c.name, 100, &why);
    if (!c.reason) {
      ASSERT_TRUE(bytes.has_value()) << c.name << ": " << why;
      EXPECT_EQ(bytes->size(), 100u);
    } else {
      EXPECT_FALSE(bytes.has_value()) << c.name;
      // The reason is matched as a part of the message, which leaves its other wording free to
      // change.
      EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
    }
  }
}

}  // namespace
}  // namespace fw::files
