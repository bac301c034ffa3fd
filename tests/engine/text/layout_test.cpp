// Line breaking, pages, alignment and measured sizes. Unifont at 16 px: Latin characters
// advance 8 pixels, CJK characters 16, lines are 16 pixels high.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/text/text_renderer.hpp"
#include "text_test_util.hpp"

namespace fw {
namespace {

using Lines = std::vector<std::string>;

// One text and the lines it must break into. A wrapWidth of 0 turns wrapping off, leaving only
// explicit newlines. The name becomes part of the test's name, so it has to be unique and made of
// letters and digits.
struct WrapCase {
  const char* name;
  const char* text;
  float wrapWidth;
  Lines expected;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WrapCase. Failures then show the case name, not a dump of the struct's bytes.
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class WrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTest, BreaksLines) {
  TextRenderer text;
  const WrapCase& c = GetParam();
  auto el = text.element(c.text, {.wrapWidth = c.wrapWidth});
  EXPECT_EQ(testing::lines(*el), c.expected);
}

// At 80 pixels a line holds ten Latin characters: "the quick" takes 72, and adding " brown" would
// make 120, so brown moves down. A line may fill the width exactly, as "Hi你" does with 8 + 8 + 16
// = 32. Words wider than the box are cut, five characters to a 40 pixel line, and a line takes at
// least one glyph even when the box is narrower, so breaking moves forward.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapTest,
    ::testing::Values(
        WrapCase{"WordsAtSpaces", "the quick brown fox", 80, {"the quick", "brown fox"}},
        WrapCase{"SpaceRunDropped", "aa   bb", 32, {"aa", "bb"}},
        WrapCase{"NoWrapWithoutWidth", "the quick brown fox", 0, {"the quick brown fox"}},
        WrapCase{"ExplicitNewline", "one\ntwo three", 0, {"one", "two three"}},
        WrapCase{"EmptyLineKept", "a\n\nb", 0, {"a", "", "b"}},
        WrapCase{"CarriageReturnIgnored", "a\r\nb", 0, {"a", "b"}},
        WrapCase{"NewlineThenWrap", "ab\nthe quick brown", 80, {"ab", "the quick", "brown"}},
        WrapCase{"CjkInsideWords", "你好世界你好", 64, {"你好世界", "你好"}},
        WrapCase{"KanaInsideWords", "こんにちはせかい", 64, {"こんにち", "はせかい"}},
        // 。 would start the second line: the character before it moves down with it.
        WrapCase{"ClosingStopNeverStartsLine", "你好世界。你好", 64, {"你好世", "界。你好"}},
        WrapCase{"ClosingCommaNeverStartsLine", "你好世界，你", 64, {"你好世", "界，你"}},
        WrapCase{"ClosingQuoteNeverStartsLine", "「你好世」好", 64, {"「你好", "世」好"}},
        WrapCase{"OpeningBracketNeverEndsLine", "你好世「界」", 64, {"你好世", "「界」"}},
        WrapCase{"LatinThenCjk", "Hi你好", 32, {"Hi你", "好"}},
        WrapCase{"WordLongerThanBox", "abcdefghijkl", 40, {"abcde", "fghij", "kl"}},
        WrapCase{"LongWordAfterShortOne", "hi abcdefghijkl", 40, {"hi", "abcde", "fghij", "kl"}},
        WrapCase{"BoxNarrowerThanGlyph", "中文", 4, {"中", "文"}},
        WrapCase{"TagsTakeNoWidth", "[c_red]the quick[/c] [wave]brown[/wave] fox", 80,
                 {"the quick", "brown fox"}}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

TEST(Layout, WrapWidthIsInDrawnPixels) {
  TextRenderer text;
  // 160 drawn pixels at scale 2 is the same 80 font pixels as above.
  auto el = text.element("the quick brown fox", {.scale = 2, .wrapWidth = 160});
  // The width is divided by the scale before breaking, 160 / 2 = 80. Taken as font pixels, 160
  // would fit the whole text of 19 characters, 152 pixels, on one line.
  EXPECT_EQ(testing::lines(*el), (Lines{"the quick", "brown fox"}));
}

TEST(Layout, MeasuredSizesAtScaleTwo) {
  TextRenderer text;
  auto el = text.element("Hello\n中文字  ", {.scale = 2});
  EXPECT_FLOAT_EQ(el->width(), 3 * 16 * 2);  // trailing spaces do not count
  EXPECT_FLOAT_EQ(el->height(), 2 * 16 * 2);
  EXPECT_FLOAT_EQ(el->lineHeight(), 32);
  // Hello is 5 * 8 * 2 = 80 and the ideographs 3 * 16 * 2 = 96; the widest line sets the element's
  // width.
  EXPECT_EQ(el->lineWidths(), (std::vector<float>{80, 96}));

  auto spaced = text.element("Hello\n中文字", {.scale = 2, .lineSpacing = 20});
  // lineSpacing is in drawn pixels and is not scaled: the step is 20, not 40. It replaces the step
  // between lines but not the height of the last one.
  EXPECT_FLOAT_EQ(spaced->height(), 20 + 32);  // one step down, then one line's glyphs

  // Measuring without building an element must agree with the element's own numbers.
  const TextMetrics plain = text.measure("Hello\n中文字", "", 2);
  EXPECT_FLOAT_EQ(plain.width, 96);
  EXPECT_FLOAT_EQ(plain.height, 64);
  EXPECT_FLOAT_EQ(plain.lineHeight, 32);
  EXPECT_EQ(plain.lineWidths, (std::vector<float>{80, 96}));
}

TEST(Layout, PlainMeasureKeepsTagsAsText) {
  TextRenderer text;
  // measure counts the seven characters of the tag plus "ab", 9 * 8 = 72, while element reads the
  // tag as markup and leaves 2 * 8 = 16.
  EXPECT_FLOAT_EQ(text.measure("[c_red]ab").width, 9 * 8);
  EXPECT_FLOAT_EQ(text.element("[c_red]ab")->width(), 2 * 8);
}

TEST(Layout, EmptyTextIsOneEmptyLine) {
  TextRenderer text;
  auto el = text.element("");
  EXPECT_EQ(el->lineCount(), 1);
  EXPECT_EQ(el->pageCount(), 1);
  EXPECT_FLOAT_EQ(el->width(), 0);
  // The height is that of one line although nothing is drawn, so an empty text still takes up a
  // row.
  EXPECT_FLOAT_EQ(el->height(), 16);
}

// A lineSpacing of 0 means the font's own 16 pixel step, and a pageHeight of 0 puts all lines on
// one page.
struct PageCase {
  const char* name;
  float lineSpacing;
  float pageHeight;
  int lines;
  int expectedPages;
  int linesOnFirstPage;
};
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

class PageTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(PageTest, SplitsLinesIntoPages) {
  const PageCase& c = GetParam();
  std::string s;
  // The newline goes in front of each line but the first, so no empty last line is added to the
  // count.
  for (int i = 0; i < c.lines; ++i) s += (i ? "\nline" : "line") + std::to_string(i);
  TextRenderer text;
  auto el = text.element(s, {.pageHeight = c.pageHeight, .lineSpacing = c.lineSpacing});
  EXPECT_EQ(el->pageCount(), c.expectedPages);
  // No page has been chosen yet, so pageLines gives the first one.
  EXPECT_EQ(static_cast<int>(el->pageLines().size()), c.linesOnFirstPage);
}

// A page counts the last line by its glyph height, not by a full step. In DialogueBox the lines
// start at 0, 48 and 96 and end at 112; a fourth would end at 144 + 16 = 160, past 152. In
// TwoLinesPerPage two lines take 32 of 40 pixels, so five lines split 2, 2, 1. A page lower than a
// line still takes one.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageTest,
    ::testing::Values(
        PageCase{"TwoLinesPerPage", 0, 40, 5, 3, 2},
        PageCase{"ExactFit", 0, 48, 6, 2, 3},
        // A dialogue box: 48 px between lines in a 152 px box holds three lines.
        PageCase{"DialogueBox", 48, 152, 7, 3, 3},
        PageCase{"PageLowerThanALine", 0, 10, 3, 3, 1},
        PageCase{"NoPageHeight", 0, 0, 9, 1, 9}),
    [](const ::testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

TEST(Layout, ShowsAndTurnsPages) {
  TextRenderer text;
  // Two 16 pixel lines fill a page, so the five lines split into pages of 2, 2 and 1.
  auto el = text.element("a\nb\nc\nd\ne", {.pageHeight = 32});
  ASSERT_EQ(el->pageCount(), 3);
  EXPECT_EQ(testing::pageLines(*el), (Lines{"a", "b"}));
  EXPECT_FALSE(el->onLastPage());
  EXPECT_TRUE(el->nextPage());
  EXPECT_EQ(testing::pageLines(*el), (Lines{"c", "d"}));
  el->setPage(7);  // clamped
  EXPECT_EQ(el->page(), 2);
  EXPECT_TRUE(el->onLastPage());
  // On the last page nextPage returns false and stays put, as the unchanged line below shows.
  EXPECT_FALSE(el->nextPage());
  EXPECT_EQ(testing::pageLines(*el), (Lines{"e"}));
  // This is the height of the lines on the shown page, one line here, not the limit of 32 given in
  // the style.
  EXPECT_FLOAT_EQ(el->pageHeight(), 16);
  // Negative numbers are clamped as well, to the first page.
  el->setPage(-3);
  EXPECT_EQ(el->page(), 0);
}

// Where the lines of a text land for each alignment, found from the drawn quads.
struct AlignCase {
  const char* name;
  HAlign h;
  VAlign v;
  float firstLineX, secondLineX, top;  // drawn at (100, 50); lines 16 and 32 wide, 32 high
};
void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.name; }

class AlignTest : public ::testing::TestWithParam<AlignCase> {};

TEST_P(AlignTest, PlacesTextAroundThePoint) {
  const AlignCase& c = GetParam();
  TextRenderer text;
  GlyphRecorder sink;
  // The glyph's left and top are its offsets from the pen position and line top. Subtracting them
  // from a quad gives where the layout put the character, whatever the shape of the A.
  const AtlasGlyph& a = text.atlas().glyph(text.fonts().defaultFont(), U'A');
  text.draw(sink, "AA\nAAAA", {.halign = c.h, .valign = c.v}, 100, 50);
  ASSERT_EQ(sink.quads.size(), 6u);
  EXPECT_FLOAT_EQ(sink.quads[0].x - a.left, c.firstLineX);
  // The first line has two glyphs, so quad 2 is the first of the second line.
  EXPECT_FLOAT_EQ(sink.quads[2].x - a.left, c.secondLineX);
  EXPECT_FLOAT_EQ(sink.quads[0].y - a.top, c.top);
  EXPECT_FLOAT_EQ(sink.quads[2].y - a.top, c.top + 16);
}

// Each line is aligned by its own width, the block by its full height. Centred at (100, 50), the
// lines start at 100 - 16 / 2 = 92 and 100 - 32 / 2 = 84, with the top at 50 - 32 / 2 = 34. Right
// and bottom subtract the whole sizes: 84, 68 and 18.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlignTest,
    ::testing::Values(AlignCase{"LeftTop", HAlign::Left, VAlign::Top, 100, 100, 50},
                      AlignCase{"CentreMiddle", HAlign::Centre, VAlign::Middle, 92, 84, 34},
                      AlignCase{"RightBottom", HAlign::Right, VAlign::Bottom, 84, 68, 18}),
    [](const ::testing::TestParamInfo<AlignCase>& info) { return std::string(info.param.name); });

TEST(Layout, VerticalAlignmentUsesTheShownPage) {
  TextRenderer text;
  GlyphRecorder sink;
  auto el = text.element("A\nA\nA", {.valign = VAlign::Bottom, .pageHeight = 32});
  el->setPage(1);  // one line on the last page: its bottom sits on the point
  text.draw(sink, *el, 0, 100);
  ASSERT_EQ(sink.quads.size(), 1u);
  const AtlasGlyph& a = text.atlas().glyph(text.fonts().defaultFont(), U'A');
  EXPECT_FLOAT_EQ(sink.quads[0].y - a.top, 84);
}

}  // namespace
}  // namespace fw
