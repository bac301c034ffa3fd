// Loading the sprite manifest: the game's own set, bad entries, PNG strips, painters, masks.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/log.hpp"
#include "engine/sprites/painter.hpp"
#include "engine/sprites/sprite_set.hpp"
#include "tests/engine/files/temp_dir.hpp"

namespace fw {
namespace {

namespace fs = std::filesystem;

// Writes small manifests and pictures into a scratch folder, loads them through SpriteSet and
// checks the facts worked out for each sprite. The fixture's load() wraps bare entries in a
// manifest and returns the number of problems, and get() then fetches a sprite by name. Bad
// entries run through a table in which a good sprite follows the bad one, to show that loading
// goes on. The game's own manifest is loaded from the source folder, and the last tests use
// SpriteInfo and SpriteSet without files.
std::string sourceDir() {
  // Without the variable the path is relative, so the tests must then run from the source folder
  // to find assets/.
  const char* d = std::getenv("FW_SOURCE_DIR");
  return d ? d : ".";
}

// A scratch folder with a palette, filled per test.
class ManifestFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("sprites_" + fw::testutil::testFolderName());
    // Cleared before use as well as after, since a run that was cut off can leave files behind.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    write("palette.txt", "k #000000 ink\nw #ffffff cream\n");
  }
  void TearDown() override {
    // With an error code a failed removal is ignored instead of throwing out of the teardown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  void write(const std::string& name, const std::string& text) {
    fs::create_directories((dir_ / name).parent_path());
    std::ofstream(dir_ / name) << text;
  }
  // Takes the entries as bare JSON, separated by commas. The set is the fixture's own, so a second
  // call within a test would load into the same set.
  int load(const std::string& sprites) {
    write("manifest.json", "{\"palette\": \"palette.txt\", \"sprites\": [" + sprites + "]}");
    return set_.loadManifest((dir_ / "manifest.json").string());
  }
  // A fatal assertion cannot be used in a function that returns a value, so a missing sprite is
  // recorded as a failure and an empty one is returned. That one is static to keep the reference
  // valid, and the test runs on without a null dereference.
  const SpriteInfo& get(std::string_view name) {
    const SpriteInfo* s = set_.get(set_.findQuiet(name));
    EXPECT_NE(s, nullptr) << name;
    static SpriteInfo none;
    return s ? *s : none;
  }
  fs::path dir_;
  SpriteSet set_;
};

TEST(GameSprites, TheGameManifestLoadsCleanly) {
  SpriteSet set;
  EXPECT_EQ(set.loadManifest(sourceDir() + "/assets/sprites/manifest.json"), 0);
  // Prints the problems one by one, as the count alone would not say which entry is at fault.
  for (const std::string& p : set.problems()) ADD_FAILURE() << p;
  // What the interface relies on: key glyphs for every family, the cursor, button looks, panel.
  for (const char* name : {"spr_vk_F", "spr_vk_Direction", "spr_vk_Esc", "spr_vk_QE", "spr_gp_face2_ps",
                           "spr_gp_face2_xbox", "spr_gp_face2_switch", "spr_gp_stickl_switch", "spr_gp_shoulderrb_ps",
                           "spr_mouse_left", "spr_cursor_arrow", "spr_cursor_hand", "spr_button", "spr_panel"})
    EXPECT_GE(set.findQuiet(name), 0) << name;
  const SpriteInfo* button = set.get(set.find("spr_button"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->frameCount(), 3);
  ASSERT_TRUE(button->nineSlice.has_value());
  // Glyphs hang left of the point they are drawn at, centred on it vertically.
  const SpriteInfo* f = set.get(set.find("spr_vk_F"));
  // An origin equal to the width lies at the right edge, so the picture falls to the left of the
  // drawing point. Half the height is a whole-number division.
  EXPECT_EQ(f->xorigin, f->width);
  EXPECT_EQ(f->yorigin, f->height / 2);
  for (int i = 0; i < set.count(); ++i) EXPECT_FALSE(set.get(i)->placeholder) << set.get(i)->name;
}

TEST_F(ManifestFixture, UnknownNameIsMinusFourAndADebugLine) {
  load(R"({"name": "spr_a", "spr": "a.spr"})");
  // a.spr is not written in this test, so the load logs a complaint of its own; capturing starts
  // afterwards to leave the lookup's line.
  log::LogCapture cap;
  EXPECT_EQ(set_.find("spr_nothing"), -4);
  EXPECT_TRUE(cap.contains("unknown sprite \"spr_nothing\""));
  // The index a failed lookup gives can be passed straight on: it yields null, as does the first
  // index past the end.
  EXPECT_EQ(set_.get(-4), nullptr);
  EXPECT_EQ(set_.get(set_.count()), nullptr);
}

TEST_F(ManifestFixture, ReadsEveryFieldOfAnEntry) {
  // Neither frame gives the box alone. Frame 0 is solid in columns 1 to 2 and rows 0 to 1, while
  // frame 1 has its pixels at (0, 0) and (3, 2), so together they span the whole picture.
  write("a.spr", "size 4 3\nframe\n.kk.\n.kk.\n....\nframe\nk...\n....\n...w\n");
  ASSERT_EQ(load(R"({"name": "spr_a", "spr": "a.spr", "size": [4, 3], "frames": 2, "fps": 12,
                     "origin": "centre", "mask": "precise", "nineslice": [1, 1, 1, 1]})"),
            0);
  const SpriteInfo& a = get("spr_a");
  EXPECT_EQ(a.width, 4);
  EXPECT_EQ(a.height, 3);
  EXPECT_EQ(a.frameCount(), 2);
  EXPECT_EQ(a.fps, 12);
  // The centre is halved and rounded down: 4 / 2 is 2 and 3 / 2 is 1.
  EXPECT_EQ(a.xorigin, 2);
  EXPECT_EQ(a.yorigin, 1);
  // The automatic box holds the solid pixels of every frame.
  EXPECT_EQ(a.bbox, (PixelBox{0, 0, 3, 2}));
  ASSERT_TRUE(a.nineSlice);
  EXPECT_EQ(a.nineSlice->left, 1);
}

TEST_F(ManifestFixture, PreciseMasksFollowEachFramesSolidPixels) {
  // h has alpha 1, the faintest pixel that is not clear, which puts it right at the edge of the
  // default tolerance.
  write("m.spr", "size 3 2\ncolour h #ff000001\nframe\nk.h\n.w.\nframe\n...\nkkk\n");
  // One picture three times, so the differences in the results come from the mask and tolerance
  // settings alone.
  load(R"({"name": "spr_m", "spr": "m.spr", "mask": "precise"},
          {"name": "spr_t", "spr": "m.spr", "mask": "precise", "tolerance": 1},
          {"name": "spr_b", "spr": "m.spr"})");
  const SpriteInfo& m = get("spr_m");
  ASSERT_EQ(m.masks.size(), 2u);
  // Written as the picture reads, row first, so it is indexed [y][x] while the mask takes x before
  // y.
  const int want0[2][3] = {{1, 0, 1}, {0, 1, 0}};
  const int want1[2][3] = {{0, 0, 0}, {1, 1, 1}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(m.masks[0].at(x, y), want0[y][x]) << x << "," << y;
      EXPECT_EQ(m.masks[1].at(x, y), want1[y][x]) << x << "," << y;
    }
  // A nearly clear pixel (alpha 1) is solid at tolerance 0 and not at tolerance 1.
  EXPECT_EQ(get("spr_t").masks[0].at(2, 0), 0);
  // Without "mask" the sprite tests by its box and no masks are made.
  EXPECT_TRUE(get("spr_b").masks.empty());
}

TEST_F(ManifestFixture, BoxChoices) {
  write("b.spr", "size 5 5\nframe\n.....\n.....\n..k..\n.....\n.....\n");
  write("clear.spr", "size 4 4\nframe\n....\n....\n....\n....\n");
  // A given box lists left, top, right and bottom, and the last two are inside it.
  load(R"({"name": "auto", "spr": "b.spr"},
          {"name": "full", "spr": "b.spr", "bbox": "full"},
          {"name": "given", "spr": "b.spr", "bbox": [1, 0, 3, 4]},
          {"name": "clear", "spr": "clear.spr", "origin": [2, 3]})");
  // The single solid pixel is at (2, 2); as the edges are inclusive, a box one pixel wide has left
  // equal to right.
  EXPECT_EQ(get("auto").bbox, (PixelBox{2, 2, 2, 2}));
  EXPECT_EQ(get("full").bbox, (PixelBox{0, 0, 4, 4}));
  EXPECT_EQ(get("given").bbox, (PixelBox{1, 0, 3, 4}));
  // Nothing solid: a one-pixel box at the origin keeps box tests defined.
  EXPECT_EQ(get("clear").bbox, (PixelBox{2, 3, 2, 3}));
}

// "magnify" keeps the source's pixels and states the sprite at its enlarged size; a precise
// mask needs the enlarged frames, so there it is refused and the frames are enlarged.
TEST_F(ManifestFixture, MagnifiedSpritesKeepTheSourcePixels) {
  write("m.spr", "size 3 2\nframe\n.k.\nkwk\n");
  log::LogCapture cap;
  // "size" states the enlarged size, 3 x 4 = 12 by 2 x 4 = 8, even when the frames stay small.
  const int problems = load(R"({"name": "kept", "spr": "m.spr", "upscale": 4, "magnify": true, "size": [12, 8],
                                 "origin": "centre"},
          {"name": "precise", "spr": "m.spr", "upscale": 4, "magnify": true, "mask": "precise"},
          {"name": "alone", "spr": "m.spr", "magnify": true},
          {"name": "odd", "spr": "m.spr", "upscale": 2, "magnify": "yes"})");
  // The two are "precise" and "odd". "alone" asks for something that has no effect, which is not
  // counted as a problem.
  EXPECT_EQ(problems, 2);
  const SpriteInfo& kept = get("kept");
  EXPECT_EQ(kept.texelScale, 4);
  EXPECT_EQ(kept.frames[0].width(), 3);
  EXPECT_EQ(kept.width, 12);
  EXPECT_EQ(kept.height, 8);
  // Origin and box are in enlarged pixels. The source box runs from (0, 0) to (2, 1), and its last
  // pixel covers four: 2 x 4 + 3 = 11 across and 1 x 4 + 3 = 7 down.
  EXPECT_EQ(kept.xorigin, 6);
  EXPECT_EQ(kept.bbox, (PixelBox{0, 0, 11, 7}));
  const SpriteInfo& precise = get("precise");
  // Here the enlarging was done in the frames themselves, 3 x 4 = 12 wide, so the scale left for
  // drawing is 1.
  EXPECT_EQ(precise.texelScale, 1);
  EXPECT_EQ(precise.frames[0].width(), 12);
  ASSERT_EQ(precise.masks.size(), 1u);
  EXPECT_TRUE(cap.contains("precise: \"magnify\" needs a box mask"));
  EXPECT_EQ(get("alone").texelScale, 1) << "nothing to magnify without an upscale";
  EXPECT_EQ(get("odd").texelScale, 1);
  EXPECT_TRUE(cap.contains("\"magnify\" must be true or false"));
}

struct BadEntry {
  const char* what;
  const char* entry;
  const char* problem;  // a fragment of the debug line
};

// The fixture is already a testing::Test, so the parameter comes from the interface class without
// a second such base.
class ManifestErrors : public ManifestFixture, public ::testing::WithParamInterface<BadEntry> {};

// Writes the files the table's entries refer to, whichever case is running, then loads the bad
// entry ahead of a good one.
TEST_P(ManifestErrors, ReportedAndTheRestStillLoads) {
  write("ok.spr", "size 2 2\nframe\nkk\nkk\n");
  write("bad.spr", "size 2 2\nframe\nkk\nk\n");
  // 300 pixels is an acceptable width in itself; upscaled by 16 it becomes 4800, past the limit of
  // 4096 a side.
  write("wide.spr", "size 300 1\nframe\n" + std::string(300, 'k') + "\n");
  // A PNG header that claims 16000 x 16000 pixels (1 GB to decode), and nothing after it.
  const unsigned char header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                  0, 0, 0x3e, 0x80, 0, 0, 0x3e, 0x80, 8, 6, 0, 0, 0, 0, 0, 0, 0};
  // Written with an explicit length, because the header contains zero bytes and a string write
  // would stop at the first.
  std::ofstream(dir_ / "huge.png", std::ios::binary).write(reinterpret_cast<const char*>(header), sizeof header);
  log::LogCapture cap;
  // The bad entry stands first, so a sound spr_ok afterwards shows that the loader carried on past
  // it.
  const int problems = load(std::string(GetParam().entry) + R"(, {"name": "spr_ok", "spr": "ok.spr"})");
  EXPECT_GE(problems, 1);
  EXPECT_TRUE(cap.contains(GetParam().problem)) << "lines: " << ::testing::PrintToString(cap.lines());
  EXPECT_FALSE(get("spr_ok").placeholder);
}

// The oversized integers are chosen to look harmless if cut to 32 bits: 4294967298 would become 2,
// the true width of ok.spr, and 4294967296 and 1099511627776 would become 0. In
// painter_pixels_huge each side keeps to 4096, but two frames make 33554432 pixels against
// 16777216. In nineslice_too_wide the margins 2 + 1 exceed a width of 2.
INSTANTIATE_TEST_SUITE_P(
    Table, ManifestErrors,
    ::testing::Values(
        BadEntry{"malformed_spr", R"({"name": "spr_x", "spr": "bad.spr"})", "bad.spr:4: row is 1 pixels wide"},
        BadEntry{"missing_file", R"({"name": "spr_x", "spr": "none.spr"})", "none.spr: cannot open"},
        BadEntry{"no_name", R"({"spr": "ok.spr"})", "an entry without a \"name\" was skipped"},
        BadEntry{"two_sources", R"({"name": "spr_x", "spr": "ok.spr", "png": "a.png"})", "needs exactly one of"},
        BadEntry{"unknown_painter", R"({"name": "spr_x", "painter": "nope", "size": [4, 4]})", "unknown painter \"nope\""},
        BadEntry{"painter_without_size", R"({"name": "spr_x", "painter": "keycap"})", "a painter sprite needs \"size\""},
        BadEntry{"size_mismatch", R"({"name": "spr_x", "spr": "ok.spr", "size": [3, 2]})", "the manifest says 3x2"},
        BadEntry{"frames_mismatch", R"({"name": "spr_x", "spr": "ok.spr", "frames": 2})", "has 1 frames, the manifest says 2"},
        BadEntry{"upscale_not_dividing", R"({"name": "spr_x", "painter": "keycap", "size": [30, 30], "upscale": 4})",
                 "not a multiple of \"upscale\""},
        BadEntry{"bad_origin", R"({"name": "spr_x", "spr": "ok.spr", "origin": "middle"})", "\"origin\" must be"},
        BadEntry{"bad_mask", R"({"name": "spr_x", "spr": "ok.spr", "mask": "circle"})", "\"mask\" must be"},
        BadEntry{"nineslice_too_wide", R"({"name": "spr_x", "spr": "ok.spr", "nineslice": [2, 0, 1, 0]})",
                 "wider than the sprite"},
        BadEntry{"duplicate", R"({"name": "spr_ok", "spr": "ok.spr"})", "spr_ok: named twice"},
        // Values that would overflow a cast or ask for gigabytes are refused before either.
        BadEntry{"painter_size_huge", R"({"name": "spr_x", "painter": "keycap", "size": [60000, 60000]})",
                 "manifest.json: sprites[0]: spr_x: \"size\" and \"frames\" must keep to at most 4096"},
        BadEntry{"painter_frames_huge", R"({"name": "spr_x", "painter": "keycap", "size": [64, 64], "frames": 1000000000})",
                 "\"frames\" must be a whole number from 1 to 1024"},
        BadEntry{"painter_pixels_huge", R"({"name": "spr_x", "painter": "keycap", "size": [4096, 4096], "frames": 2})",
                 "must keep to at most 4096 pixels a side and 16777216 pixels in all frames"},
        BadEntry{"size_past_int", R"({"name": "spr_x", "spr": "ok.spr", "size": [4294967298, 2]})",
                 "\"size\" must be [width, height]"},
        BadEntry{"frames_fraction", R"({"name": "spr_x", "spr": "ok.spr", "frames": 1.5})", "\"frames\" must be"},
        BadEntry{"seed_1e300", R"({"name": "spr_x", "painter": "grass_tile", "size": [16, 16], "args": {"seed": 1e300}})",
                 "\"args\" numbers must be whole numbers from 0 to 65535, not 1e+300"},
        BadEntry{"seed_negative", R"({"name": "spr_x", "painter": "grass_tile", "size": [16, 16], "args": {"seed": -1}})",
                 "not -1"},
        BadEntry{"tolerance_past_int", R"({"name": "spr_x", "spr": "ok.spr", "tolerance": 1099511627776})",
                 "\"tolerance\" must be 0..254"},
        BadEntry{"bbox_1e300", R"({"name": "spr_x", "spr": "ok.spr", "bbox": [0, 0, 1e300, 1]})", "\"bbox\" must be"},
        BadEntry{"origin_past_int", R"({"name": "spr_x", "spr": "ok.spr", "origin": [4294967296, 0]})",
                 "\"origin\" must be"},
        BadEntry{"fps_huge", R"({"name": "spr_x", "spr": "ok.spr", "fps": 1e300})", "\"fps\" must be a number from 0"},
        BadEntry{"spr_upscaled_past_limit", R"({"name": "spr_x", "spr": "wide.spr", "upscale": 16})",
                 "wide.spr: upscaled by 16 it would pass at most 4096"},
        BadEntry{"png_claims_huge_size", R"({"name": "spr_x", "png": "huge.png"})",
                 "huge.png: image of 16000x16000 pixels, past the"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ManifestFixture, AFailedSourceKeepsItsNameWithACheckerOfItsSize) {
  // The file promises two rows and gives one, so it cannot be read and the manifest's "size" is
  // what is left to go by.
  write("bad.spr", "size 2 2\nframe\nkk\n");
  load(R"({"name": "spr_x", "spr": "bad.spr", "size": [8, 4]})");
  const SpriteInfo& x = get("spr_x");
  EXPECT_TRUE(x.placeholder);
  EXPECT_EQ(x.width, 8);
  EXPECT_EQ(x.height, 4);
  EXPECT_EQ(x.frames[0].at(0, 0).a, 255);
}

TEST_F(ManifestFixture, WholeFileFailures) {
  EXPECT_EQ(set_.loadManifest((dir_ / "missing.json").string()), 1);
  write("broken.json", "{\"sprites\": [");
  EXPECT_EQ(set_.loadManifest((dir_ / "broken.json").string()), 1);
  // A manifest that cannot be read counts as one problem and adds no sprites.
  EXPECT_EQ(set_.count(), 0);
  EXPECT_NE(set_.problems().back().find("not a manifest"), std::string::npos);
}

TEST_F(ManifestFixture, PngStripSplitsIntoFrames) {
  Image strip(6, 2);
  strip.set(0, 0, Rgba{255, 0, 0, 255});
  // The strip splits into two frames of 3 x 2, so column 3 is column 0 of frame 1 and this pixel
  // turns up there at (0, 1).
  strip.set(3, 1, Rgba{0, 0, 255, 255});
  ASSERT_TRUE(savePng((dir_ / "strip.png").string(), strip));
  // Six columns cannot be shared evenly among four frames, which makes the second entry the one
  // problem.
  EXPECT_EQ(load(R"({"name": "spr_s", "png": "strip.png", "frames": 2},
                     {"name": "spr_bad", "png": "strip.png", "frames": 4})"),
            1);
  const SpriteInfo& s = get("spr_s");
  ASSERT_EQ(s.frameCount(), 2);
  EXPECT_EQ(s.width, 3);
  EXPECT_EQ(s.frames[0].at(0, 0), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(s.frames[1].at(0, 1), (Rgba{0, 0, 255, 255}));
  EXPECT_NE(set_.problems()[0].find("does not split into 4 frames"), std::string::npos);
}

TEST_F(ManifestFixture, GamePaintersGetArgsFramesAndUpscale) {
  registerPainter("test_bars", [](Canvas& c, int frame, const Value& args) {
    const int n = static_cast<int>(args.get("bars").real());
    // Draws on the row of the frame's number, in art pixels: with two bars frame 0 fills (0, 0)
    // and (1, 0), and frame 1 the same columns a row lower.
    for (int i = 0; i < n; ++i) c.px(i, frame, c.ink("ink"));
  });
  // "size" is the finished size; the painter is given 8 / 2 by 4 / 2 pixels to draw on.
  ASSERT_EQ(load(R"({"name": "spr_p", "painter": "test_bars", "args": {"bars": 2}, "size": [8, 4], "frames": 2,
                     "upscale": 2})"),
            0);
  const SpriteInfo& p = get("spr_p");
  ASSERT_EQ(p.frameCount(), 2);
  // Art of 4x2; frame 1 draws on its row 1, which becomes rows 2 and 3 when enlarged.
  EXPECT_EQ(p.frames[0].at(3, 1).a, 255);
  // Two art pixels become columns 0 to 3, so column 4 is the first clear one.
  EXPECT_EQ(p.frames[0].at(4, 0).a, 0);
  EXPECT_EQ(p.frames[1].at(0, 1).a, 0);
  EXPECT_EQ(p.frames[1].at(0, 2).a, 255);
  // Frame 0 covers rows 0 and 1 and frame 1 rows 2 and 3, both in columns 0 to 3; the box takes in
  // both frames.
  EXPECT_EQ(p.bbox, (PixelBox{0, 0, 3, 3}));
}

TEST(SpriteInfo, FrameIndexFloorsAndWraps) {
  SpriteInfo s;
  s.frames.assign(4, Image(1, 1));
  // Rounding is down, not toward zero, and comes before the wrap: -0.5 goes to -1 and so to 3 of
  // four frames, and 5.5 goes to 5 and so to 1. Not-a-number gives frame 0.
  const std::pair<double, int> cases[] = {{0, 0}, {2.7, 2}, {4, 0}, {5.5, 1}, {-1, 3}, {-0.5, 3}, {-9, 3}, {NAN, 0}};
  for (auto [in, want] : cases) EXPECT_EQ(s.frameIndex(in), want) << in;
}

TEST(SpriteSet, AddReplacesByNameAndBumpsTheRevision) {
  SpriteSet set;
  SpriteInfo a;
  a.name = "spr_a";
  a.frames.assign(1, Image(2, 2));
  const int i = set.add(a);
  const auto rev = set.revision();
  a.frames.assign(2, Image(3, 1));
  // Adding under a known name keeps the index, so indexes held elsewhere stay good; the raised
  // revision is how a holder can tell that the sprite behind one changed.
  EXPECT_EQ(set.add(a), i);
  EXPECT_GT(set.revision(), rev);
  // `a` never has its width set, so add() takes it from the new frames.
  EXPECT_EQ(set.get(i)->width, 3);
  EXPECT_EQ(set.count(), 1);
}

}  // namespace
}  // namespace fw
