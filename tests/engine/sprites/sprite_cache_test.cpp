// The sprite set through the built-asset cache: a later load reads the built set back (the
// painters are not called again), the same in every fact, pixel, mask and trim as a fresh
// build; a changed source or a damaged entry is built again, with a debug line. A set may
// leave its frames in the entry, each read (and checked) when it is asked for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/cache/cache.hpp"
#include "engine/core/log.hpp"
#include "engine/sprites/painter.hpp"
#include "engine/sprites/sprite_cache.hpp"
#include "tests/engine/sprites/sprite_scratch.hpp"

namespace fw {
namespace {

namespace fs = std::filesystem;

// Loads one small manifest both directly and through the cache, and compares the resulting sets.
// The painter registered by the fixture adds to this counter, so a test tells a fresh build from a
// read by whether the count moved, while captured "cache:" lines tell whether the entry was
// accepted quietly. Damage tests first load once to create the entry, then alter it or its sources
// on disk and load again. The later tests leave the frames in the entry and fetch them one at a
// time.
int gPainted = 0;  // calls of the counting painter

class SpriteCacheTest : public testutil::SpriteScratch {
 public:
  SpriteCacheTest() : SpriteScratch("sprite_cache") {}
  void SetUp() override {
    SpriteScratch::SetUp();
    // The frame number is the rectangle's first coordinate, so the two frames differ and swapped
    // frames would show in a comparison.
    registerPainter("counting", [](Canvas& c, int frame, const Value&) {
      ++gPainted;
      c.fillRect(frame, 1, 3, 2, Rgba{10, 20, 30, 255});
    });
    // The counter is global and outlives a fixture, so it starts again from zero for each test.
    gPainted = 0;
    // cream has alpha 0xc0, which is 192: such pixels count for a mask but not for an opaque box,
    // so the two facts differ in the kept set.
    write("art/palette.txt", "k #000000 ink\nw #ffffffc0 cream\n");
    write("art/blob.spr", "size 4 3\nframe\n.kk.\nkwwk\n.kk.\nframe\n....\n.w..\n....\n");
    // spr_broken names a painter that is not registered, on purpose: it is the one problem the
    // loads report, and it puts a placeholder among the four sprites.
    write("art/manifest.json",
          R"({"palette": "palette.txt", "sprites": [
               {"name": "spr_blob", "spr": "blob.spr", "origin": "centre", "mask": "precise", "fps": 6},
               {"name": "spr_panel", "spr": "blob.spr", "nineslice": [1, 1, 1, 1], "bbox": "full"},
               {"name": "spr_painted", "painter": "counting", "size": [16, 8], "frames": 2, "upscale": 2},
               {"name": "spr_broken", "painter": "nope", "size": [4, 4]}]})");
  }
  fs::path entry() const { return find(".bin"); }
  static void expectSame(const SpriteSet& a, const SpriteSet& b) {
    // The fatal check ends the comparison when the counts differ, before get() is dereferenced for
    // a sprite the other set lacks.
    ASSERT_EQ(a.count(), b.count());
    for (int i = 0; i < a.count(); ++i) {
      const SpriteInfo &x = *a.get(i), &y = *b.get(i);
      SCOPED_TRACE(x.name);
      EXPECT_EQ(x.name, y.name);
      // Sprites are used by index, so a set read back must keep the order as well as the names.
      EXPECT_EQ(b.findQuiet(x.name), i);
      EXPECT_EQ(x.width, y.width);
      EXPECT_EQ(x.height, y.height);
      EXPECT_EQ(x.xorigin, y.xorigin);
      EXPECT_EQ(x.yorigin, y.yorigin);
      EXPECT_EQ(x.bbox, y.bbox);
      EXPECT_EQ(x.mask, y.mask);
      EXPECT_EQ(x.fps, y.fps);
      EXPECT_EQ(x.nineSlice.has_value(), y.nineSlice.has_value());
      EXPECT_EQ(x.source, y.source);
      EXPECT_EQ(x.placeholder, y.placeholder);
      EXPECT_EQ(x.frames, y.frames);
      EXPECT_EQ(x.trims, y.trims);
      EXPECT_EQ(x.opaques, y.opaques);
      ASSERT_EQ(x.masks.size(), y.masks.size());
      for (std::size_t m = 0; m < x.masks.size(); ++m)
        for (int py = 0; py < x.masks[m].height(); ++py)
          for (int px = 0; px < x.masks[m].width(); ++px) EXPECT_EQ(x.masks[m].at(px, py), y.masks[m].at(px, py));
    }
    EXPECT_EQ(a.problems(), b.problems());
    EXPECT_EQ(a.palette().named("cream"), b.palette().named("cream"));
    EXPECT_EQ(a.palette().find('k'), b.palette().find('k'));
  }
};

TEST_F(SpriteCacheTest, LaterLoadReadsTheBuiltSetBackUnchanged) {
  SpriteSet direct;
  direct.loadManifest(manifest());
  // The painter calls of one build, measured rather than written down. The direct load and the
  // first cached load both build, hence twice this figure below.
  const int paintedDirect = gPainted;
  SpriteSet first, second;
  EXPECT_EQ(loadManifestCached(first, manifest()), 1);
  EXPECT_FALSE(entry().empty());
  EXPECT_EQ(gPainted, 2 * paintedDirect);
  // Capturing starts after the first cached load, so what that build logs is not counted here.
  fw::log::LogCapture logs;
  EXPECT_EQ(loadManifestCached(second, manifest()), 1);
  EXPECT_EQ(gPainted, 2 * paintedDirect);  // read back, not painted again
  EXPECT_EQ(logs.count("cache:"), 0);
  EXPECT_EQ(logs.count("unknown painter"), 1);  // the manifest's problem, reported again
  // Compared with the set that never went through the cache, so a change made on the way in would
  // show as well as one made on the way out.
  expectSame(direct, second);
}

// One way to make a kept entry unusable: `spoil` gets the running fixture and changes its files,
// and `line` is a fragment of the debug line expected from the next load. The members the lambdas
// call are public because the lambdas lie outside the fixture class.
struct Spoil {
  const char* name;
  std::function<void(SpriteCacheTest&)> spoil;
  const char* line;
};

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second testing::Test
// base beside the fixture's.
class SpriteCacheSpoilTest : public SpriteCacheTest, public ::testing::WithParamInterface<Spoil> {};

TEST_P(SpriteCacheSpoilTest, SpoiltEntryIsBuiltAgainWithADebugLine) {
  SpriteSet first;
  loadManifestCached(first, manifest());
  GetParam().spoil(*this);
  // Taken after the first build, so a later rise can come only from the load that meets the spoilt
  // entry.
  const int before = gPainted;
  SpriteSet again, direct;
  fw::log::LogCapture logs;
  loadManifestCached(again, manifest());
  EXPECT_GT(gPainted, before);  // built afresh
  EXPECT_GE(logs.count(GetParam().line), 1) << (logs.lines().empty() ? "no lines" : logs.lines()[0]);
  direct.loadManifest(manifest());
  expectSame(direct, again);
  // Kept again whole: the next load reads it quietly.
  SpriteSet third;
  fw::log::LogCapture quiet;
  loadManifestCached(third, manifest());
  EXPECT_EQ(quiet.count("cache:"), 0);
}

// The first two cases change the sources and leave the entry alone. extra.spr is used by no
// sprite, yet its arrival in the folder is enough to put the entry out of date. The other cases
// damage or replace the entry itself, and each names the check that must catch it.
INSTANTIATE_TEST_SUITE_P(
    Entries, SpriteCacheSpoilTest,
    ::testing::Values(
        Spoil{"source_changed", [](SpriteCacheTest& t) { t.write("art/blob.spr", "size 4 3\nframe\nkkkk\nkwwk\n.kk.\nframe\n....\n.w..\n..k.\n"); },
              "out of date"},
        Spoil{"file_added", [](SpriteCacheTest& t) { t.write("art/extra.spr", "size 1 1\nframe\nk\n"); }, "out of date"},
        Spoil{"truncated", [](SpriteCacheTest& t) { fs::resize_file(t.entry(), fs::file_size(t.entry()) / 2); }, "cut short"},
        Spoil{"byte_flipped",
              [](SpriteCacheTest& t) {
                // Opened for reading and writing together, because writing alone would empty the
                // file. One byte is replaced near the end, so the length and the header stay as
                // they were and the hash has to find the change.
                std::fstream f(t.entry(), std::ios::in | std::ios::out | std::ios::binary);
                f.seekp(-7, std::ios::end);
                f.put('\x5a');
              },
              "does not match its hash"},
        // A well-formed entry (its own hash right) whose description promises far more pixels
        // than it holds: refused before anything that size is allocated.
        Spoil{"promises_more_than_it_holds",
              [](SpriteCacheTest& t) {
                // Takes the key from the real entry, so the forged one matches in kind, version
                // and sources and gets as far as the description. After the first 8 bytes the key
                // fills 4 + 4 + 8 = 16, which makes the 24 read here.
                std::ifstream in(t.entry(), std::ios::binary);
                std::uint8_t head[24];
                in.read(reinterpret_cast<char*>(head), 24);
                cache::Reader r(std::span<const std::uint8_t>(head + 8, 16));
                cache::Key key;
                key.kind = r.u32();
                key.version = r.u32();
                key.sources = r.u64();
                cache::Writer d;
                // The fields must follow the layout the loader reads, in the same order and
                // widths; a change to the description's format has to be repeated here, or the
                // case would be refused for another reason.
                d.u8(0);   // no palette keys
                d.u32(0);  // no names
                d.u32(0);  // no problems
                d.u32(1);  // one sprite
                d.str("spr_huge");
                for (int i = 0; i < 2; ++i) d.f64(0);
                for (int i = 0; i < 4; ++i) d.i32(0);
                d.u8(0);
                d.i32(0);
                d.f64(0);
                d.u8(0);
                for (int i = 0; i < 4; ++i) d.i32(0);
                d.str("huge.spr");
                d.u8(0);
                d.u32(1);
                // 16000 x 16000 pixels of four bytes come to 1,024,000,000 bytes, while the
                // payload below carries no pixels at all.
                d.i32(16000);
                d.i32(16000);
                for (int i = 0; i < 4; ++i) d.i32(0);
                d.u32(0);
                cache::Writer payload;
                // The payload opens with the length of the description, then the description
                // itself.
                payload.u64(d.bytes.size());
                payload.raw(d.bytes.data(), d.bytes.size());
                in.close();
                // A fatal assertion returns from the function it stands in, which works here
                // because the lambda returns void.
                ASSERT_TRUE(cache::write(t.entry(), key, payload.bytes));
              },
              "holds no whole sprite set"},
        Spoil{"not_an_entry", [](SpriteCacheTest& t) { std::ofstream(t.entry()) << "{\"sprites\": []} and more bytes to pass the length of a header"; },
              "no cache header"}),
    [](const ::testing::TestParamInfo<Spoil>& i) { return std::string(i.param.name); });

// ---- frames left on file: the set holds no pixels and reads a frame when asked ----

// Every frame of `a` (held) equals what `b` reads back.
void expectSameFrames(const SpriteSet& a, const SpriteSet& b) {
  ASSERT_EQ(a.count(), b.count());
  for (int i = 0; i < a.count(); ++i) {
    ASSERT_EQ(a.get(i)->frameCount(), b.get(i)->frameCount()) << a.get(i)->name;
    for (int f = 0; f < a.get(i)->frameCount(); ++f) {
      // A new image for each read, so a picture left from the frame before cannot pass for this
      // one.
      Image got;
      ASSERT_TRUE(b.readFrame(i, f, got)) << a.get(i)->name << " " << f;
      // Takes the expected pixels straight from `a`, which must therefore hold its frames; `b` is
      // asked through readFrame and may have them on file.
      EXPECT_EQ(got, a.get(i)->frames[static_cast<std::size_t>(f)]) << a.get(i)->name << " " << f;
    }
  }
}

TEST_F(SpriteCacheTest, FramesLeftOnFileAreReadWhenAskedAndEqualTheBuild) {
  SpriteSet direct, first, lazy;
  direct.loadManifest(manifest());
  // There is no entry yet, so this load builds the set and keeps the pixels it made even though
  // frames on file were asked for.
  loadManifestCached(first, manifest(), {.framesOnFile = true});  // built: holds its pixels
  EXPECT_EQ(first.get(0)->frames.size(), 2u);
  EXPECT_TRUE(first.built());
  const int painted = gPainted;
  fw::log::LogCapture logs;
  EXPECT_EQ(loadManifestCached(lazy, manifest(), {.framesOnFile = true}), 1);
  EXPECT_EQ(logs.count("cache:"), 0);
  // The set that wrote the entry and the one that read it must name the same entry with the same
  // id.
  EXPECT_EQ(first.built().name, lazy.built().name);
  EXPECT_EQ(first.built().id, lazy.built().id);
  for (int i = 0; i < lazy.count(); ++i) {
    const SpriteInfo &x = *direct.get(i), &y = *lazy.get(i);
    SCOPED_TRACE(x.name);
    EXPECT_TRUE(y.frames.empty());
    EXPECT_EQ(lazy.heldFrame(i, 0), nullptr);
    // The frame count and texel sizes must be known without pixels: `frames` is empty here, so its
    // size cannot supply them.
    EXPECT_EQ(x.frameCount(), y.frameCount());
    EXPECT_EQ(x.texelWidth(), y.texelWidth());
    EXPECT_EQ(x.texelHeight(), y.texelHeight());
    EXPECT_EQ(x.width, y.width);
    EXPECT_EQ(x.bbox, y.bbox);
    EXPECT_EQ(x.trims, y.trims);
    EXPECT_EQ(x.opaques, y.opaques);
    EXPECT_EQ(x.masks.size(), y.masks.size());
  }
  expectSameFrames(direct, lazy);
  EXPECT_EQ(gPainted, painted);  // read, not painted
  Image none;
  // spr_blob has frames 0 and 1 and the set has four sprites, so both requests are out of range
  // and must return false.
  EXPECT_FALSE(lazy.readFrame(0, 2, none));
  EXPECT_FALSE(lazy.readFrame(9, 0, none));
  // A sprite added afterwards: the set is no longer the entry's.
  SpriteInfo own;
  own.name = "spr_own";
  own.frames = {Image(2, 2)};
  lazy.add(own);
  EXPECT_FALSE(lazy.built());
}

TEST_F(SpriteCacheTest, AFrameThatFailsItsCheckIsBuiltAgainWithADebugLine) {
  SpriteSet first, lazy, direct;
  loadManifestCached(first, manifest());
  // Opened while the entry is still whole, so the damage done next is met by readFrame and not by
  // the load.
  loadManifestCached(lazy, manifest(), {.framesOnFile = true});
  direct.loadManifest(manifest());
  {  // the last frame's pixels, on disk after the start
    std::fstream f(entry(), std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(-7, std::ios::end);
    f.put('\x5a');
  }
  const int painted = gPainted;
  fw::log::LogCapture logs;
  const int last = lazy.count() - 1;
  Image got;
  ASSERT_TRUE(lazy.readFrame(last, 0, got));
  EXPECT_EQ(got, direct.get(last)->frames[0]);
  EXPECT_EQ(logs.count("does not match its hash"), 1);
  // The damaged frame belongs to spr_broken, which the counting painter does not draw; the count
  // moves because the rebuild takes in the whole set.
  EXPECT_GT(gPainted, painted);  // built again
  expectSameFrames(direct, lazy);
  // Still one line after all frames were read: the repair is made once, not again for each frame.
  EXPECT_EQ(logs.count("cache:"), 1);
  // The entry was written again whole: the next start reads it quietly.
  SpriteSet next;
  fw::log::LogCapture quiet;
  loadManifestCached(next, manifest(), {.framesOnFile = true});
  expectSameFrames(direct, next);
  EXPECT_EQ(quiet.count("cache:"), 0);
}

TEST_F(SpriteCacheTest, ADamagedDescriptionIsBuiltAgainAtTheStart) {
  SpriteSet first;
  loadManifestCached(first, manifest());
  {  // one letter of a sprite's name: still a well-formed description, not the one written
    std::fstream f(entry(), std::ios::in | std::ios::out | std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(f), {}};
    const std::size_t at = bytes.find("spr_panel");
    ASSERT_NE(at, std::string::npos);
    // Skips the four characters of "spr_" and turns the p of panel into q. The length stays the
    // same, so the description still parses and its hash alone gives the change away.
    f.seekp(static_cast<std::streamoff>(at + 4));
    f.put('q');
  }
  SpriteSet lazy, direct;
  direct.loadManifest(manifest());
  const int painted = gPainted;
  fw::log::LogCapture logs;
  loadManifestCached(lazy, manifest(), {.framesOnFile = true});
  EXPECT_EQ(logs.count("does not match its hash"), 1);
  EXPECT_GT(gPainted, painted);
  EXPECT_EQ(lazy.findQuiet("spr_panel"), 1);
  expectSameFrames(direct, lazy);
}

TEST_F(SpriteCacheTest, SetWithSourcesOutsideItsFolderIsNeverKept) {
  write("outside.spr", "size 1 1\nframe\nk\n");
  // The path climbs out of art/, the manifest's folder, to a file beside it.
  write("art/manifest.json", R"({"palette": "palette.txt", "sprites": [{"name": "spr_far", "spr": "../outside.spr"}]})");
  SpriteSet set;
  loadManifestCached(set, manifest());
  // Either outcome will do: no cache folder was made, or it holds no entry.
  EXPECT_TRUE(!fs::exists(dir_ / "cache") || entry().empty());
}

TEST_F(SpriteCacheTest, WithoutACacheOrIntoAFilledSetItLoadsAsUsual) {
  // An empty root turns the cache off. TearDown puts the earlier root back, so this does not reach
  // other tests.
  cache::setRoot({});
  SpriteSet plain;
  EXPECT_EQ(loadManifestCached(plain, manifest()), 1);
  EXPECT_EQ(plain.count(), 4);
  cache::setRoot(dir_ / "cache");
  SpriteSet filled;
  SpriteInfo own;
  own.name = "spr_own";
  own.frames = {Image(2, 2)};
  filled.add(own);
  loadManifestCached(filled, manifest());
  EXPECT_EQ(filled.count(), 5);  // added to, not replaced
  // Setting the root creates nothing, so a missing folder shows that neither load wrote an entry.
  EXPECT_FALSE(fs::exists(dir_ / "cache"));
}

}  // namespace
}  // namespace fw
