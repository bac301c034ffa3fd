/*
 * Checks the pure size arithmetic behind the display: parsing a base size, rounding it to even
 * sides, deriving the interface size, limiting the multiplier, and placing margins and the view.
 * Each function gets plain numbers and is compared with worked results, so no runtime, camera or
 * display is set up. The tests share no state and can run in any order.
 */
#include "game/core/display/display_metrics.hpp"

#include <gtest/gtest.h>

using fw::game::PixelSize;

TEST(DisplayMetrics, BaseSizeTextNeedsTwoPositiveWholeNumbers) {
  EXPECT_EQ(fw::game::parseBaseSize("320x180"), (PixelSize{320, 180}));
  EXPECT_EQ(fw::game::parseBaseSize("64x48"), (PixelSize{64, 48}));
  for (const char* bad : {"", "320", "x180", "320x", "0x180", "320x-1", "320x180x", "32.5x180", " 320x180"})
    EXPECT_FALSE(fw::game::parseBaseSize(bad).has_value()) << bad;
}

TEST(DisplayMetrics, IdealSizeKeepsTheBaseAndMakesOddSidesEven) {
  EXPECT_EQ(fw::game::idealSize({320, 180}), (PixelSize{320, 180}));
  EXPECT_EQ(fw::game::idealSize({321, 181}), (PixelSize{322, 182}));
  EXPECT_EQ(fw::game::idealSize({100, 75}), (PixelSize{100, 76}));
}

TEST(DisplayMetrics, InterfaceIsTheIdealSizeOverTheDivider) {
  EXPECT_EQ(fw::game::guiSize({320, 180}, 0.25), (PixelSize{1280, 720}));
  EXPECT_EQ(fw::game::guiSize({320, 180}, 1), (PixelSize{320, 180}));
  // 320 / 0.3 is 1066.67 and comes out as 1067, so sides are rounded to the nearest whole number,
  // not cut.
  EXPECT_EQ(fw::game::guiSize({320, 180}, 0.3), (PixelSize{1067, 600}));
}

TEST(DisplayMetrics, MultiplierLimitIsTheSmallerRatioAndAtLeastOne) {
  struct Case {
    int w, h, limit;
  } cases[] = {
      {1920, 1080, 6}, {1366, 768, 4},   {1280, 720, 4},
      {800, 600, 2},   {3840, 2160, 12}, {2560, 1080, 6},  // wide: the height decides
      {1080, 1920, 3},                                     // portrait: the width decides
      {300, 150, 1},                                       // smaller than the world view
      {0, 0, 1},
  };
  // Both ratios are cut to whole numbers: 1366 / 320 and 768 / 180 are each about 4.27, giving 4.
  // For 2560 x 1080 the ratios are 8 and 6, so 6 wins.
  for (const Case& c : cases) EXPECT_EQ(fw::game::multiplierLimit(c.w, c.h, {320, 180}), c.limit) << c.w << "x" << c.h;
}

TEST(DisplayMetrics, MultiplierIsKeptBetweenOneAndTheLimit) {
  EXPECT_EQ(fw::game::clampMultiplier(4, 6), 4);
  EXPECT_EQ(fw::game::clampMultiplier(8, 6), 6);
  EXPECT_EQ(fw::game::clampMultiplier(0, 6), 1);
  EXPECT_EQ(fw::game::clampMultiplier(-3, 6), 1);
  EXPECT_EQ(fw::game::clampMultiplier(5, 0), 1);  // a broken limit still leaves 1
}

TEST(DisplayMetrics, LetterboxMarginsInInterfaceUnits) {
  struct Case {
    int w, h;
    double mw, mh;
  } cases[] = {
      {1920, 1080, 0, 0},         {1280, 720, 0, 0},  {1920, 1200, 0, 40},
      {2560, 1080, 640.0 / 3, 0}, {800, 600, 0, 120}, {1366, 768, (720 * 1366.0 / 768 - 1280) / 2, 0},
  };
  // Margins are in units of the 1280 x 720 interface. On 1920 x 1200 the fitting scale is 1.5, the
  // height holds 1200 / 1.5 = 800 units, and (800 - 720) / 2 leaves 40 above and below.
  for (const Case& c : cases) {
    fw::game::Margins m = fw::game::letterboxMargins({320, 180}, 0.25, c.w, c.h);
    EXPECT_NEAR(m.w, c.mw, 1e-9) << c.w << "x" << c.h;
    EXPECT_NEAR(m.h, c.mh, 1e-9) << c.w << "x" << c.h;
  }
}

TEST(DisplayMetrics, ViewAxisClampAndRoomsSmallerThanTheView) {
  // position, room, view -> expected
  struct Case {
    double pos, room, view, want;
  } cases[] = {
      {50, 1000, 320, 50},  {-20, 1000, 320, 0},   {900, 1000, 320, 680},
      {0, 320, 320, 0},     {37, 320, 320, 0},  // exactly the view's size: one place only
      {0, 200, 320, -60},                       // narrower than the view: the room sits centred in it
      {500, 200, 320, -60}, {-500, 200, 320, -60},
  };
  // In a larger room the last allowed position is room minus view, 1000 - 320 = 680. In a smaller
  // one the position asked for is ignored and the result is (200 - 320) / 2 = -60.
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(fw::game::clampViewAxis(c.pos, c.room, c.view), c.want) << c.pos << " " << c.room;
}
