// Atlas packing (no GL): every frame lands whole, apart from the others.
#include <gtest/gtest.h>

#include "engine/gfx/atlas.hpp"

namespace fw::gfx {
namespace {

SpriteSet manyFrames(int sprites, int w, int h) {
  SpriteSet set;
  for (int i = 0; i < sprites; ++i) {
    SpriteInfo s;
    s.name = "s" + std::to_string(i);
    for (int f = 0; f < 2; ++f)
      s.frames.emplace_back(w, h, Rgba{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(f), 7, 255});
    set.add(std::move(s));
  }
  return set;
}

void expectPackedExactly(const Atlas& atlas, const SpriteSet& set) {
  std::vector<std::tuple<int, int, int, int, int>> boxes;  // page, x0, y0, x1, y1
  for (int i = 0; i < set.count(); ++i)
    for (int f = 0; f < set.get(i)->frameCount(); ++f) {
      const Atlas::Slot* s = atlas.frame(i, f);
      ASSERT_NE(s, nullptr);
      const Image& page = atlas.pages()[static_cast<std::size_t>(s->page)];
      ASSERT_EQ(page.crop(s->x, s->y, s->w, s->h), set.get(i)->frames[static_cast<std::size_t>(f)]);
      // Nothing sits right next to a frame: a transparent texel all round.
      EXPECT_EQ(page.at(s->x - 1, s->y).a, 0);
      EXPECT_EQ(page.at(s->x + s->w, s->y + s->h - 1).a, 0);
      boxes.emplace_back(s->page, s->x, s->y, s->x + s->w, s->y + s->h);
    }
  for (std::size_t a = 0; a < boxes.size(); ++a)
    for (std::size_t b = a + 1; b < boxes.size(); ++b) {
      auto [pa, ax0, ay0, ax1, ay1] = boxes[a];
      auto [pb, bx0, by0, bx1, by1] = boxes[b];
      if (pa != pb) continue;
      EXPECT_TRUE(ax1 <= bx0 || bx1 <= ax0 || ay1 <= by0 || by1 <= ay0) << a << " overlaps " << b;
    }
}

TEST(Atlas, OnePageHoldsASmallSetAndTheWhiteBlock) {
  const SpriteSet set = manyFrames(30, 16, 24);
  Atlas atlas;
  atlas.build(set);
  EXPECT_EQ(atlas.pages().size(), 1u);
  expectPackedExactly(atlas, set);
  const Atlas::Slot w = atlas.white();
  EXPECT_EQ(atlas.pages()[0].at(w.x, w.y), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(atlas.frame(30, 0), nullptr);
  EXPECT_EQ(atlas.frame(0, 2), nullptr);
}

TEST(Atlas, SpillsOntoMorePagesWhenOneIsTooSmall) {
  const SpriteSet set = manyFrames(20, 30, 30);
  Atlas atlas;
  atlas.build(set, 64);  // four frames a page at most
  EXPECT_GT(atlas.pages().size(), 5u);
  expectPackedExactly(atlas, set);
}

// The renderer uploads pages band by band: any band, whatever rows it starts and ends on
// (through frames, the white block, the page's last rows), is those rows of the whole page.
TEST(Atlas, BandsOfRowsAreThePagesRows) {
  const SpriteSet set = manyFrames(40, 13, 9);
  Atlas whole, packed;
  whole.build(set, 128);
  packed.pack(set, 128);
  ASSERT_TRUE(packed.pages().empty()) << "packing paints nothing";
  ASSERT_EQ(packed.pageCount(), whole.pageCount());
  for (int p = 0; p < whole.pageCount(); ++p) {
    const Image& page = whole.pages()[static_cast<std::size_t>(p)];
    for (int rows : {1, 5, 32, page.height()})
      for (int y0 = 0; y0 < page.height(); y0 += rows) {
        Image band(page.width(), std::min(rows, page.height() - y0));
        packed.paintRows(set, p, y0, band);
        ASSERT_EQ(band, page.crop(0, y0, page.width(), band.height())) << "page " << p << " rows " << y0 << "+" << rows;
      }
  }
}

// A frame above the limit gets a page of its own after the shared ones, just its size with
// its ring of clear texels; the shared pages stay as small as the rest needs.
TEST(Atlas, LargeFramesGetPagesOfTheirOwnAfterTheSharedOnes) {
  SpriteSet set = manyFrames(30, 16, 24);
  SpriteInfo big;
  big.name = "big";
  big.frames.emplace_back(600, 500, Rgba{9, 8, 7, 255});
  big.frames.emplace_back(100, 100, Rgba{1, 2, 3, 255});
  set.add(std::move(big));
  Atlas atlas;
  atlas.build(set);
  ASSERT_EQ(atlas.pageCount(), 2);
  EXPECT_FALSE(atlas.ownPage(0));
  EXPECT_TRUE(atlas.ownPage(1));
  EXPECT_FALSE(atlas.ownPage(2));
  EXPECT_EQ(atlas.pageWidth(0), 256);
  EXPECT_EQ(atlas.pageWidth(1), 602);
  EXPECT_EQ(atlas.pageHeight(1), 502);
  EXPECT_EQ(atlas.frame(30, 0)->page, 1);
  EXPECT_EQ(atlas.frame(30, 1)->page, 0);  // the sprite's small frame is shared
  expectPackedExactly(atlas, set);
  Atlas shared;
  shared.build(set, 4096, -1);
  EXPECT_EQ(shared.pageCount(), 1);
  EXPECT_FALSE(shared.ownPage(0));
  EXPECT_EQ(shared.pageWidth(0), 1024);
  expectPackedExactly(shared, set);
}

// More shared frames than one 2048 page holds: a second page for what is left, sized to
// it, rather than one page four times the size; with every frame shared (no own pages) the
// set takes one 4096 page as before.
TEST(Atlas, SharedPagesStopAt2048AndTheRestGetsAPageOfItsSize) {
  const SpriteSet set = manyFrames(40, 250, 250);  // 80 frames: about 5.1 M texels
  Atlas atlas;
  atlas.pack(set);
  ASSERT_EQ(atlas.pageCount(), 2);
  EXPECT_EQ(atlas.pageWidth(0), 2048);
  EXPECT_EQ(atlas.pageHeight(0), 2048);
  EXPECT_LE(static_cast<long long>(atlas.pageWidth(1)) * atlas.pageHeight(1), 2048LL * 1024);
  for (int i = 0; i < set.count(); ++i)
    for (int f = 0; f < 2; ++f) ASSERT_NE(atlas.frame(i, f), nullptr);
  Atlas shared;
  shared.pack(set, 4096, -1);
  ASSERT_EQ(shared.pageCount(), 1);
  EXPECT_EQ(shared.pageWidth(0), 4096);
  // A frame wider than 2048 still finds a page that takes it.
  SpriteSet wide = manyFrames(1, 3000, 40);
  Atlas w;
  w.build(wide);
  EXPECT_EQ(w.pageWidth(0), 4096);
  expectPackedExactly(w, wide);
}

TEST(Atlas, TransparentTexelsAreStoredAsZero) {
  SpriteSet set;
  SpriteInfo s;
  s.name = "clear";
  s.frames.emplace_back(2, 1, Rgba{200, 100, 50, 0});
  set.add(std::move(s));
  Atlas atlas;
  atlas.build(set);
  const Atlas::Slot* slot = atlas.frame(0, 0);
  EXPECT_EQ(atlas.pages()[0].at(slot->x, slot->y), (Rgba{}));
}

}  // namespace
}  // namespace fw::gfx
