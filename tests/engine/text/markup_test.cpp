// Inline tags: colours, effects, nesting and text that only looks like a tag.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/text/markup.hpp"
#include "engine/text/utf8.hpp"

namespace fw {
namespace {

constexpr std::uint32_t W = 0xFFFFFF;       // starting colour
constexpr std::uint32_t R = 255;            // c_red
constexpr std::uint32_t Y = 65535;          // c_yellow
constexpr std::uint32_t O = 0x0080FF;       // #FF8000 as a game colour (red in the low byte)
constexpr std::uint32_t G = 0x336699;       // added name "gold" below
constexpr std::uint8_t N = kEffectNone, Wv = kEffectWave, Rb = kEffectRainbow;

struct MarkupCase {
  const char* name;
  const char* text;
  const char* shown;                   // characters left after the tags
  std::vector<std::uint32_t> colours;  // per shown character
  std::vector<std::uint8_t> effects;   // per shown character (empty: all none)
};
void PrintTo(const MarkupCase& c, std::ostream* os) { *os << c.name; }

class MarkupTest : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(MarkupTest, Parses) {
  const MarkupCase& c = GetParam();
  ColourNames names;
  names.add("gold", G);
  const auto out = parseMarkup(c.text, W, names);
  std::string shown;
  std::vector<std::uint32_t> colours;
  std::vector<std::uint8_t> effects;
  for (const StyledChar& s : out) {
    utf8::append(shown, s.cp);
    colours.push_back(s.colour);
    effects.push_back(s.effects);
  }
  EXPECT_EQ(shown, c.shown);
  EXPECT_EQ(colours, c.colours);
  if (c.effects.empty()) {
    EXPECT_EQ(effects, std::vector<std::uint8_t>(out.size(), N));
  } else {
    EXPECT_EQ(effects, c.effects);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MarkupTest,
    ::testing::Values(
        MarkupCase{"Plain", "ab", "ab", {W, W}, {}},
        MarkupCase{"NamedColour", "a[c_red]b[/c]c", "abc", {W, R, W}, {}},
        MarkupCase{"HexColour", "[#FF8000]a", "a", {O}, {}},
        MarkupCase{"LowercaseHex", "[#ff8000]a", "a", {O}, {}},
        MarkupCase{"AddedName", "[gold]a[/colour]b", "ab", {G, W}, {}},
        MarkupCase{"NestedColoursPop", "[c_red]a[c_yellow]b[/c]c[/c]d", "abcd", {R, Y, R, W}, {}},
        MarkupCase{"SlashResetsAll", "[c_red][wave]a[c_yellow]b[/]c", "abc", {R, Y, W}, {Wv, Wv, N}},
        MarkupCase{"UnbalancedCloseIsHarmless", "[/c][/wave]a", "a", {W}, {}},
        MarkupCase{"Wave", "a[wave]b[/wave]c", "abc", {W, W, W}, {N, Wv, N}},
        MarkupCase{"NestedEffects", "[rainbow][wave]a[/wave]b[/rainbow]c", "abc", {W, W, W},
                   {Wv | Rb, Rb, N}},
        MarkupCase{"WaveInsideColour", "[c_red]a[wave]b[/c]c", "abc", {R, R, W}, {N, Wv, Wv}},
        MarkupCase{"UnknownTagKept", "[foo]a", "[foo]a", {W, W, W, W, W, W}, {}},
        MarkupCase{"UnknownInsideColour", "[c_red][x]", "[x]", {R, R, R}, {}},
        MarkupCase{"BadHexKept", "[#12345]", "[#12345]", std::vector<std::uint32_t>(8, W), {}},
        MarkupCase{"UnclosedBracketKept", "a[c_red", "a[c_red", std::vector<std::uint32_t>(7, W), {}},
        MarkupCase{"BracketBeforeTag", "[[c_red]a", "[a", {W, R}, {}},
        MarkupCase{"EmptyBracketsKept", "[]", "[]", {W, W}, {}},
        MarkupCase{"CjkAroundTags", "你[c_red]好[/c]", "你好", {W, R}, {}}),
    [](const ::testing::TestParamInfo<MarkupCase>& info) { return std::string(info.param.name); });

TEST(Colours, HueCircle) {
  EXPECT_EQ(hueColour(0), 255u);                  // red
  EXPECT_EQ(hueColour(1.0 / 3), 0x00FF00u);       // green
  EXPECT_EQ(hueColour(2.0 / 3), 0xFF0000u);       // blue (high byte)
  EXPECT_EQ(hueColour(1.25), hueColour(0.25));    // wraps
  EXPECT_EQ(hueColour(-0.75), hueColour(0.25));
}

}  // namespace
}  // namespace fw

namespace fw {
namespace {

// What markupProblems reports: each broken tag once, with its place and its text; sound
// tags (closed or left open to the end, as colours often are) report nothing.
TEST(MarkupProblems, NamesEachBrokenTagWhereItStands) {
  struct Case {
    const char* text;
    std::vector<std::pair<std::size_t, std::string>> want;  // position, what + " " + tag
  };
  const Case cases[] = {
      {"plain [c_red]red[/c] and [wave]bobbing[/wave]", {}},
      {"[c_red]left open to the end", {}},
      {"a [c_rde]typo", {{2, "unknown tag [c_rde]"}}},
      {"[/c]nothing open", {{0, "nothing to close [/c]"}}},
      {"ends [wave]bobbing", {{18, "never closed [wave]"}}},
      {"a [broken tag", {{2, "unclosed [ [broken tag"}}},
      {"[/wave][/rainbow]", {{0, "nothing to close [/wave]"}, {7, "nothing to close [/rainbow]"}}},
      {"字[ok", {{1, "unclosed [ [ok"}}},
  };
  ColourNames names;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::pair<std::size_t, std::string>> got;
    for (const MarkupProblem& p : markupProblems(c.text, names)) got.emplace_back(p.at, p.what + " " + p.tag);
    EXPECT_EQ(got, c.want);
  }
}

}  // namespace
}  // namespace fw
