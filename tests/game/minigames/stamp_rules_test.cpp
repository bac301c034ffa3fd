/*
 * Checks the stamping rules with plain numbers and no game world: whether a stamp's centre lies on
 * a document's box, where a snapped stamp stands, and how the pile and its frame change. The box
 * from boxOf feeds both the hit test and the stamp's position, so a change to its offsets shows in
 * both tests.
 */
#include "game/minigames/stamping/stamp_rules.hpp"

#include <gtest/gtest.h>

namespace stamping = fw::game::stamping;

namespace {

// The box of a document at (60, 34): (100, 119) to (135, 134), edges included.
TEST(StampDrop, TheFaceCentreCountsOnTheBoxEdges) {
  const stamping::Box b = stamping::boxOf(60, 34);
  // 99.9 and 134.1 miss by a tenth, so a hit test that rounded its inputs would fail here.
  const struct {
    const char* what;
    double cx, cy;
    bool hit;
  } cases[] = {
      {"middle", 117.5, 126.5, true},       {"left edge", 100, 126, true},
      {"right edge", 135, 126, true},        {"top edge", 117, 119, true},
      {"bottom corner", 135, 134, true},     {"just left", 99.9, 126, false},
      {"just below", 117, 134.1, false},     {"on the document, above the box", 117, 100, false},
      {"beside the document", 200, 126, false},
  };
  for (const auto& c : cases) EXPECT_EQ(stamping::onBox(c.cx, c.cy, b), c.hit) << c.what;
}

TEST(StampDrop, ASnappedStampPressesFromTwentyPixelsAboveTheBox) {
  const stamping::Box b = stamping::boxOf(60, 34);
  EXPECT_DOUBLE_EQ(stamping::stampX(b), 117);
  EXPECT_DOUBLE_EQ(stamping::stampY(b, 0), 119 - 20);
  EXPECT_DOUBLE_EQ(stamping::stampY(b, 20), 119);  // fully pressed: the face on the box
}

TEST(Pile, ShrinksAndShiftsAfterEveryThirdDocument) {
  // Whole thirds count: 5 / 3 gives frame 1 and shift 2, 6 / 3 gives frame 2 and shift 4.
  const struct {
    int done, frame;
    double shift;
  } cases[] = {{0, 0, 0}, {2, 0, 0}, {3, 1, 2}, {5, 1, 2}, {6, 2, 4}, {9, 3, 6}, {10, 3, 6}};
  for (const auto& c : cases) {
    EXPECT_EQ(stamping::pileFrame(c.done), c.frame) << c.done;
    EXPECT_DOUBLE_EQ(stamping::nextShift(c.done), c.shift) << c.done;
  }
}

TEST(Pile, TheFramePulsesWithinVisibleAlphas) {
  for (double p = 0; p < 1; p += 0.05) {
    EXPECT_GE(stamping::frameAlpha(p), 0.25);
    EXPECT_LE(stamping::frameAlpha(p), 1.0);
  }
  EXPECT_GT(stamping::frameAlpha(0.5), stamping::frameAlpha(0.05));
}

}  // namespace
