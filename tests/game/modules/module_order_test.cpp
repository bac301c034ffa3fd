// The game's modules reach only downwards: every #include of a module's sources names the
// same module or one below it in the declared order (game/CMakeLists.txt), and the
// composition root installs the modules in that order.
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/core/module.hpp"
#include "game/modules.hpp"
#include "include_check.hpp"

namespace fs = std::filesystem;

namespace {

// Without FW_SOURCE_DIR the paths are relative, so the test must then run from the source root.
fs::path sourceDir() {
  const char* src = std::getenv("FW_SOURCE_DIR");
  return src ? fs::path(src) : fs::path(".");
}

// Lowest first. Both the CMake list and the installed modules are compared with this copy,
// position by position, so adding or moving a module means changing it here too.
const std::vector<std::string> kOrder{"core", "ui", "town", "story", "shop", "drinks", "production", "dungeon",
                                      "minigames", "accounts"};

TEST(ModuleOrder, DeclaredOrderIsTheGamesAndTheRootInstallsItSo) {
  EXPECT_EQ(modcheck::moduleOrder(sourceDir() / "game/CMakeLists.txt"), kOrder);
  fw::game::installGameModules();
  std::vector<std::string> installed;
  for (const fw::game::GameModule& m : fw::game::gameModules()) installed.push_back(m.name);
  EXPECT_EQ(installed, kOrder);
}

TEST(ModuleOrder, NoModuleOfTheTreeIncludesOneAboveIt) {
  const auto order = modcheck::moduleOrder(sourceDir() / "game/CMakeLists.txt");
  // With an empty order no folder has a rank, so the scan would skip every file and pass without
  // checking anything.
  ASSERT_FALSE(order.empty());
  for (const modcheck::Violation& v : modcheck::upwardIncludes(sourceDir(), order))
    ADD_FAILURE() << v.file << ":" << v.line << " includes " << v.included << ": " << v.reason;
}

// A small tree of our own with one include planted per case.
struct Planted {
  const char* file;
  const char* line;
  bool flagged;
};

class PlantedInclude : public ::testing::TestWithParam<Planted> {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's tree; the
    // removal clears what an aborted run with the same id left.
    root = fs::temp_directory_path() / ("fw_modcheck_" + std::to_string(::getpid()));
    fs::remove_all(root);
    // The base tree holds a single include, and it points downwards, so a finding can come only
    // from the planted line.
    put("game/core/floor.hpp", "#pragma once\n");
    put("game/town/street.hpp", "#pragma once\n#include \"game/core/floor.hpp\"\n");
  }
  void TearDown() override { fs::remove_all(root); }
  void put(const std::string& rel, const std::string& text) {
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel) << text;
  }
  fs::path root;
};

TEST_P(PlantedInclude, IsFlaggedOnlyWhenItReachesUpwards) {
  const Planted& c = GetParam();
  put(c.file, std::string("// planted\n") + c.line + "\n");
  const auto found = modcheck::upwardIncludes(root, {"core", "ui", "town"});
  if (!c.flagged) {
    // The message is evaluated only on failure, when found has an element, so front() is not
    // reached on an empty vector.
    EXPECT_TRUE(found.empty()) << found.front().file << ": " << found.front().reason;
    return;
  }
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].file, c.file);
  EXPECT_EQ(found[0].line, 2);
}

// The deep file still counts as ui, since the first folder decides, and its spaces around # must
// not hide the include. The last case is not flagged because a file directly in game belongs to no
// module.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlantedInclude,
    ::testing::Values(Planted{"game/core/planted.cpp", "#include \"game/town/street.hpp\"", true},
                      Planted{"game/ui/deep/planted.hpp", "  #  include \"game/town/street.hpp\"", true},
                      Planted{"game/core/planted.cpp", "#include \"game/modules.hpp\"", true},
                      Planted{"game/ui/planted.cpp", "#include \"game/nowhere/x.hpp\"", true},
                      Planted{"game/town/planted.cpp", "#include \"game/core/floor.hpp\"", false},
                      Planted{"game/town/planted.cpp", "#include \"game/town/street.hpp\"", false},
                      Planted{"game/core/planted.cpp", "// #include \"game/town/street.hpp\"", false},
                      Planted{"game/core/planted.cpp", "#include <game/town/street.hpp>", false},
                      Planted{"game/root.cpp", "#include \"game/town/street.hpp\"", false}));

}  // namespace
