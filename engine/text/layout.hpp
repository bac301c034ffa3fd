#pragma once
// Line breaking and pages for rich text.
//
// Units: everything in a Layout is in font pixels (before the element's scale); the box
// given in LayoutParams is in drawn pixels and is divided by the scale here.
//
// Rules kept:
// - "\n" always ends a line; "\r" is ignored.
// - Latin text wraps at spaces; the spaces at a wrap point are dropped, and trailing
//   spaces never count toward a line's width.
// - CJK text wraps between any two characters, but never before closing punctuation
//   (。，、！？」 ...) nor after an opening bracket.
// - A word wider than the box is cut where it overflows; each line holds at least one
//   character, so a box narrower than a glyph still makes progress.
// - A page holds as many whole lines as fit its height, and always at least one.
#include <cstdint>
#include <vector>

#include "engine/text/glyph_atlas.hpp"
#include "engine/text/markup.hpp"

namespace fw {

struct LayoutParams {
  FontId font = 0;
  float scale = 1;
  float wrapWidth = 0;    // drawn pixels; 0 or less: lines only end at "\n"
  float pageHeight = 0;   // drawn pixels; 0 or less: a single page
  float lineSpacing = 0;  // drawn pixels between line tops; 0 or less: the font's line height
};

struct LaidGlyph {
  char32_t cp = 0;
  std::uint32_t colour = 0xFFFFFF;
  std::uint8_t effects = kEffectNone;
  float x = 0;       // from the start of its line
  int index = 0;     // position among all laid glyphs of the text (animation phase)
  AtlasGlyph glyph;
};

struct LaidLine {
  std::size_t first = 0;  // into Layout::glyphs
  std::size_t count = 0;
  float width = 0;        // without trailing spaces
};

struct LaidPage {
  std::size_t firstLine = 0;
  std::size_t lineCount = 0;
};

struct Layout {
  std::vector<LaidGlyph> glyphs;
  std::vector<LaidLine> lines;  // at least one
  std::vector<LaidPage> pages;  // at least one
  float lineHeight = 0;         // height of one line of glyphs
  float lineStep = 0;           // line top to next line top
  float width = 0;              // widest line

  float linesHeight(std::size_t lineCount) const {
    return lineCount == 0 ? 0 : static_cast<float>(lineCount - 1) * lineStep + lineHeight;
  }
};

Layout layOut(const std::vector<StyledChar>& text, const LayoutParams& params, GlyphAtlas& atlas);

}  // namespace fw
