/*
 * Checks how names become paths: confinedRelative normalises or refuses a name, and the storage
 * and game functions place accepted names under their roots. Tests that use those roots point them
 * at temporary folders through TempRoots. userDataDir depends on environment variables, so EnvVar
 * sets them for a scope and puts the earlier state back afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/log.hpp"
#include "engine/files/file_io.hpp"
#include "engine/files/paths.hpp"
#include "tests/engine/files/temp_dir.hpp"

namespace fw::files {
namespace {

struct NameCase {
  const char* name;
  const char* expected;  // nullptr: refused
};

class ConfinedName : public ::testing::TestWithParam<NameCase> {};

TEST_P(ConfinedName, ResolvesInsideOrRefuses) {
  const NameCase& c = GetParam();
  auto rel = confinedRelative(c.name);
  if (c.expected) {
    ASSERT_TRUE(rel.has_value()) << c.name;
    // generic_string joins parts with forward slashes on every platform, so one expected text is
    // enough.
    EXPECT_EQ(rel->generic_string(), c.expected);
  } else {
    // The message is evaluated only when the check fails, which is when rel holds a value, so the
    // dereference is valid.
    EXPECT_FALSE(rel.has_value()) << c.name << " -> " << rel->generic_string();
  }
}

// Empty parts and "." are dropped, so "./a//b/" becomes a/b. A part that is exactly ".." refuses
// the whole name, even in "a\\..\\b", which would end up inside again, while "..." and "..x" are
// ordinary names. A name with nothing left, such as ".", is refused too.
INSTANTIATE_TEST_SUITE_P(Names, ConfinedName,
                         ::testing::Values(NameCase{"config.ssave", "config.ssave"},
                                           NameCase{"save/alice.ssave", "save/alice.ssave"},
                                           NameCase{"task\\index.txt", "task/index.txt"},
                                           NameCase{"./a//b/", "a/b"},
                                           NameCase{"...", "..."},
                                           NameCase{"..x", "..x"},
                                           NameCase{"", nullptr},
                                           NameCase{".", nullptr},
                                           NameCase{"/", nullptr},
                                           NameCase{"/etc/passwd", nullptr},
                                           NameCase{"\\server\\share", nullptr},
                                           NameCase{"C:\\Windows", nullptr},
                                           NameCase{"..", nullptr},
                                           NameCase{"../x", nullptr},
                                           NameCase{"a/../../x", nullptr},
                                           NameCase{"a\\..\\b", nullptr},
                                           NameCase{"save/..", nullptr}));

TEST(Paths, RefusedNameWritesDebugLineAndTouchesNothing) {
  testutil::TempRoots roots;
  log::LogCapture cap;
  EXPECT_FALSE(storagePath("../outside.txt").has_value());
  EXPECT_FALSE(gameDataPath("..\\..\\etc\\passwd").has_value());
  EXPECT_EQ(cap.count("refused"), 2);
  // This is where the first name would have landed, one level above the storage root.
  EXPECT_FALSE(std::filesystem::exists(roots.storage.path().parent_path() / "outside.txt"));
}

TEST(Paths, GameDataNamesResolveUnderDataWithBackslashAsSeparator) {
  testutil::TempRoots roots;
  roots.game.put("data/task/index.txt", "{}");
  auto p = gameDataPath("task\\index.txt");
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(*p, roots.game.path() / "data" / "task" / "index.txt");
  EXPECT_TRUE(fileExists(*p));
  // gamePath starts at the game folder itself, without the data folder that gameDataPath adds.
  EXPECT_EQ(*gamePath("rooms/room_a.json"), roots.game.path() / "rooms" / "room_a.json");
}

TEST(Paths, WritesCreateSubFoldersOfTheStorageArea) {
  testutil::TempRoots roots;
  auto p = storagePath("save/alice/save.ssave");
  ASSERT_TRUE(p.has_value());
  ASSERT_TRUE(writeText(*p, "x").ok);
  EXPECT_EQ(roots.storage.read("save/alice/save.ssave"), "x");
}

// Sets an environment variable for one scope.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string because the pointer from getenv may stop being valid
    // once the variable changes.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~EnvVar() {
    // A variable that was absent is removed again and not left empty, since the two states differ
    // to a reader.
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; string literals do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(Paths, UserDataDirFollowsXdgAndIgnoresARelativeXdgDataHome) {
  // Declared outside the blocks, so HOME stays set while each block tries another XDG_DATA_HOME.
  EnvVar home("HOME", "/home/player");
  {
    EnvVar xdg("XDG_DATA_HOME", "/data/xdg");
    EXPECT_EQ(userDataDir("fizzlewick"), std::filesystem::path("/data/xdg/fizzlewick"));
  }
  {
    EnvVar xdg("XDG_DATA_HOME", "relative/dir");
    EXPECT_EQ(userDataDir("fizzlewick"), std::filesystem::path("/home/player/.local/share/fizzlewick"));
  }
  {
    EnvVar xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(userDataDir("fizzlewick"), std::filesystem::path("/home/player/.local/share/fizzlewick"));
  }
}

}  // namespace
}  // namespace fw::files
