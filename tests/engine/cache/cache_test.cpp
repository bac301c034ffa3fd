// The built-asset cache: entries come back only when whole and current; anything else is
// rebuilt, with a debug line when the entry was there but damaged or out of date.
#include "engine/cache/cache.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/core/log.hpp"
#include "tests/engine/files/temp_dir.hpp"

namespace fw::cache {
namespace {

namespace fs = std::filesystem;

// Each test works in its own folder, named from the process id and the running test, so test
// processes running side by side do not share files. The "sub" folder is not made here, so a first
// write has to create the entry's parent itself.
class CacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("fw-cache-test-" + std::to_string(::getpid()) + "-" +
                                         fw::testutil::testFolderName());
    // A run that died before TearDown may have left files under the same name, and the tests that
    // count directory entries would count those too.
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path file() const { return dir_ / "sub" / "entry.bin"; }
  // The step of 7 is odd, so the bytes go through all 256 values before repeating: 3, 10, 17 and
  // on to 255 at index 36, then 262 wraps to 6. A piece lost, shifted or swapped therefore shows
  // in a comparison.
  static std::vector<std::uint8_t> payload() {
    std::vector<std::uint8_t> p(1000);
    for (std::size_t i = 0; i < p.size(); ++i) p[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return p;
  }
  static constexpr Key kKey{7, 2, 0x1234567890abcdefull};
  fs::path dir_;
};

TEST_F(CacheTest, WrittenEntryReadsBackWholeAndLeavesNoTemporaryFile) {
  ASSERT_TRUE(write(file(), kKey, payload()));
  const auto back = read(file(), kKey);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, payload());
  // open() hands back where the payload lies, not its bytes: it starts right behind the header and
  // has the payload's own length.
  const auto entry = open(file(), kKey);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->offset, kHeaderBytes);
  EXPECT_EQ(entry->size, payload().size());
  int files = 0;
  // Counting whatever is in the folder finds a leftover temporary file without knowing its name.
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(file().parent_path())) ++files;
  EXPECT_EQ(files, 1);
  // Written again over itself (the next build), still one file and the new payload.
  ASSERT_TRUE(write(file(), kKey, std::vector<std::uint8_t>{1, 2, 3}));
  // Three bytes over a thousand: a tail left from the longer entry would show here.
  EXPECT_EQ(*read(file(), kKey), (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST_F(CacheTest, AnEntryWrittenInPiecesIsTheOneWrittenWholeAndOneLeftUncommittedIsNothing) {
  const std::vector<std::uint8_t> p = payload();
  {
    // The pieces cover the payload without gap or overlap: index 0, then 1 to 600, then the last
    // 399 from 601.
    EntryWriter w(file(), kKey);
    w.append(p.data(), 1);
    w.append(std::span<const std::uint8_t>(p).subspan(1, 600));
    w.append(p.data() + 601, p.size() - 601);
    ASSERT_TRUE(w.commit());
  }
  // The raw files are compared, header included, so nothing in the header may depend on how the
  // payload was split.
  std::ifstream in(file(), std::ios::binary);
  const std::vector<char> pieces{std::istreambuf_iterator<char>(in), {}};
  in.close();
  ASSERT_TRUE(write(file(), kKey, p));
  std::ifstream again(file(), std::ios::binary);
  EXPECT_EQ(pieces, (std::vector<char>{std::istreambuf_iterator<char>(again), {}}));
  again.close();
  {
    // The writer leaves its scope without commit(), so neither other.bin nor a temporary file may
    // remain beside entry.bin.
    EntryWriter dropped(dir_ / "sub" / "other.bin", kKey);
    dropped.append(p);
  }
  int files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(file().parent_path())) ++files;
  EXPECT_EQ(files, 1);
}

TEST_F(CacheTest, MissingEntryIsSilentlyAbsent) {
  log::LogCapture logs;
  EXPECT_FALSE(read(file(), kKey));
  EXPECT_FALSE(open(file(), kKey));
  EXPECT_TRUE(logs.lines().empty());
  EXPECT_FALSE(read(fs::path(), kKey));  // caching off
}

TEST_F(CacheTest, OutOfDateEntryIsNotUsed) {
  ASSERT_TRUE(write(file(), kKey, payload()));
  log::LogCapture logs;
  Key newerSources = kKey, newerBuilder = kKey;
  newerSources.sources ^= 1;
  newerBuilder.version += 1;
  EXPECT_FALSE(read(file(), newerSources));
  EXPECT_FALSE(open(file(), newerBuilder));
  // One line comes from read() and one from open(), each for a different stale field of the key.
  EXPECT_EQ(logs.count("out of date"), 2);
}

// harm edits the entry's bytes in memory, and line is text the log must then contain. name becomes
// part of the test's name, so it must be unique and keep to letters, digits and underscores.
struct Damage {
  const char* name;
  std::function<void(std::vector<char>&)> harm;
  const char* line;
};

class CacheDamageTest : public CacheTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(CacheDamageTest, DamagedEntryIsRefusedWithADebugLine) {
  ASSERT_TRUE(write(file(), kKey, payload()));
  std::vector<char> bytes;
  {
    std::ifstream in(file(), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  GetParam().harm(bytes);
  // The stream is a temporary, closed at the end of this statement, so the damaged bytes are on
  // disk before read() opens the file.
  std::ofstream(file(), std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  log::LogCapture logs;
  EXPECT_FALSE(read(file(), kKey));
  EXPECT_FALSE(open(file(), kKey));
  // Two lines, since open() must refuse what read() refuses, a payload that fails its hash
  // included.
  EXPECT_EQ(logs.count(GetParam().line), 2) << (logs.lines().empty() ? "" : logs.lines()[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, CacheDamageTest,
    ::testing::Values(
        Damage{"cut_in_the_payload", [](std::vector<char>& b) { b.resize(b.size() - 10); }, "cut short"},
        Damage{"cut_in_the_header", [](std::vector<char>& b) { b.resize(20); }, "shorter than its header"},
        Damage{"empty_file", [](std::vector<char>& b) { b.clear(); }, "shorter than its header"},
        Damage{"bytes_after_the_payload", [](std::vector<char>& b) { b.push_back('x'); }, "runs on past"},
        Damage{"one_payload_byte_changed", [](std::vector<char>& b) { b[kHeaderBytes + 500] ^= 0x10; }, "hash"},
        Damage{"wrong_magic", [](std::vector<char>& b) { b[0] = 'X'; }, "no cache header"},
        Damage{"another_kind", [](std::vector<char>& b) { b[8] ^= 1; }, "another kind"}),
    [](const ::testing::TestParamInfo<Damage>& i) { return std::string(i.param.name); });

TEST(CacheHasher, SameBytesInAnyPiecesGiveOneValueAndAnyChangeAnother) {
  std::string text(301, 'a');
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 23);
  const std::uint64_t whole = hashBytes(text.data(), text.size());
  // The cuts fall on and either side of 8 and 32, where hashing in blocks is likeliest to slip; 0
  // makes the first piece empty and 300 leaves one byte for the second.
  for (std::size_t cut : {0u, 1u, 7u, 8u, 9u, 31u, 32u, 33u, 150u, 300u}) {
    Hasher h;
    h.add(std::string_view(text).substr(0, cut)).add(std::string_view(text).substr(cut));
    EXPECT_EQ(h.value(), whole) << cut;
  }
  std::string changed = text;
  changed[123] ^= 1;
  EXPECT_NE(hashBytes(changed.data(), changed.size()), whole);
  EXPECT_NE(hashBytes(text.data(), text.size() - 1), whole);
  // An empty piece (an empty buffer's data() may be null) adds nothing.
  EXPECT_EQ(Hasher().add("ab", 2).add(nullptr, 0).add(nullptr, 0).value(), hashBytes("ab", 2));
  EXPECT_EQ(Hasher().add(nullptr, 0).value(), hashBytes("", 0));
  // Zero bytes still count.
  EXPECT_NE(hashBytes("\0\0", 2), hashBytes("\0", 1));
}

TEST(CachePayload, FieldsReadBackInOrderAndOverreadingFails) {
  Writer w;
  w.u8(9);
  w.u32(0xdeadbeef);
  w.i32(-5);
  w.u64(1ull << 40);
  w.f64(2.5);
  w.str("sprites");
  Reader r(w.bytes);
  EXPECT_EQ(r.u8(), 9);
  EXPECT_EQ(r.u32(), 0xdeadbeefu);
  EXPECT_EQ(r.i32(), -5);
  EXPECT_EQ(r.u64(), 1ull << 40);
  EXPECT_EQ(r.f64(), 2.5);
  EXPECT_EQ(r.str(), "sprites");
  EXPECT_TRUE(r.atEnd());
  EXPECT_FALSE(r.failed());
  // Reaching the exact end is no failure; the first read beyond it yields zero and sets failed().
  EXPECT_EQ(r.u32(), 0u);
  EXPECT_TRUE(r.failed());
  // A length that runs past the end fails rather than reading on.
  Writer bad;
  // str() takes this as its length: 1000 bytes promised, none following.
  bad.u32(1000);
  Reader rb(bad.bytes);
  EXPECT_EQ(rb.str(), "");
  EXPECT_TRUE(rb.failed());
}

TEST(CacheFolder, FollowsXdgCacheHomeElseHome) {
  const char* keepXdg = std::getenv("XDG_CACHE_HOME");
  // Copied, because the pointer from getenv may not survive the setenv below; after that keepXdg
  // only tells whether the variable was set.
  const std::string savedXdg = keepXdg ? keepXdg : "";
  setenv("XDG_CACHE_HOME", "/tmp/xdg-cache", 1);
  EXPECT_EQ(userCacheDir("game"), fs::path("/tmp/xdg-cache/game"));
  setenv("XDG_CACHE_HOME", "relative/cache", 1);  // not absolute: ignored
  // Gives HOME a value if it has none, so the getenv in the next check cannot return null.
  setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/root", 1);
  EXPECT_EQ(userCacheDir("game"), fs::path(std::getenv("HOME")) / ".cache" / "game");
  if (keepXdg) setenv("XDG_CACHE_HOME", savedXdg.c_str(), 1);
  else unsetenv("XDG_CACHE_HOME");
}

}  // namespace
}  // namespace fw::cache
