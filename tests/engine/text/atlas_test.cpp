// The glyph cache: rendering once, packing pages, and handing them to the sink.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/text/glyph_atlas.hpp"

namespace fw {
namespace {

struct Rect {
  int page, x, y, w, h;
};

// The comparisons are strict, so rectangles that only share an edge do not overlap: with x 0 and
// width 16 against x 16, the test 16 < 16 fails.
bool overlap(const Rect& a, const Rect& b) {
  return a.page == b.page && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(GlyphAtlas, RendersEachGlyphOnce) {
  FontLibrary fonts;
  GlyphAtlas atlas(fonts);
  const AtlasGlyph& a = atlas.glyph(0, U'中');
  const AtlasGlyph& b = atlas.glyph(0, U'中');
  // Equal addresses show that the second request returned the stored entry, not a new rendering
  // with equal values.
  EXPECT_EQ(&a, &b);
  atlas.glyph(0, U' ');
  // The blank counts as a cached glyph even though it takes no space on a page.
  EXPECT_EQ(atlas.glyphCount(), 2u);
  EXPECT_EQ(atlas.glyph(0, U' ').page, -1);  // blank: nothing packed
  EXPECT_EQ(atlas.pages().size(), 1u);
}

TEST(GlyphAtlas, PacksWithoutOverlapAndStartsNewPages) {
  FontLibrary fonts;
  GlyphAtlas atlas(fonts, 64);  // 3 x 3 CJK cells per page with padding
  std::vector<Rect> rects;
  for (char32_t cp = U'一'; cp < U'一' + 40; ++cp) {
    // The position is copied into rects as plain numbers, so the later comparison does not depend
    // on these references staying valid.
    const AtlasGlyph& g = atlas.glyph(0, cp);
    ASSERT_GE(g.page, 0);
    ASSERT_LE(g.x + g.width, 64);
    ASSERT_LE(g.y + g.height, 64);
    rects.push_back({g.page, g.x, g.y, g.width, g.height});
  }
  for (char32_t cp = U'a'; cp <= U'z'; ++cp) {
    const AtlasGlyph& g = atlas.glyph(0, cp);
    rects.push_back({g.page, g.x, g.y, g.width, g.height});
  }
  for (std::size_t i = 0; i < rects.size(); ++i)
    for (std::size_t j = i + 1; j < rects.size(); ++j) EXPECT_FALSE(overlap(rects[i], rects[j])) << i << " " << j;
  // Nine cells a page hold 36 ideographs on four pages, fewer than the 40 asked for. Asking for at
  // least 4 leaves room for glyphs that are smaller than their cell and pack tighter.
  EXPECT_GE(atlas.pages().size(), 4u);
}

TEST(GlyphAtlas, FlushHandsOverNewPagesThenOnlyChangedRegions) {
  FontLibrary fonts;
  GlyphAtlas atlas(fonts, 128);
  GlyphRecorder sink;
  atlas.glyph(0, U'A');
  atlas.flush(sink);
  ASSERT_EQ(sink.uploads.size(), 1u);
  EXPECT_TRUE(sink.uploads[0].created);
  // A new page is handed over whole, 128 wide, although it holds a single small glyph.
  EXPECT_EQ(sink.uploads[0].dirtyWidth, 128);

  sink.clear();
  atlas.flush(sink);
  EXPECT_TRUE(sink.uploads.empty());  // nothing new

  // The sink was cleared above, so uploads[0] below belongs to this flush and must cover exactly
  // B's rectangle.
  const AtlasGlyph& b = atlas.glyph(0, U'B');
  atlas.flush(sink);
  ASSERT_EQ(sink.uploads.size(), 1u);
  EXPECT_FALSE(sink.uploads[0].created);
  EXPECT_EQ(sink.uploads[0].dirtyX, b.x);
  EXPECT_EQ(sink.uploads[0].dirtyY, b.y);
  EXPECT_EQ(sink.uploads[0].dirtyWidth, b.width);
  EXPECT_EQ(sink.uploads[0].dirtyHeight, b.height);

  sink.clear();
  atlas.invalidate();  // textures lost: everything again, whole
  atlas.flush(sink);
  // No glyph was requested again after invalidate, so this upload comes from page contents the
  // atlas kept.
  ASSERT_EQ(sink.uploads.size(), 1u);
  EXPECT_TRUE(sink.uploads[0].created);
}

TEST(GlyphAtlas, GlyphLargerThanAPageIsReportedNotPacked) {
  FontLibrary fonts;
  GlyphAtlas atlas(fonts, 16);
  log::LogCapture log;
  const AtlasGlyph& g = atlas.glyph(0, U'中');  // 16 px high plus padding
  EXPECT_EQ(g.page, -1);
  EXPECT_TRUE(log.contains("U+4E2D"));
  // The advance stays usable without a picture, so text around the glyph keeps its spacing.
  EXPECT_EQ(g.advance, 16);
}

}  // namespace
}  // namespace fw
