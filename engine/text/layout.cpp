#include "engine/text/layout.hpp"

#include <algorithm>
#include <cmath>

#include "engine/text/char_class.hpp"

namespace fw {

namespace {

constexpr float kEpsilon = 1e-4f;

bool canBreakBetween(char32_t before, char32_t after) {
  if (!chars::isCjk(before) && !chars::isCjk(after)) return false;
  return !chars::noBreakBefore(after) && !chars::noBreakAfter(before);
}

// Fills lines greedily, one paragraph (text between "\n") at a time.
class LineBuilder {
 public:
  LineBuilder(Layout& out, GlyphAtlas& atlas, FontId font, float maxWidth)
      : out_(out), atlas_(atlas), font_(font), maxWidth_(maxWidth) {}

  void add(const StyledChar& c) {
    LaidGlyph g;
    g.cp = c.cp == U'\t' ? U' ' : c.cp;
    g.colour = c.colour;
    g.effects = c.effects;
    g.glyph = atlas_.glyph(font_, g.cp);
    const bool space = chars::isBreakSpace(g.cp);
    if (!space) {
      if (!line_.empty() && canBreakBetween(line_.back().cp, g.cp)) breakAt_ = line_.size();
      if (maxWidth_ > 0 && penX_ + g.glyph.advance > maxWidth_ + kEpsilon && hasContent(line_.size())) {
        wrap();
      }
    }
    g.x = penX_;
    penX_ += static_cast<float>(g.glyph.advance);
    line_.push_back(g);
    if (space) breakAt_ = line_.size();
  }

  // Ends the current line (at "\n" or the end of the text).
  void endParagraph() {
    emit(line_.size());
    line_.clear();
    penX_ = 0;
    breakAt_ = 0;
  }

 private:
  bool hasContent(std::size_t end) const {
    return std::any_of(line_.begin(), line_.begin() + static_cast<std::ptrdiff_t>(end),
                       [](const LaidGlyph& g) { return !chars::isBreakSpace(g.cp); });
  }

  // The next glyph does not fit: close the line at the last break opportunity, or cut
  // the word here when the line has none.
  void wrap() {
    std::size_t at = line_.size();
    if (breakAt_ > 0 && breakAt_ < line_.size() && hasContent(breakAt_)) at = breakAt_;
    std::vector<LaidGlyph> carried(line_.begin() + static_cast<std::ptrdiff_t>(at), line_.end());
    // Spaces at the wrap point are dropped, not carried or drawn.
    std::size_t kept = at;
    while (kept > 0 && chars::isBreakSpace(line_[kept - 1].cp)) --kept;
    emit(kept);
    line_ = std::move(carried);
    penX_ = 0;
    for (LaidGlyph& g : line_) {
      g.x = penX_;
      penX_ += static_cast<float>(g.glyph.advance);
    }
    breakAt_ = 0;
  }

  // Appends line_[0, count) as a line of the layout.
  void emit(std::size_t count) {
    LaidLine line;
    line.first = out_.glyphs.size();
    line.count = count;
    float width = 0;
    for (std::size_t i = 0; i < count; ++i) {
      LaidGlyph g = line_[i];
      g.index = static_cast<int>(out_.glyphs.size());
      if (!chars::isBreakSpace(g.cp)) width = g.x + static_cast<float>(g.glyph.advance);
      out_.glyphs.push_back(g);
    }
    line.width = width;
    out_.width = std::max(out_.width, width);
    out_.lines.push_back(line);
  }

  Layout& out_;
  GlyphAtlas& atlas_;
  FontId font_;
  float maxWidth_;
  std::vector<LaidGlyph> line_;
  float penX_ = 0;
  std::size_t breakAt_ = 0;  // where the next line would start if wrapped now; 0 = nowhere
};

void paginate(Layout& layout, float pageHeight) {
  std::size_t perPage = layout.lines.size();
  if (pageHeight > 0) {
    const float room = pageHeight - layout.lineHeight;
    perPage = room < -kEpsilon ? 1 : static_cast<std::size_t>(std::floor(room / layout.lineStep + kEpsilon)) + 1;
  }
  perPage = std::max<std::size_t>(1, perPage);
  for (std::size_t first = 0; first < layout.lines.size(); first += perPage) {
    layout.pages.push_back({first, std::min(perPage, layout.lines.size() - first)});
  }
}

}  // namespace

Layout layOut(const std::vector<StyledChar>& text, const LayoutParams& params, GlyphAtlas& atlas) {
  const float scale = params.scale > 0 ? params.scale : 1.0f;
  Layout layout;
  layout.lineHeight = static_cast<float>(atlas.fonts().font(params.font).metrics().lineHeight);
  layout.lineStep = params.lineSpacing > 0 ? params.lineSpacing / scale : layout.lineHeight;

  LineBuilder lines(layout, atlas, params.font, params.wrapWidth > 0 ? params.wrapWidth / scale : 0);
  for (const StyledChar& c : text) {
    if (c.cp == U'\r') continue;
    if (c.cp == U'\n') {
      lines.endParagraph();
      continue;
    }
    lines.add(c);
  }
  lines.endParagraph();
  paginate(layout, params.pageHeight / scale);
  return layout;
}

}  // namespace fw
