// A folder's hash with its stamps: an unchanged folder is hashed again without reading a
// file, and every kind of change (bytes, names, files added or removed, times restored by a
// copy, a change too close to when the stamps were taken) still changes the hash, or at least
// reads the file again. Damaged stamps cost a full read, never a wrong hash.
#include "engine/cache/folder_hash.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/cache/cache.hpp"
#include "engine/core/log.hpp"
#include "tests/engine/files/temp_dir.hpp"

namespace fw::cache {
namespace {

namespace fs = std::filesystem;

std::int64_t nowNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}
constexpr std::int64_t kSecond = 1000000000;

class FolderHashTest : public ::testing::Test {
 public:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("fw-folder-hash-" + std::to_string(::getpid()) + "-" +
                                         fw::testutil::testFolderName());
    fs::remove_all(dir_);
    put("palette.txt", "k #000000 ink\n");
    put("a/blob.spr", "size 2 1\nframe\nkk\n");
    put("a/b/bar.spr", "size 1 1\nframe\nk\n");
  }
  void TearDown() override { fs::remove_all(dir_); }
  void put(const std::string& name, const std::string& text) const {
    fs::create_directories((dir_ / "src" / name).parent_path());
    std::ofstream(dir_ / "src" / name, std::ios::binary | std::ios::trunc) << text;
  }
  fs::path src() const { return dir_ / "src"; }
  fs::path stamps() const { return dir_ / "cache" / "src.stamps"; }
  // A hash taken well after the files were written, so their stamps are trusted later on.
  FolderHash settled() const { return hashFolder(src(), stamps(), nowNanos() + 10 * kSecond); }
  fs::path dir_;
};

TEST_F(FolderHashTest, AnUnchangedFolderIsHashedAgainFromItsStampsAlone) {
  const FolderHash first = settled();
  EXPECT_EQ(first.files, 3);
  EXPECT_EQ(first.read, 3);
  const FolderHash again = hashFolder(src(), stamps());
  EXPECT_EQ(again.value, first.value);
  EXPECT_EQ(again.read, 0);
  // Stamps change nothing but what is read: the hash is the one of reading every file.
  EXPECT_EQ(hashFolder(src(), {}).value, first.value);
  EXPECT_EQ(hashFolder(src(), {}).read, 3);
}

struct Change {
  const char* name;
  std::function<void(const FolderHashTest&)> make;
  bool sameHash;  // the bytes, names and sizes end up as they were
};

class FolderHashChangeTest : public FolderHashTest, public ::testing::WithParamInterface<Change> {};

TEST_P(FolderHashChangeTest, EveryChangeIsSeen) {
  const FolderHash before = settled();
  GetParam().make(*this);
  const FolderHash after = hashFolder(src(), stamps());
  EXPECT_EQ(after.value == before.value, GetParam().sameHash);
  EXPECT_EQ(after.value, hashFolder(src(), {}).value) << "the stamps must never stand for changed bytes";
}

void restoreTimesAfter(const fs::path& file, const std::function<void()>& change) {
  const fs::file_time_type was = fs::last_write_time(file);
  change();
  fs::last_write_time(file, was);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, FolderHashChangeTest,
    ::testing::Values(
        Change{"same_size_other_bytes", [](const FolderHashTest& t) { t.put("a/blob.spr", "size 2 1\nframe\nk.\n"); },
               false},
        // A copy that keeps the modification time: only the change time tells.
        Change{"same_size_old_time_restored",
               [](const FolderHashTest& t) {
                 restoreTimesAfter(t.src() / "a/blob.spr", [&] { t.put("a/blob.spr", "size 2 1\nframe\n.k\n"); });
               },
               false},
        Change{"grown", [](const FolderHashTest& t) { t.put("palette.txt", "k #000000 ink\nw #ffffff cream\n"); },
               false},
        Change{"added", [](const FolderHashTest& t) { t.put("a/new.spr", "size 1 1\nframe\nk\n"); }, false},
        Change{"removed", [](const FolderHashTest& t) { fs::remove(t.src() / "a/b/bar.spr"); }, false},
        Change{"renamed",
               [](const FolderHashTest& t) { fs::rename(t.src() / "a/b/bar.spr", t.src() / "a/b/baz.spr"); }, false},
        Change{"rewritten_with_the_same_bytes", [](const FolderHashTest& t) { t.put("a/blob.spr", "size 2 1\nframe\nkk\n"); },
               true}),
    [](const ::testing::TestParamInfo<Change>& i) { return std::string(i.param.name); });

TEST_F(FolderHashTest, AFileChangedCloseToWhenTheStampsWereTakenIsReadAgain) {
  // Stamps taken now: the files' times are not safely older than that moment, so a file
  // system with coarse times could not tell a later change from them.
  const FolderHash now = hashFolder(src(), stamps());
  EXPECT_EQ(now.read, 3);
  EXPECT_EQ(hashFolder(src(), stamps()).read, 3);
  // Once the stamps are taken well after the files' times, those files are trusted...
  settled();
  EXPECT_EQ(hashFolder(src(), stamps()).read, 0);
  // ...but not one whose time lies ahead of the moment (a clock set wrong, a copied tree).
  fs::last_write_time(src() / "palette.txt", fs::file_time_type::clock::now() + std::chrono::hours(1));
  settled();
  EXPECT_EQ(hashFolder(src(), stamps()).read, 1);
}

TEST_F(FolderHashTest, DamagedStampsAreDroppedWithADebugLineAndEveryFileIsRead) {
  const FolderHash first = settled();
  std::vector<char> bytes;
  {
    std::ifstream in(stamps(), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_GT(bytes.size(), kHeaderBytes + 8);
  bytes[kHeaderBytes + 8] ^= 0x40;  // the file count
  std::ofstream(stamps(), std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  log::LogCapture logs;
  const FolderHash again = hashFolder(src(), stamps());
  EXPECT_EQ(again.value, first.value);
  EXPECT_EQ(again.read, 3);
  EXPECT_EQ(logs.count("src.stamps"), 1);
}

}  // namespace
}  // namespace fw::cache
