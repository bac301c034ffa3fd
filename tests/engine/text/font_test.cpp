// Fonts by name, the fallbacks, and crisp pixel glyphs.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/text/text_renderer.hpp"

namespace fw {
namespace {

// Both files are needed, as the tests compare or loop over both faces. Callers assert on this, so
// a machine without the fonts fails the test and does not skip it.
bool hasUnifont() {
  return std::filesystem::exists(FontLibrary::kUnifontPath) &&
         std::filesystem::exists(FontLibrary::kUnifontJapanesePath);
}

// Every pixel of the glyph's rectangle in its atlas page, as alpha values.
std::vector<std::uint8_t> atlasPixels(GlyphAtlas& atlas, FontId font, char32_t cp) {
  // Ask for the glyph before reading pages(), since this call may be what renders it and opens its
  // page. A glyph without a page gives an empty result, which callers can tell apart from a dark
  // one.
  const AtlasGlyph& g = atlas.glyph(font, cp);
  std::vector<std::uint8_t> px;
  if (g.page < 0) return px;
  const GlyphPage& page = atlas.pages()[static_cast<std::size_t>(g.page)];
  for (int y = g.y; y < g.y + g.height; ++y)
    for (int x = g.x; x < g.x + g.width; ++x) px.push_back(page.alphaAt(x, y));
  return px;
}

// The parameter is the pixel size the faces are loaded at.
class PixelFont : public ::testing::TestWithParam<int> {};

TEST_P(PixelFont, GlyphsHaveNoPartialAlpha) {
  ASSERT_TRUE(hasUnifont()) << "fonts-unifont is not installed";
  FontLibrary fonts;
  fonts.add("font_zh", {FontLibrary::kUnifontPath, GetParam()});
  fonts.add("font_ja", {FontLibrary::kUnifontJapanesePath, GetParam()});
  GlyphAtlas atlas(fonts, 256);
  for (const char* name : {"font_zh", "font_ja"}) {
    for (char32_t cp : {U'A', U'g', U'@', U'中', U'語', U'あ', U'カ', U'。', U'！'}) {
      const auto px = atlasPixels(atlas, fonts.find(name), cp);
      // Without this check a glyph that was never packed would pass, because the loop over its
      // pixels would not run.
      ASSERT_FALSE(px.empty()) << name << " U+" << std::hex << static_cast<unsigned>(cp);
      int lit = 0;
      for (std::uint8_t a : px) {
        // Only fully clear or fully solid pixels are accepted; one value between would mean a
        // smoothed edge.
        EXPECT_TRUE(a == 0 || a == 255) << name << " U+" << std::hex << static_cast<unsigned>(cp);
        lit += a == 255;
      }
      EXPECT_GT(lit, 0);
    }
  }
  // Pixel-font cells: Latin half width, CJK full width, one cell high.
  const int px = GetParam();
  // At size 16 the Latin advance is 8 and the kana advance 16; at size 32 they are 16 and 32.
  EXPECT_EQ(atlas.glyph(fonts.find("font_zh"), U'A').advance, px / 2);
  EXPECT_EQ(atlas.glyph(fonts.find("font_ja"), U'あ').advance, px);
  EXPECT_EQ(fonts.font(fonts.find("font_zh")).metrics().lineHeight, px);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PixelFont, ::testing::Values(16, 32));

TEST(Fonts, MissingFileIsADebugLineAndTheDefaultFaceAtThatSize) {
  log::LogCapture log;
  FontLibrary fonts;
  // add returns false, yet the name stays usable: the lookup below finds a font at the requested
  // size of 32.
  EXPECT_FALSE(fonts.add("font_title", {"/nonexistent/title.ttf", 32}));
  EXPECT_TRUE(log.contains("font_title"));
  const Font& f = fonts.font(fonts.find("font_title"));
  EXPECT_EQ(f.metrics().pixelSize, 32);
  TextRenderer text;
  text.fonts().add("font_title", {"/nonexistent/title.ttf", 32});
  // Two Latin characters at half of 32 each give 32. The default size would give only 16.
  EXPECT_FLOAT_EQ(text.element("AB", {.font = "font_title"})->width(), 32);
}

TEST(Fonts, NoFontFileAtAllStillDrawsBoxes) {
  log::LogCapture log;
  TextRenderer text({.defaultFont = {"/nonexistent/default.otf", 16}});
  EXPECT_TRUE(log.contains("default.otf"));
  GlyphRecorder sink;
  auto el = text.element("A 中", {.wrapWidth = 400});
  // The boxes keep the cell widths of real glyphs: 8 for A, 8 for the space and 16 for the
  // ideograph.
  EXPECT_FLOAT_EQ(el->width(), 8 + 8 + 16);
  text.draw(sink, *el, 0, 0);
  EXPECT_EQ(sink.quads.size(), 2u);  // two boxes; the space draws nothing
}

TEST(Fonts, UnknownNameIsReportedOnceAndUsesTheDefault) {
  log::LogCapture log;
  TextRenderer text;
  auto el = text.element("AB", {.font = "font_nothing"});
  // A different text, so the element made for "AB" cannot answer it. The unknown name is met a
  // second time and still logged once.
  text.element("ABC", {.font = "font_nothing"});
  EXPECT_EQ(log.count("font_nothing"), 1);
  EXPECT_FLOAT_EQ(el->width(), 16);
}

TEST(Fonts, ReplacingANameLeavesNoStaleGlyphs) {
  TextRenderer text;
  text.fonts().add("font_ui", {FontLibrary::kUnifontPath, 16});
  EXPECT_FLOAT_EQ(text.measure("AB", "font_ui").width, 16);
  auto before = text.element("AB", {.font = "font_ui"});
  // The same name now means a face twice as large. Anything kept from before would still measure 2
  // * 8 = 16 where 2 * 16 = 32 is due.
  text.fonts().add("font_ui", {FontLibrary::kUnifontPath, 32});
  EXPECT_FLOAT_EQ(text.measure("AB", "font_ui").width, 32);
  auto after = text.element("AB", {.font = "font_ui"});
  EXPECT_NE(after, before);
  EXPECT_FLOAT_EQ(after->width(), 32);
  // With the font unchanged, the same request gives back the same element, so replacing a font
  // drops old entries without turning reuse off.
  EXPECT_EQ(text.element("AB", {.font = "font_ui"}), after);
}

TEST(Fonts, JapaneseFaceDiffersFromTheChineseOne) {
  // If a file were missing, its name would fall back to the default face and the comparison would
  // no longer be between these two fonts.
  ASSERT_TRUE(hasUnifont());
  FontLibrary fonts;
  fonts.add("font_zh", {FontLibrary::kUnifontPath, 16});
  fonts.add("font_ja", {FontLibrary::kUnifontJapanesePath, 16});
  GlyphAtlas atlas(fonts);
  // The same ideograph is drawn in each language's own form (here 直, which the two
  // traditions write differently).
  EXPECT_NE(atlasPixels(atlas, fonts.find("font_zh"), U'直'),
            atlasPixels(atlas, fonts.find("font_ja"), U'直'));
}

}  // namespace
}  // namespace fw
