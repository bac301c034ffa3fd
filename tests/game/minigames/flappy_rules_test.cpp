#include "game/minigames/arcade/flappy_rules.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/random.hpp"
#include "engine/files/file_io.hpp"
#include "engine/files/paths.hpp"

namespace flappy = fw::game::flappy;
namespace fs = std::filesystem;

namespace {

// A gap's opening from its two draws: the bottom drops from 84, and a top nearer the edge than
// 12 pushes the whole opening down, keeping its height.
struct GapCase {
  double drop, height, up, down;
};

class LayGap : public ::testing::TestWithParam<GapCase> {};

TEST_P(LayGap, KeepsTheOpeningBelowTheTopMargin) {
  const GapCase c = GetParam();
  const flappy::Gap g = flappy::layGap(c.drop, c.height);
  EXPECT_DOUBLE_EQ(g.up, c.up);
  EXPECT_DOUBLE_EQ(g.down, c.down);
  EXPECT_DOUBLE_EQ(g.down - g.up, c.height);
}

INSTANTIATE_TEST_SUITE_P(Cases, LayGap,
                         ::testing::Values(GapCase{0, 25, 59, 84},      // lowest, smallest
                                           GapCase{20, 30, 34, 64},     // well inside
                                           GapCase{47, 25, 12, 37},     // top exactly at the margin
                                           GapCase{46.9, 39.9, 12, 51.9},  // pushed down by 2.8
                                           GapCase{30, 39, 15, 54}));

flappy::Pipes pipesAt(double x0, double x1, double x2) {
  flappy::Pipes p;
  p.x = {x0, x1, x2};
  for (auto& g : p.gap) g = {0, 128};  // wide open: nothing is hit
  return p;
}

const flappy::Bird kBird{24, 55, 65, 6};

TEST(ScrollPipes, APipeAtTheEdgeIsLaidBehindThePipeBeforeItInTheCycle) {
  fw::Random r(3);
  // Pipe 0 goes past the edge first and takes pipe 2's x before pipe 2 moves this frame.
  flappy::Pipes p = pipesAt(-7.5, 32, 72);
  flappy::scrollPipes(p, kBird, 7, r);
  EXPECT_DOUBLE_EQ(p.x[0], 72 + 40);
  EXPECT_DOUBLE_EQ(p.x[1], 31.5);
  EXPECT_DOUBLE_EQ(p.x[2], 71.5);
  EXPECT_GE(p.gap[0].up, flappy::kGapTopMin);  // a new gap by the laying rule

  // Pipe 1 follows pipe 0, which has already moved; pipe 2 follows pipe 1.
  flappy::Pipes q = pipesAt(100, -7.5, 60);
  flappy::scrollPipes(q, kBird, 7, r);
  EXPECT_DOUBLE_EQ(q.x[1], 99.5 + 40);
  flappy::Pipes s = pipesAt(20, 60, -7.5);
  flappy::scrollPipes(s, kBird, 7, r);
  EXPECT_DOUBLE_EQ(s.x[2], 59.5 + 40);
}

TEST(ScrollPipes, EachPipeScoresOnceAsItsXMeetsTheBirds) {
  fw::Random r(5);
  flappy::Pipes p = flappy::layPipes(r);
  EXPECT_DOUBLE_EQ(p.x[0], 150);
  EXPECT_DOUBLE_EQ(p.x[1], 190);
  EXPECT_DOUBLE_EQ(p.x[2], 230);
  for (auto& g : p.gap) g = {0, 128};
  int points = 0, firstAt = -1;
  for (int frame = 1; frame <= 1200; ++frame) {
    const flappy::ScrollResult res = flappy::scrollPipes(p, kBird, 7, r);
    for (auto& g : p.gap) g = {0, 128};  // keep relaid pipes open too
    if (res.points && firstAt < 0) firstAt = frame;
    points += res.points;
    EXPECT_FALSE(res.hit);
  }
  EXPECT_EQ(firstAt, 252);  // (150 - 24) / 0.5
  // 600 px scrolled: pipe 0 at 252, then one every 80 frames (40 px).
  EXPECT_EQ(points, 1 + (1200 - 252) / 80);
}

// The bird against one pipe at x 40 whose opening is 40 .. 70 (the column is 40 +- 6).
struct HitCase {
  const char* what;
  double birdX, top, bottom;
  bool hit;
};

class HitsPipe : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitsPipe, OnlyOutsideTheOpeningWithinTheColumn) {
  const HitCase c = GetParam();
  const flappy::Bird b{c.birdX, c.top, c.bottom, 6};
  EXPECT_EQ(flappy::hitsPipe(b, 40, {40, 70}, 7), c.hit) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, HitsPipe,
                         ::testing::Values(HitCase{"through the middle", 40, 45, 55, false},
                                           HitCase{"touching the opening's edges", 40, 40, 70, false},
                                           HitCase{"a pixel below the bottom", 40, 61, 71, true},
                                           HitCase{"a pixel above the top", 40, 39, 49, true},
                                           HitCase{"low but left of the column", 28, 80, 90, false},
                                           HitCase{"low, its edge just inside the column", 28.5, 80, 90, true},
                                           HitCase{"high, right of the column", 52, 0, 10, false}));

TEST(Medal, OneMoreEveryTenPointsUpToFour) {
  const struct {
    double points;
    int frame;
  } cases[] = {{0, 0}, {9, 0}, {10, 1}, {19, 1}, {20, 2}, {39, 3}, {40, 4}, {47, 4}, {400, 4}};
  for (const auto& c : cases) EXPECT_EQ(flappy::medalFrame(c.points), c.frame) << c.points;
}

TEST(Flight, FallTiltAndGradient) {
  EXPECT_DOUBLE_EQ(flappy::fall(-1.5), -1.4);
  EXPECT_DOUBLE_EQ(flappy::fall(1.95), 2);  // the greatest falling speed
  EXPECT_DOUBLE_EQ(flappy::tilt(0, 1), -2);      // falling dips the nose by vspd x 2
  EXPECT_DOUBLE_EQ(flappy::tilt(0, -1.5), 6);    // rising lifts it by vspd x 4
  EXPECT_DOUBLE_EQ(flappy::tilt(18, -1.5), 20);  // clamped
  EXPECT_DOUBLE_EQ(flappy::tilt(-89, 2), -90);
  EXPECT_DOUBLE_EQ(flappy::gradient(0.97, 1, 0.05), 1);  // never past the target
  EXPECT_DOUBLE_EQ(flappy::gradient(0.5, 0, 0.05), 0.45);
}

// The best-score file in a storage folder of the test's own.
class BestScore : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("fw_flappy_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    before = fw::files::storageRoot();
    fw::files::setStorageRoot(dir);
  }
  void TearDown() override {
    fw::files::setStorageRoot(before);
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, ec);
    fs::remove_all(dir, ec);
  }
  void put(const std::string& text) { std::ofstream(dir / "data.ini") << text; }
  std::string file() const {
    std::ifstream in(dir / "data.ini");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path dir, before;
};

TEST_F(BestScore, MissingOrDamagedReadsAsZero) {
  EXPECT_EQ(flappy::readBestScore(), 0);  // no file
  const char* bad[] = {"[var]\n", "[var]\npoint=lots\n", "[other]\npoint=9\n", "\x01\x02\x03"};
  for (const char* text : bad) {
    put(text);
    EXPECT_EQ(flappy::readBestScore(), 0) << text;
  }
  fs::remove(dir / "data.ini");
  fs::create_directory(dir / "data.ini");  // a folder in the file's place
  EXPECT_EQ(flappy::readBestScore(), 0);
}

TEST_F(BestScore, AWrittenRecordIsReadBackAndOtherEntriesStay) {
  put("[machine]\nname=flap\n[var]\npoint=3\n");
  EXPECT_EQ(flappy::readBestScore(), 3);
  ASSERT_TRUE(flappy::writeBestScore(12));
  EXPECT_EQ(flappy::readBestScore(), 12);
  EXPECT_NE(file().find("name=flap"), std::string::npos);
}

TEST_F(BestScore, AFailedWriteLeavesTheFileAsItWas) {
  fs::create_directory(dir / "data.ini");
  EXPECT_FALSE(flappy::writeBestScore(5));
  EXPECT_TRUE(fs::is_directory(dir / "data.ini"));
  fs::remove(dir / "data.ini");
  put("[var]\npoint=7\n");
  if (::geteuid() != 0) {  // root writes through a read-only folder
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(flappy::writeBestScore(9));
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(flappy::readBestScore(), 7);
  }
}

}  // namespace
