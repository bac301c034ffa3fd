// The typewriter reveal, driven the way the game drives it: one draw and one tick per frame.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/text/text_renderer.hpp"

namespace fw {
namespace {

// Draws the element through the typist for `frames` frames; the shown counts after each.
std::vector<int> run(TextRenderer& text, TextElement& el, Typist& typist, int frames) {
  GlyphRecorder sink;
  std::vector<int> shown;
  for (int i = 0; i < frames; ++i) {
    text.draw(sink, el, 0, 0, &typist);
    // Read after the draw and before the tick, so each entry includes what that frame's draw
    // revealed.
    shown.push_back(typist.shown());
    text.tick();
  }
  return shown;
}

// The length of shown also sets how many frames run, and its last entry must be 4 because the test
// expects completion.
struct RateCase {
  const char* name;
  double rate;
  std::vector<int> shown;  // after each frame, for a text of four characters
};
// GoogleTest finds this by argument lookup, so it must stay in the namespace of RateCase.
void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }

class TypistRate : public ::testing::TestWithParam<RateCase> {};

TEST_P(TypistRate, RevealsAtTheRate) {
  TextRenderer text;
  Typist typist(GetParam().rate);
  auto el = text.element("abcd");
  EXPECT_EQ(run(text, *el, typist, static_cast<int>(GetParam().shown.size())), GetParam().shown);
  EXPECT_TRUE(typist.complete());
  EXPECT_DOUBLE_EQ(typist.progress(), 1.0);
}

// Fractions carry over between frames: at 0.5 the first draw reaches 0.5 and shows 0, the second
// reaches 1 and shows 1. The count stops at the text's length, so rate 3 gives 3 and then 4, not
// 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypistRate,
    ::testing::Values(RateCase{"Half", 0.5, {0, 1, 1, 2, 2, 3, 3, 4, 4}},
                      RateCase{"Two", 2, {2, 4, 4}},
                      RateCase{"Three", 3, {3, 4}},
                      // Ten steps of 0.1 add up to slightly under 1 in binary; still a character.
                      RateCase{"Tenth", 0.1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2,
                                              2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 4}}),
    [](const ::testing::TestParamInfo<RateCase>& info) { return std::string(info.param.name); });

TEST(Typist, DrawsOnlyRevealedCharactersAndCountsSpaces) {
  TextRenderer text;
  Typist typist(2);
  auto el = text.element("ab cd");
  GlyphRecorder sink;
  text.draw(sink, *el, 0, 0, &typist);
  EXPECT_EQ(sink.quads.size(), 2u);  // a, b
  text.tick();
  sink.clear();
  text.draw(sink, *el, 0, 0, &typist);
  EXPECT_EQ(typist.shown(), 4);
  EXPECT_EQ(sink.quads.size(), 3u);  // a, b, (space), c
  // Four of the five characters are out, the space included.
  EXPECT_LT(typist.progress(), 1.0);
  EXPECT_FALSE(typist.complete());
}

TEST(Typist, AdvancesOncePerFrameHoweverOftenDrawn) {
  TextRenderer text;
  Typist typist(1);
  auto el = text.element("abcd");
  GlyphRecorder sink;
  // No tick between the draws, so all three belong to one frame and reveal one character, not
  // three.
  for (int i = 0; i < 3; ++i) text.draw(sink, *el, 0, 0, &typist);
  EXPECT_EQ(typist.shown(), 1);
}

TEST(Typist, SkipShowsThePageAtOnceWithoutBlips) {
  TextRenderer text;
  Typist typist(0.2);
  int blips = 0;
  typist.setOnReveal([&](char32_t) { ++blips; });
  auto el = text.element("a long line");
  // Five frames at 0.2 add up to one character, hence one blip.
  run(text, *el, typist, 5);
  EXPECT_EQ(blips, 1);
  typist.skip();
  // Holds straight after skip(), before another draw.
  EXPECT_TRUE(typist.complete());
  run(text, *el, typist, 3);
  // All 11 characters count, the two spaces among them, yet the blip count stays at 1.
  EXPECT_EQ(typist.shown(), 11);
  EXPECT_EQ(blips, 1);
}

TEST(Typist, CallsBackPerRevealedCharacterInOrder) {
  TextRenderer text;
  Typist typist(2);
  std::u32string heard;
  typist.setOnReveal([&](char32_t c) { heard.push_back(c); });
  auto el = text.element("[c_red]你好[/c], hi");
  const auto shown = run(text, *el, typist, 4);
  // Tags are not heard, but the comma and the space are: six calls in all.
  EXPECT_EQ(heard, U"你好, hi");
  EXPECT_EQ(shown, (std::vector<int>{2, 4, 6, 6}));
  // The fourth frame found nothing left to reveal, so the per-frame count went back to 0.
  EXPECT_EQ(typist.revealedLastFrame(), 0);
}

TEST(Typist, RestartsOnNewTextOrPage) {
  TextRenderer text;
  Typist typist(1);
  auto paged = text.element("ab\ncd", {.pageHeight = 16});
  // Height 16 must leave one line per page, or nextPage() below would have nowhere to go.
  ASSERT_EQ(paged->pageCount(), 2);
  run(text, *paged, typist, 5);
  EXPECT_TRUE(typist.complete());

  // The element stays the same here, so the page change alone has to restart the count.
  paged->nextPage();
  EXPECT_EQ(run(text, *paged, typist, 1), (std::vector<int>{1}));

  auto other = text.element("xyz");
  EXPECT_EQ(run(text, *other, typist, 1), (std::vector<int>{1}));
  EXPECT_EQ(typist.total(), 3);
}

TEST(Typist, WrapPointsAndLineBreaksTakeNoTime) {
  TextRenderer text;
  Typist typist(100);
  auto el = text.element("ab cd\nef", {.wrapWidth = 16});  // lines "ab", "cd", "ef"
  run(text, *el, typist, 1);
  // The string has 8 characters; the space at the wrap and the newline drop out, leaving 6.
  EXPECT_EQ(typist.total(), 6);
}

TEST(Typist, EmptyTextIsComplete) {
  TextRenderer text;
  Typist typist(0.5);
  auto el = text.element("");
  run(text, *el, typist, 1);
  EXPECT_TRUE(typist.complete());
  // With a total of 0, progress must still be 1 rather than the result of 0 / 0.
  EXPECT_DOUBLE_EQ(typist.progress(), 1.0);
}

}  // namespace
}  // namespace fw
