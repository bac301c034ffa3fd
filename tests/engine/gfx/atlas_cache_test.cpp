// The shared atlas pages kept beside the sprite set's cache entry (no GL): a start with
// both entries reads the pages back, the very texels a fresh pack and paint make, without
// touching a frame; a damaged or out-of-date atlas entry is packed and painted again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "engine/cache/cache.hpp"
#include "engine/core/log.hpp"
#include "engine/gfx/atlas.hpp"
#include "engine/sprites/painter.hpp"
#include "engine/sprites/sprite_cache.hpp"
#include "tests/engine/sprites/sprite_scratch.hpp"

namespace fw::gfx {
namespace {

namespace fs = std::filesystem;

// The pages a sink was given, put together; a page whose first band comes again starts over.
struct Pages {
  std::map<int, Image> pages;
  int bands = 0;
  Atlas::BandSink sink(const Atlas& atlas) {
    return [this, &atlas](int page, int y0, const Image& band) {
      ++bands;
      if (y0 == 0) pages[page] = Image(atlas.pageWidth(page), atlas.pageHeight(page));
      pages[page].blit(band, 0, y0);
    };
  }
};

class AtlasCacheTest : public testutil::SpriteScratch {
 protected:
  AtlasCacheTest() : SpriteScratch("atlas_cache") {}
  void SetUp() override {
    SpriteScratch::SetUp();
    // Many frames of a few sizes, with see-through texels the atlas must store as zero.
    registerPainter("atlas_test_dots", [](Canvas& c, int frame, const Value&) {
      for (int y = 0; y < c.height(); y += 2)
        for (int x = (y / 2 + frame) % 3; x < c.width(); x += 3)
          c.fillRect(x, y, 1, 1, Rgba{static_cast<std::uint8_t>(x * 9), static_cast<std::uint8_t>(y * 5), 90,
                                      static_cast<std::uint8_t>(x % 4 ? 255 : 128)});
    });
    write("art/palette.txt", "k #000000 ink\n");
    write("art/manifest.json",
          R"({"palette": "palette.txt", "sprites": [
               {"name": "spr_a", "painter": "atlas_test_dots", "size": [40, 30], "frames": 12},
               {"name": "spr_b", "painter": "atlas_test_dots", "size": [90, 70], "frames": 6},
               {"name": "spr_c", "painter": "atlas_test_dots", "size": [13, 200], "frames": 4},
               {"name": "spr_big", "painter": "atlas_test_dots", "size": [600, 480]}]})");
    loadManifestCached(built_, manifest());
    loadManifestCached(lazy_, manifest(), {.framesOnFile = true});
    ASSERT_TRUE(lazy_.built());
  }
  // What packing and painting every page whole makes of the frames in memory.
  static void expectFresh(const Atlas& got, const Pages& pages, const SpriteSet& set, int maxPage = 4096) {
    Atlas fresh;
    fresh.build(set, maxPage);
    ASSERT_EQ(got.pageCount(), fresh.pageCount());
    for (int p = 0; p < fresh.pageCount(); ++p) {
      SCOPED_TRACE(p);
      EXPECT_EQ(got.pageWidth(p), fresh.pageWidth(p));
      EXPECT_EQ(got.pageHeight(p), fresh.pageHeight(p));
      EXPECT_EQ(got.ownPage(p), fresh.ownPage(p));
      if (got.ownPage(p)) {
        EXPECT_EQ(pages.pages.count(p), 0u) << "own pages are made when first drawn";
        continue;
      }
      ASSERT_EQ(pages.pages.count(p), 1u);
      EXPECT_TRUE(pages.pages.at(p) == fresh.pages()[static_cast<std::size_t>(p)]);
    }
    for (int s = 0; s < set.count(); ++s)
      for (int f = 0; f < set.get(s)->frameCount(); ++f) {
        const Atlas::Slot *a = got.frame(s, f), *b = fresh.frame(s, f);
        ASSERT_EQ(a == nullptr, b == nullptr);  // none for a frame larger than a page
        if (a) {
          EXPECT_EQ(std::tie(a->page, a->x, a->y, a->w, a->h), std::tie(b->page, b->x, b->y, b->w, b->h));
        }
      }
    EXPECT_EQ(got.white().page, fresh.white().page);
    EXPECT_EQ(got.white().x, fresh.white().x);
    EXPECT_EQ(got.white().y, fresh.white().y);
  }
  // Builds the shared pages of the set left on file with its frames out of reach: a frame
  // read would fail (and say so), so equal pages and a quiet log prove none was read.
  void buildWithoutFrames(Atlas& atlas, Pages& pages) {
    fs::resize_file(find(".bin"), fs::file_size(find(".bin")) / 2);
    atlas.buildShared(lazy_, 4096, Atlas::kOwnPageTexels, pages.sink(atlas));
  }
  SpriteSet built_, lazy_;
};

TEST_F(AtlasCacheTest, AStartWithBothEntriesReadsThePagesBackWithoutAFrame) {
  Atlas first;
  Pages cold;
  first.buildShared(built_, 4096, Atlas::kOwnPageTexels, cold.sink(first));
  ASSERT_FALSE(find(".atlas").empty());
  expectFresh(first, cold, built_);

  Atlas again;
  Pages warm;
  fw::log::LogCapture logs;
  buildWithoutFrames(again, warm);
  EXPECT_EQ(logs.count("cache:"), 0);
  expectFresh(again, warm, built_);
  EXPECT_EQ(warm.bands, cold.bands);
  // The large frame's own page is painted from the set when it is first drawn.
  const Atlas::Slot* big = again.frame(3, 0);
  ASSERT_TRUE(big && again.ownPage(big->page));
}

TEST_F(AtlasCacheTest, PagesPaintedFromFramesLeftOnFileEqualThoseFromMemory) {
  Atlas atlas;
  Pages pages;
  fw::log::LogCapture logs;
  atlas.buildShared(lazy_, 4096, Atlas::kOwnPageTexels, pages.sink(atlas));
  EXPECT_EQ(logs.count("cache:"), 0);
  expectFresh(atlas, pages, built_);
  // The own page, band by band, each frame read once.
  const Atlas::Slot* big = atlas.frame(3, 0);
  ASSERT_TRUE(big);
  Atlas whole;
  whole.build(built_);
  Atlas::PagePainter painter(atlas, lazy_, big->page);
  Image page(atlas.pageWidth(big->page), atlas.pageHeight(big->page));
  for (int y0 = 0; y0 < page.height(); y0 += 100) {
    Image band(page.width(), std::min(100, page.height() - y0));
    painter.paint(y0, band);
    page.blit(band, 0, y0);
  }
  EXPECT_TRUE(page == whole.pages()[static_cast<std::size_t>(big->page)]);
}

struct Spoil {
  const char* name;
  std::function<void(const fs::path& atlas)> spoil;
  const char* line;
};

class AtlasCacheSpoilTest : public AtlasCacheTest, public ::testing::WithParamInterface<Spoil> {};

TEST_P(AtlasCacheSpoilTest, ASpoiltEntryIsPackedAndPaintedAgainWithADebugLine) {
  {
    Atlas first;
    Pages cold;
    first.buildShared(built_, 4096, Atlas::kOwnPageTexels, cold.sink(first));
  }
  GetParam().spoil(find(".atlas"));
  Atlas atlas;
  Pages pages;
  fw::log::LogCapture logs;
  atlas.buildShared(lazy_, 4096, Atlas::kOwnPageTexels, pages.sink(atlas));
  EXPECT_GE(logs.count(GetParam().line), 1) << (logs.lines().empty() ? "no lines" : logs.lines()[0]);
  expectFresh(atlas, pages, built_);
  // Kept again whole: the next start reads it quietly, frames out of reach.
  Atlas next;
  Pages later;
  fw::log::LogCapture quiet;
  buildWithoutFrames(next, later);
  EXPECT_EQ(quiet.count("cache:"), 0);
  expectFresh(next, later, built_);
}

// A well-formed entry (its hash right) whose layout says `what`.
void forge(const fs::path& file, const std::function<void(cache::Writer&)>& layout, std::uint64_t texelBytes) {
  std::ifstream in(file, std::ios::binary);
  std::uint8_t head[24];
  in.read(reinterpret_cast<char*>(head), 24);
  in.close();
  cache::Reader r(std::span<const std::uint8_t>(head + 8, 16));
  cache::Key key;
  key.kind = r.u32();
  key.version = r.u32();
  key.sources = r.u64();
  cache::Writer l;
  layout(l);
  cache::Writer payload;
  payload.u64(l.bytes.size());
  payload.raw(l.bytes.data(), l.bytes.size());
  payload.bytes.resize(payload.bytes.size() + texelBytes);
  ASSERT_TRUE(cache::write(file, key, payload.bytes));
}

// One 64 x 64 page holding the white block and `image`.
void onePage(cache::Writer& w, std::initializer_list<int> image) {
  w.u32(1);
  w.u32(1);
  w.i32(64);
  w.i32(64);
  w.u32(2);
  for (int v : {0, 1, 1, -1, 0}) w.i32(v);
  for (int v : image) w.i32(v);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, AtlasCacheSpoilTest,
    ::testing::Values(
        Spoil{"texel_flipped",
              [](const fs::path& f) {
                std::fstream s(f, std::ios::in | std::ios::out | std::ios::binary);
                s.seekp(-5, std::ios::end);
                s.put('\x33');
              },
              "does not match its hash"},
        Spoil{"truncated", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 100); }, "cut short"},
        Spoil{"layout_past_the_end",
              [](const fs::path& f) {
                std::fstream s(f, std::ios::in | std::ios::out | std::ios::binary);
                s.seekp(cache::kHeaderBytes + 7);
                s.put('\x7f');
              },
              "holds no whole atlas"},
        Spoil{"unknown_sprite", [](const fs::path& f) { forge(f, [](cache::Writer& w) { onePage(w, {0, 8, 8, 99, 0}); }, 64 * 64 * 4); },
              "holds no atlas of this set"},
        Spoil{"frame_off_its_page",
              [](const fs::path& f) { forge(f, [](cache::Writer& w) { onePage(w, {0, 40, 8, 0, 0}); }, 64 * 64 * 4); },
              "holds no atlas of this set"},
        Spoil{"texels_missing",
              [](const fs::path& f) { forge(f, [](cache::Writer& w) { onePage(w, {0, 8, 8, 0, 0}); }, 64 * 64 * 2); },
              "holds no atlas of this set"},
        Spoil{"huge_page",
              [](const fs::path& f) {
                forge(f, [](cache::Writer& w) {
                  w.u32(1);
                  w.u32(1);
                  w.i32(1 << 20);
                  w.i32(1 << 20);
                  w.u32(0);
                }, 16);
              },
              "holds no atlas of this set"}),
    [](const ::testing::TestParamInfo<Spoil>& i) { return std::string(i.param.name); });

TEST_F(AtlasCacheTest, AnotherPageLimitIsPackedAfreshAndASetMadeInCodeIsNotKept) {
  {
    Atlas first;
    Pages cold;
    first.buildShared(built_, 4096, Atlas::kOwnPageTexels, cold.sink(first));
  }
  Atlas small;
  Pages pages;
  fw::log::LogCapture logs;
  small.buildShared(lazy_, 256, Atlas::kOwnPageTexels, pages.sink(small));
  EXPECT_EQ(logs.count("out of date"), 1);
  expectFresh(small, pages, built_, 256);

  fs::remove_all(dir_ / "cache");
  SpriteSet own;
  SpriteInfo s;
  s.name = "spr_own";
  s.frames = {Image(8, 8, Rgba{1, 2, 3, 255})};
  own.add(s);
  Atlas mine;
  Pages minePages;
  mine.buildShared(own, 4096, Atlas::kOwnPageTexels, minePages.sink(mine));
  expectFresh(mine, minePages, own);
  EXPECT_FALSE(fs::exists(dir_ / "cache"));
}

}  // namespace
}  // namespace fw::gfx
