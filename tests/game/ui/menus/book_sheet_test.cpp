// A sheet of the book as a curled strip: where it lies at the ends of a turn, which face
// it shows, and how it bends on the way.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/ui/menus/book_sheet.hpp"

namespace {

using fw::game::SheetShape;
using fw::game::SheetStrip;
using fw::game::sheetStrip;

constexpr double kSeg = 500.0 / 19;

SheetShape shape(int sheet, double p, bool forward, bool bent) {
  SheetShape s;
  s.sheet = sheet;
  s.progress = p;
  s.forward = forward;
  s.bent = bent;
  return s;
}

TEST(BookSheet, LiesFlatOnEitherSideAtTheEndsOfATurn) {
  struct Case {
    const char* name;
    SheetShape shape;
    double tipX;   // x of the last pair
    bool back;     // face shown
    double vTop, vBottom;
  };
  const std::vector<Case> cases = {
      {"cover closed", shape(0, 0, true, false), 640 + 19 * kSeg, false, 0.0, 1.0 / 6},
      {"cover open", shape(0, 1, true, false), 640 - 19 * kSeg, true, 1.0 / 6, 2.0 / 6},
      {"leaf on the right", shape(1, 0, true, true), 640 + 19 * kSeg, false, 2.0 / 6, 3.0 / 6},
      {"leaf turned, going back", shape(1, 1, false, true), 640 - 19 * kSeg, true, 3.0 / 6, 4.0 / 6},
      {"back board", shape(2, 0, false, true), 640 + 19 * kSeg, false, 4.0 / 6, 5.0 / 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SheetStrip st = sheetStrip(c.shape);
    ASSERT_EQ(st.count, 40);
    for (int j = 0; j < 20; ++j) {
      const auto& bottom = st.vertices[static_cast<std::size_t>(2 * j)];
      const auto& top = st.vertices[static_cast<std::size_t>(2 * j + 1)];
      EXPECT_EQ(st.backFace[static_cast<std::size_t>(j)], c.back);
      EXPECT_NEAR(top.y, 40, 1e-9) << "flat: every top vertex on the spine's line";
      EXPECT_NEAR(bottom.y, 760, 1e-9);
      EXPECT_NEAR(top.x, bottom.x, 1e-9);
      EXPECT_NEAR(top.v, c.vTop, 1e-12);
      EXPECT_NEAR(bottom.v, c.vBottom, 1e-12);
      // The spine end of the strip samples the face's spine edge: x 250 of a front face,
      // x 750 of a back face (u 0.25 and 0.75 of the 1000-wide surface).
      const double u = c.back ? 0.75 - j / 38.0 : 0.25 + j / 38.0;
      EXPECT_NEAR(top.u, u, 1e-12);
    }
    EXPECT_NEAR(st.vertices[0].x, 640, 1e-9);
    EXPECT_NEAR(st.vertices[39].x, c.tipX, 1e-6);
  }
}

// Direction of each segment of a strip, from its top vertices (degrees, y up).
std::vector<double> directions(const SheetStrip& st) {
  std::vector<double> out;
  for (int j = 1; 2 * j + 1 < st.count; ++j) {
    const auto& a = st.vertices[static_cast<std::size_t>(2 * j - 1)];
    const auto& b = st.vertices[static_cast<std::size_t>(2 * j + 1)];
    out.push_back(std::atan2(a.y - b.y, b.x - a.x) * 180 / 3.14159265358979323846);
  }
  return out;
}

TEST(BookSheet, HalfWayTheLeafStandsAt160AndCurlsButTheCoverStaysStraight) {
  // At p = 0.5: a = 1, b = 0, so the start direction is the middle direction and a bent
  // sheet turns by 9 degrees a segment, back towards its lying side.
  const std::vector<double> leaf = directions(sheetStrip(shape(1, 0.5, true, true)));
  ASSERT_FALSE(leaf.empty());
  EXPECT_NEAR(leaf.front(), 160 - 9, 1e-6);
  for (std::size_t i = 1; i < leaf.size(); ++i) {
    double d = leaf[i - 1] - leaf[i];
    if (d < -180) d += 360;
    if (d > 180) d -= 360;
    EXPECT_NEAR(d, 9, 1e-6) << "segment " << i;
  }
  const std::vector<double> cover = directions(sheetStrip(shape(0, 0.5, true, false)));
  for (double d : cover) EXPECT_NEAR(d, 160, 1e-6);
  // Turning back the middle direction is 20 degrees and the curl bends the other way.
  const std::vector<double> back = directions(sheetStrip(shape(1, 0.5, false, true)));
  EXPECT_NEAR(back.front(), 20 + 9, 1e-6);
}

TEST(BookSheet, ACurledSheetShowsItsFrontUntilItPassesUprightThenItsBack) {
  const SheetStrip st = sheetStrip(shape(1, 0.5, true, true));
  // Start 160 and 9 less each pair: the pairs from j = 8 on point right of upright
  // (160 - 9 x 8 = 88 < 90) and show the front.
  for (int j = 0; j < st.count / 2; ++j) EXPECT_EQ(st.backFace[static_cast<std::size_t>(j)], j < 8) << "pair " << j;
  EXPECT_EQ(st.count, 40);
}

}  // namespace
