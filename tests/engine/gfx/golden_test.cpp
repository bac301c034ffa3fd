// Golden pictures: a missing golden fails and says how to write it; FW_UPDATE_GOLDEN=1
// writes it; a written golden then matches, and a changed picture does not.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/gfx/golden.hpp"

namespace fw {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty directory named after the process id, so test processes running side by
// side do not share files, and starts with update mode off whatever the caller's environment says.
class GoldenFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("fw_golden_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    ::setenv("FW_GOLDEN_OUT", (dir_ / "out").c_str(), 1);
    ::unsetenv("FW_UPDATE_GOLDEN");
  }
  void TearDown() override {
    ::unsetenv("FW_UPDATE_GOLDEN");
    ::unsetenv("FW_GOLDEN_OUT");
    fs::remove_all(dir_);
  }
  std::string golden() const { return (dir_ / "golden" / "square.png").string(); }

  fs::path dir_;
  Image picture_{4, 4, Rgba{10, 200, 30, 255}};
};

TEST_F(GoldenFile, AMissingGoldenFailsAndSaysHowToWriteIt) {
  std::string report;
  EXPECT_FALSE(matchGolden(picture_, golden(), 2, &report));
  EXPECT_NE(report.find("missing"), std::string::npos) << report;
  EXPECT_NE(report.find("FW_UPDATE_GOLDEN=1"), std::string::npos) << report;
  // A failed comparison must not create the golden, or the next run would pass against an
  // unchecked picture.
  EXPECT_FALSE(fs::exists(golden()));
}

// The steps build on each other: the golden written first is the one both later comparisons read.
TEST_F(GoldenFile, WrittenOnPurposeThenMatchedAndAChangeCaught) {
  std::string report;
  ::setenv("FW_UPDATE_GOLDEN", "1", 1);
  ASSERT_TRUE(matchGolden(picture_, golden(), 2, &report)) << report;
  EXPECT_EQ(report.rfind("golden written", 0), 0u) << report;
  ::unsetenv("FW_UPDATE_GOLDEN");

  // Drops the "golden written" text so that a failure below shows only its own report.
  report.clear();
  EXPECT_TRUE(matchGolden(picture_, golden(), 2, &report)) << report;
  Image changed = picture_;
  // Blue goes from 30 to 90 in a single pixel, far beyond the tolerance of 2, so exactly one pixel
  // is reported.
  changed.set(1, 2, Rgba{10, 200, 90, 255});
  EXPECT_FALSE(matchGolden(changed, golden(), 2, &report));
  EXPECT_NE(report.find("1 pixels differ"), std::string::npos) << report;
  // The difference picture goes to the FW_GOLDEN_OUT directory set in SetUp(), named after the
  // golden, and not next to the golden itself.
  EXPECT_TRUE(fs::exists(dir_ / "out" / "square.diff.png"));
}

}  // namespace
}  // namespace fw
