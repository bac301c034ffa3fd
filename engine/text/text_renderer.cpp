/*
 * Turns a string and style into a cached, laid-out element and draws its shown page as textured
 * quads. On a cache miss the tags are parsed, the result is laid out and the element stored;
 * drawing aligns the page, then walks its lines and glyphs until the typist's count runs out. One
 * frame counter drives the wave and rainbow phases, the typist's steps and the age of cache
 * entries, so without tick() all of these stand still.
 */
#include "engine/text/text_renderer.hpp"

#include <climits>
#include <cmath>
#include <functional>

#include "engine/text/markup.hpp"
#include "engine/text/utf8.hpp"

namespace fw {

namespace {

// How often the cache looks for stale elements, frames.
constexpr std::int64_t kEvictionInterval = 60;

void hashMix(std::size_t& seed, std::size_t v) {
  seed ^= v + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2);
}

float alignedX(HAlign align, float x, float width) {
  switch (align) {
    case HAlign::Centre: return x - width / 2;
    case HAlign::Right: return x - width;
    default: return x;
  }
}

float alignedY(VAlign align, float y, float height) {
  switch (align) {
    case VAlign::Middle: return y - height / 2;
    case VAlign::Bottom: return y - height;
    default: return y;
  }
}

LayoutParams layoutParams(const FontLibrary& fonts, const TextStyle& style) {
  LayoutParams p;
  p.font = fonts.find(style.font);
  // Same fallback as in the TextElement constructor: the layout divides by this scale and the
  // element multiplies by it, so the two must agree.
  p.scale = style.scale > 0 ? style.scale : 1.0f;
  p.wrapWidth = style.wrapWidth;
  p.pageHeight = style.pageHeight;
  p.lineSpacing = style.lineSpacing;
  return p;
}

}  // namespace

std::size_t TextRenderer::KeyHash::operator()(const KeyView& k) const {
  std::size_t h = std::hash<std::string_view>{}(k.text);
  const TextStyle& s = k.style;
  hashMix(h, std::hash<std::string>{}(s.font));
  hashMix(h, s.colour);
  // valign is 0 to 2, so the factor 4 keeps the pairs apart: Right with Bottom gives 2 * 4 + 2 =
  // 10.
  hashMix(h, static_cast<std::size_t>(s.halign) * 4 + static_cast<std::size_t>(s.valign));
  for (float f : {s.scale, s.wrapWidth, s.pageHeight, s.lineSpacing}) hashMix(h, std::hash<float>{}(f));
  return h;
}

TextRenderer::TextRenderer() : TextRenderer(Options{}) {}

// Members are built in declaration order: options_ first, since the others read it, then fonts_,
// which is passed to atlas_.
TextRenderer::TextRenderer(Options options)
    : options_(std::move(options)),
      fonts_(options_.defaultFont),
      atlas_(fonts_, options_.atlasPageSize) {}

std::shared_ptr<TextElement> TextRenderer::element(std::string_view text, const TextStyle& style) {
  const LayoutParams params = layoutParams(fonts_, style);
  auto it = cache_.find(KeyView{text, style});
  // A font registered again under the same name makes the old layout stale.
  if (it != cache_.end() && it->second->font() == params.font) {
    it->second->lastUsed_ = frame_;
    return it->second;
  }
  Layout layout = layOut(parseMarkup(text, style.colour, colours_), params, atlas_);
  auto el = std::make_shared<TextElement>(nextElementId_++, std::string(text), style, params.font,
                                          std::move(layout));
  el->lastUsed_ = frame_;
  // The key is already present when only the font changed, and emplace would then keep the old
  // element. Callers holding that old one keep it; the new one has its own id, so a typist starts
  // over.
  if (it != cache_.end()) {
    it->second = el;
  } else {
    cache_.emplace(Key{std::string(text), style}, el);
  }
  return el;
}

void TextRenderer::draw(GlyphSink& sink, TextElement& el, float x, float y, Typist* typist,
                        float alpha) {
  el.lastUsed_ = frame_;
  atlas_.flush(sink);
  // The budget runs across the whole page: with 7 characters revealed and lines of 5 and 4, the
  // second line shows 2.
  int budget = typist ? typist->track(el.id(), el.page(), el.pageGlyphs(), frame_) : INT_MAX;
  // Uses the full page height, not the revealed part, so the text does not shift while it is being
  // typed.
  const float top = alignedY(el.style().valign, y, el.pageHeight());
  const float step = el.layout().lineStep * el.scale();
  const auto lines = el.pageLines();
  for (std::size_t i = 0; i < lines.size() && budget > 0; ++i) {
    drawLine(sink, el, lines[i], x, top + static_cast<float>(i) * step, budget, alpha);
  }
  resetAnimation();
}

void TextRenderer::draw(GlyphSink& sink, std::string_view text, const TextStyle& style, float x,
                        float y, float alpha) {
  draw(sink, *element(text, style), x, y, nullptr, alpha);
}

void TextRenderer::drawLine(GlyphSink& sink, const TextElement& el, const LaidLine& line, float x,
                            float y, int& budget, float alpha) {
  // Lines start on whole pixels so that pixel fonts at whole scales stay crisp.
  const float lx = std::round(alignedX(el.style().halign, x, line.width * el.scale()));
  const float ly = std::round(y);
  // A glyph without an atlas page draws nothing but still uses up budget, because the typist
  // counts it too.
  for (std::size_t k = 0; k < line.count && budget > 0; ++k, --budget) {
    const LaidGlyph& g = el.layout().glyphs[line.first + k];
    if (g.glyph.page < 0) continue;
    sink.drawGlyphQuad(quadFor(g, lx, ly, el.scale(), alpha));
  }
}

GlyphQuad TextRenderer::quadFor(const LaidGlyph& g, float x, float y, float scale, float alpha) const {
  const auto t = static_cast<double>(frame_);
  const AtlasGlyph& a = g.glyph;
  GlyphQuad q;
  q.x = x + (g.x + static_cast<float>(a.left)) * scale;
  q.y = y + static_cast<float>(a.top) * scale;
  if (g.effects & kEffectWave) {
    // With the default frequency of 5, neighbours are 5 / 10 = 0.5 radian apart. The offset is
    // rounded to whole pixels and is not multiplied by the text's scale.
    const double phase = t * animation_.waveSpeed + g.index * animation_.waveFrequency / 10.0;
    q.y -= static_cast<float>(std::round(animation_.waveSize * std::sin(phase)));
  }
  q.width = static_cast<float>(a.width) * scale;
  q.height = static_cast<float>(a.height) * scale;
  const auto page = static_cast<float>(atlas_.pageSize());
  q.u0 = static_cast<float>(a.x) / page;
  q.v0 = static_cast<float>(a.y) / page;
  q.u1 = static_cast<float>(a.x + a.width) / page;
  q.v1 = static_cast<float>(a.y + a.height) / page;
  q.page = a.page;
  // The rainbow replaces the character's own colour. At the default settings the hue makes a full
  // circle over 20 characters or 100 frames.
  q.colour = (g.effects & kEffectRainbow)
                 ? hueColour(t * animation_.rainbowSpeed + g.index * animation_.rainbowFrequency)
                 : g.colour;
  q.alpha = alpha;
  return q;
}

// Bypasses parseMarkup, so brackets are measured as text, and sets no wrap width. Each call lays
// the text out afresh without touching the element cache.
TextMetrics TextRenderer::measure(std::string_view text, std::string_view font, float scale) {
  std::vector<StyledChar> plain;
  for (char32_t cp : utf8::decode(text)) plain.push_back({cp, 0xFFFFFF, kEffectNone});
  TextStyle style;
  style.font = std::string(font);
  style.scale = scale;
  const Layout layout = layOut(plain, layoutParams(fonts_, style), atlas_);
  const float s = scale > 0 ? scale : 1.0f;
  TextMetrics m;
  m.width = layout.width * s;
  m.height = layout.linesHeight(layout.lines.size()) * s;
  m.lineHeight = layout.lineHeight * s;
  for (const LaidLine& l : layout.lines) m.lineWidths.push_back(l.width * s);
  return m;
}

void TextRenderer::tick() {
  ++frame_;
  if (frame_ % kEvictionInterval == 0) evictStale();
}

void TextRenderer::evictStale() {
  for (auto it = cache_.begin(); it != cache_.end();) {
    // The cache's own pointer counts as one.
    const bool heldElsewhere = it->second.use_count() > 1;
    // With the default limit of 600, an element last used at frame 10 is 590 frames old at the
    // check of frame 600 and stays; at frame 660 it is 650 old and goes.
    if (!heldElsewhere && frame_ - it->second->lastUsed_ > options_.evictAfterFrames) {
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace fw
