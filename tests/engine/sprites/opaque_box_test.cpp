// The largest fully opaque rectangle of a frame: what a frame drawn at full strength is sure
// to hide of what lies under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/sprites/mask.hpp"
#include "engine/sprites/sprite_set.hpp"

namespace fw {
namespace {

// '#' opaque (alpha 255), '+' nearly opaque (254), '.' clear.
Image picture(const std::vector<std::string>& rows) {
  Image img(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      img.set(x, y, Rgba{200, 100, 50, static_cast<std::uint8_t>(c == '#' ? 255 : c == '+' ? 254 : 0)});
    }
  return img;
}

// Every pixel of the box is opaque, and no opaque rectangle is larger (checked by brute force).
void expectLargestOpaque(const Image& img, const PixelBox& b) {
  auto opaque = [&](int l, int t, int r, int bo) {
    for (int y = t; y <= bo; ++y)
      for (int x = l; x <= r; ++x)
        if (img.at(x, y).a != 255) return false;
    return true;
  };
  long best = 0;
  for (int t = 0; t < img.height(); ++t)
    for (int l = 0; l < img.width(); ++l)
      for (int bo = t; bo < img.height(); ++bo)
        for (int r = l; r < img.width(); ++r) {
          if (opaque(l, t, r, bo)) best = std::max(best, static_cast<long>(r - l + 1) * (bo - t + 1));
        }
  EXPECT_EQ(static_cast<long>(b.width()) * b.height(), best);
  if (!b.empty()) {
    EXPECT_TRUE(opaque(b.left, b.top, b.right, b.bottom));
  }
}

struct Case {
  const char* name;
  std::vector<std::string> rows;
  PixelBox expected;
};

TEST(LargestOpaqueBox, Shapes) {
  const Case cases[] = {
      {"all opaque", {"####", "####", "####"}, {0, 0, 3, 2}},
      {"none opaque", {"....", "....", "...."}, {}},
      {"nearly opaque is not opaque", {"++++", "++++"}, {}},
      // An L: the longer arm wins, whichever way it runs.
      {"L shape, wide arm", {"##...", "##...", "#####", "#####"}, {0, 2, 4, 3}},
      {"L shape, tall arm", {"##..", "##..", "##..", "##..", "####"}, {0, 0, 1, 4}},
      // A hole: the best rectangle runs along the widest side of it.
      {"hole", {"######", "######", "##.###", "######", "######"}, {3, 0, 5, 4}},
      // Boxes that reach the frame's edges keep them.
      {"edge-touching right and bottom", {".....", "..###", "..###", "..###"}, {2, 1, 4, 3}},
      {"edge-touching left and top", {"###..", "###..", "....."}, {0, 0, 2, 1}},
      {"single column", {".#.", ".#.", ".#."}, {1, 0, 1, 2}},
      {"single pixel", {"...", ".#.", "..."}, {1, 1, 1, 1}},
      {"one row", {"#.####"}, {2, 0, 5, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Image img = picture(c.rows);
    const PixelBox b = largestOpaqueBox(img);
    EXPECT_EQ(b, c.expected) << b.left << "," << b.top << " .. " << b.right << "," << b.bottom;
    expectLargestOpaque(img, b);
  }
  EXPECT_TRUE(largestOpaqueBox(Image()).empty());
}

TEST(LargestOpaqueBox, StaircasesAndCombsMatchABruteForceSearch) {
  // Skylines that make the search pop several columns at once, and equal heights side by side.
  const std::vector<std::vector<std::string>> pictures = {
      {"#.....", "##....", "###...", "####..", "#####.", "######"},
      {"......", "#.#.#.", "######", "######", "#.##.#"},
      {"##.###", "######", "###.##", "######", "######", "##..##"},
      {"..##..", ".####.", "######", ".####.", "..##.."},
  };
  for (const auto& rows : pictures) {
    const Image img = picture(rows);
    expectLargestOpaque(img, largestOpaqueBox(img));
  }
}

TEST(LargestOpaqueBox, KeptPerFrameBesideTheTrims) {
  SpriteInfo info;
  info.name = "spr_two";
  info.frames.push_back(picture({"....", ".##.", ".##.", "...."}));
  info.frames.push_back(picture({"####", "####", "....", "...."}));
  SpriteSet set;
  const SpriteInfo& s = *set.get(set.add(std::move(info)));
  ASSERT_EQ(s.opaques.size(), 2u);
  EXPECT_EQ(s.opaques[0], (PixelBox{1, 1, 2, 2}));
  EXPECT_EQ(s.opaques[1], (PixelBox{0, 0, 3, 1}));
}

}  // namespace
}  // namespace fw
