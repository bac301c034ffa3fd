// The element cache, the animated tags and what reaches the sink.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/text/text_renderer.hpp"

namespace fw {
namespace {

// Draws short strings through a TextRenderer into a GlyphRecorder and checks the quads and page
// uploads that arrive there. Drawing and tick() are separate: a draw emits quads and uses up the
// animation settings, while tick() moves the frame on, which ages cached elements and drives the
// wave and the rainbow. Tests that look at change over time therefore pair the two in a loop. The
// recorder keeps adding to its list, so it is cleared wherever quads are indexed again.
TEST(ElementCache, SameStringAndStyleGiveTheSameElement) {
  TextRenderer text;
  const TextStyle style{.font = "", .colour = 0, .scale = 2.4f, .wrapWidth = 1744};
  auto first = text.element("Hello there", style);
  first->setPage(0);
  for (int frame = 0; frame < 2000; ++frame) {
    EXPECT_EQ(text.element("Hello there", style), first);
    text.tick();
  }
  EXPECT_NE(text.element("Hello there!", style), first);
  // This style and the next differ from the base in one field each, colour then wrap width, so
  // each field must count in the lookup by itself.
  EXPECT_NE(text.element("Hello there", {.colour = 255, .scale = 2.4f, .wrapWidth = 1744}), first);
  EXPECT_NE(text.element("Hello there", {.colour = 0, .scale = 2.4f, .wrapWidth = 100}), first);
}

TEST(ElementCache, DropsElementsNobodyUsesAndKeepsHeldOnes) {
  TextRenderer text({.evictAfterFrames = 100});
  // The handle is a temporary that dies with this statement, so only the id survives. Ids are
  // compared later because a new element could reuse a freed address.
  const std::uint64_t droppedId = text.element("dropped")->id();
  auto held = text.element("held");
  auto drawn = text.element("drawn");
  const std::uint64_t drawnId = drawn->id();
  // With the handle gone, only the draws by string below keep this element in use.
  drawn.reset();
  GlyphRecorder sink;
  // 300 frames is three times the eviction limit of 100.
  for (int frame = 0; frame < 300; ++frame) {
    text.draw(sink, "drawn", {}, 0, 0);
    text.tick();
  }
  // Counted before the lookups below, since asking for "dropped" again creates a third element.
  EXPECT_EQ(text.cachedElements(), 2u);
  EXPECT_EQ(text.element("held"), held);
  EXPECT_EQ(text.element("drawn")->id(), drawnId);
  EXPECT_NE(text.element("dropped")->id(), droppedId);
}

TEST(Animation, SettingsLastOneDraw) {
  TextRenderer text;
  GlyphRecorder sink;
  text.animation().waveSize = 7;
  text.animation().waveFrequency = 50;
  text.animation().waveSpeed = 0.1f;
  text.animation().rainbowSpeed = 0.5f;
  text.draw(sink, "[wave]hi", {}, 0, 0);
  EXPECT_EQ(text.animation(), TextAnimation{});
}

// Largest distance of the glyphs of "[wave]AAAAAAAA[/wave]A" from their resting row over a
// run of frames, with the wave size set before each draw (or left at the default).
struct WaveSpread {
  float waved = 0;
  float plain = 0;
};
WaveSpread measureWave(TextRenderer& text, std::optional<float> size) {
  GlyphRecorder sink;
  // The draws are at y 0, so the glyph's top offset is itself the resting row.
  const float rest = text.atlas().glyph(text.fonts().defaultFont(), U'A').top;
  WaveSpread spread;
  for (int frame = 0; frame < 200; ++frame) {
    // Set again every frame because one draw uses the setting up.
    if (size) text.animation().waveSize = *size;
    sink.clear();
    text.draw(sink, "[wave]AAAAAAAA[/wave]A", {}, 0, 0);
    for (std::size_t i = 0; i < sink.quads.size(); ++i) {
      // Tags produce no quads, so indices 0 to 7 are the waved letters and index 8 is the plain
      // one.
      float& d = i < 8 ? spread.waved : spread.plain;
      d = std::max(d, std::abs(sink.quads[i].y - rest));
    }
    text.tick();
  }
  return spread;
}

TEST(Animation, WaveMovesOnlyTaggedCharactersBySize) {
  TextRenderer text;
  const WaveSpread big = measureWave(text, 6.0f);
  // The comparison allows only four float steps, so among 8 letters times 200 frames at least one
  // must land on the crest.
  EXPECT_FLOAT_EQ(big.waved, 6);
  EXPECT_FLOAT_EQ(big.plain, 0);
  const WaveSpread none = measureWave(text, 0.0f);
  EXPECT_FLOAT_EQ(none.waved, 0);
  // Not set again: the size of the earlier draws is gone, the default applies.
  const WaveSpread fallback = measureWave(text, std::nullopt);
  EXPECT_FLOAT_EQ(fallback.waved, TextAnimation{}.waveSize);
}

TEST(Animation, RainbowRecoloursTaggedCharactersOverTime) {
  TextRenderer text;
  GlyphRecorder sink;
  text.draw(sink, "[rainbow]AA[/rainbow]A", {.colour = 0}, 0, 0);
  ASSERT_EQ(sink.quads.size(), 3u);
  EXPECT_NE(sink.quads[0].colour, sink.quads[1].colour);
  EXPECT_EQ(sink.quads[2].colour, 0u);
  const std::uint32_t before = sink.quads[0].colour;
  for (int i = 0; i < 30; ++i) text.tick();
  // Without this, index 0 would still be the first draw's glyph and the comparison below would
  // fail.
  sink.clear();
  text.draw(sink, "[rainbow]AA[/rainbow]A", {.colour = 0}, 0, 0);
  EXPECT_NE(sink.quads[0].colour, before);
}

TEST(Drawing, QuadsCarryColourAlphaAndAtlasCoordinates) {
  TextRenderer text;
  GlyphRecorder sink;
  text.draw(sink, "[c_red]中[/c]A", {.colour = 0xFFFFFF, .scale = 2}, 10, 20, 0.5f);
  ASSERT_EQ(sink.quads.size(), 2u);
  const AtlasGlyph& g = text.atlas().glyph(text.fonts().defaultFont(), U'中');
  const GlyphQuad& q = sink.quads[0];
  EXPECT_EQ(q.colour, 255u);
  EXPECT_EQ(sink.quads[1].colour, 0xFFFFFFu);
  EXPECT_FLOAT_EQ(q.alpha, 0.5f);
  // Scale applies to the glyph's offset but not to the pen position: 10 + 2 * left.
  EXPECT_FLOAT_EQ(q.x, 10 + 2.0f * g.left);
  EXPECT_FLOAT_EQ(q.width, 2.0f * g.width);
  EXPECT_FLOAT_EQ(q.height, 2.0f * g.height);
  const float page = static_cast<float>(text.atlas().pageSize());
  // Texture coordinates are fractions of the page, so multiplying by its size gives texels back.
  // They ignore the scale: the quad is twice as tall while its texel height stays g.height.
  EXPECT_FLOAT_EQ(q.u0 * page, static_cast<float>(g.x));
  EXPECT_FLOAT_EQ((q.v1 - q.v0) * page, static_cast<float>(g.height));
  // The page the quads sample was handed over before them.
  ASSERT_FALSE(sink.uploads.empty());
  EXPECT_EQ(sink.uploads[0].page, q.page);
}

TEST(Drawing, LinesStartOnWholePixels) {
  TextRenderer text;
  GlyphRecorder sink;
  text.draw(sink, "AAA", {.halign = HAlign::Centre, .valign = VAlign::Middle}, 100.3f, 50.6f);
  for (const GlyphQuad& q : sink.quads) {
    EXPECT_FLOAT_EQ(q.x, std::round(q.x));
    EXPECT_FLOAT_EQ(q.y, std::round(q.y));
  }
}

}  // namespace
}  // namespace fw
