// The text sprite format: what a good file gives, and where a bad one is reported.
#include <gtest/gtest.h>

#include "engine/sprites/spr_file.hpp"

namespace fw {
namespace {

// Parses sprite text held in string literals and compares the pixels, frame names or error text
// that come back. The palette built here is handed to the sprite parses as the shared colours, so
// `k` and `w` mean the same unless a file redefines them. Faulty files run through one
// parameterised test fed by a table, and the palette's own line format is tested apart at the end.
Palette shared() {
  Palette p;
  p.set('k', Rgba{10, 20, 30, 255}, "ink");
  p.set('w', Rgba{250, 250, 240, 255}, "cream");
  return p;
}

TEST(SprFile, ReadsFramesWithSharedAndLocalColours) {
  // Mixes CRLF endings, a comment, trailing spaces and a blank line between frames; none of them
  // may add a pixel, a row or a frame.
  const std::string text =
      "# two frames\r\n"
      "size 3 2\r\n"
      "colour z #ff000080\r\n"
      "frame open\r\n"
      "kwz   \r\n"  // trailing spaces are not pixels
      "...\r\n"
      "\r\n"
      "frame\r\n"
      "zzz\r\n"
      "kkk\r\n";
  SprData d;
  std::string err;
  ASSERT_TRUE(parseSpr(text, shared(), d, err)) << err;
  ASSERT_EQ(d.frames.size(), 2u);
  EXPECT_EQ(d.width, 3);
  EXPECT_EQ(d.height, 2);
  EXPECT_EQ(d.frameNames[0], "open");
  EXPECT_EQ(d.frameNames[1], "");
  EXPECT_EQ(d.frames[0].at(0, 0), (Rgba{10, 20, 30, 255}));
  // The last two digits of #ff000080 are the alpha: 0x80 is 128.
  EXPECT_EQ(d.frames[0].at(2, 0), (Rgba{255, 0, 0, 128}));
  EXPECT_EQ(d.frames[0].at(1, 1).a, 0);
  EXPECT_EQ(d.frames[1].at(1, 1), (Rgba{10, 20, 30, 255}));
}

TEST(SprFile, LocalColourOverridesSharedOneForThisFileOnly) {
  const Palette p = shared();
  SprData d;
  std::string err;
  ASSERT_TRUE(parseSpr("size 1 1\ncolour k #00ff00\nframe\nk\n", p, d, err)) << err;
  EXPECT_EQ(d.frames[0].at(0, 0), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(*p.find('k'), (Rgba{10, 20, 30, 255}));
}

struct BadSpr {
  const char* what;
  const char* text;
  const char* error;  // the start of the expected message
};

class SprFileErrors : public ::testing::TestWithParam<BadSpr> {};

TEST_P(SprFileErrors, ReportsLineAndReason) {
  SprData d;
  std::string err;
  EXPECT_FALSE(parseSpr(GetParam().text, shared(), d, err));
  // rfind from position 0 can match at the very start alone, so this is a prefix test and the
  // table may leave out the tail of a message.
  EXPECT_EQ(err.rfind(GetParam().error, 0), 0u) << "got: " << err;
}

// Reported lines count from 1 and include the header: in "row too short" size is 1, frame is 2 and
// the short row is 3. A frame that ends early is reported at its last row.
INSTANTIATE_TEST_SUITE_P(
    Table, SprFileErrors,
    ::testing::Values(BadSpr{"frame before size", "frame\nk\n", "line 1: frame before size"},
                      BadSpr{"size malformed", "size 3\n", "line 1: expected: size"},
                      BadSpr{"size zero", "size 0 4\n", "line 1: size out of range"},
                      BadSpr{"row too short", "size 3 2\nframe\nkk\nkkk\n", "line 3: row is 2 pixels wide, expected 3"},
                      BadSpr{"row too long", "size 3 1\nframe\nkkkk\n", "line 3: row is 4 pixels wide"},
                      BadSpr{"unknown key", "size 2 1\nframe\nkq\n", "line 3: unknown palette key 'q'"},
                      BadSpr{"frame ends early", "size 2 3\nframe\nkk\nkk\n", "line 4: frame ends after 2 of 3 rows"},
                      BadSpr{"bad colour", "size 1 1\ncolour z #12345\n", "line 2: bad colour"},
                      BadSpr{"dot redefined", "size 1 1\ncolour . #ffffff\n", "line 2: bad palette key"},
                      BadSpr{"unknown keyword", "size 1 1\nframes\n", "line 2: unknown keyword \"frames\""},
                      BadSpr{"no frames", "size 1 1\n", "line 1: no frames"},
                      BadSpr{"size after frames", "size 1 1\nframe\nk\nsize 2 2\n", "line 4: size after the first frame"}),
    [](const auto& info) {
      // GoogleTest takes letters, digits and underscores in a parameter's name, so "row too short"
      // becomes "row_too_short".
      std::string n = info.param.what;
      for (char& c : n)
        if (c == ' ') c = '_';
      return n;
    });

TEST(SprFile, FileErrorsNameThePathAndLine) {
  SprData d;
  std::string err;
  EXPECT_FALSE(loadSpr("/nonexistent/x.spr", shared(), d, err));
  EXPECT_EQ(err, "/nonexistent/x.spr: cannot open");
}

TEST(Palette, ParsesNamesAndRejectsBadLines) {
  Palette p;
  std::string err;
  ASSERT_TRUE(p.parse("# c\nk #102030 ink\nw #ffffff80\n", &err)) << err;
  // 0x10, 0x20 and 0x30 are 16, 32 and 48; six digits leave the alpha at 255.
  EXPECT_EQ(p.named("ink"), (Rgba{16, 32, 48, 255}));
  EXPECT_EQ(p.find('w')->a, 128);
  EXPECT_FALSE(p.parse("kk #102030\n", &err));
  EXPECT_EQ(err, "line 1: bad palette key \"kk\"");
  EXPECT_FALSE(p.parse("k 102030\n", &err));
  EXPECT_EQ(err, "line 1: bad colour \"102030\"");
}

}  // namespace
}  // namespace fw
