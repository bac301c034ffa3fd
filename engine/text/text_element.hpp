#pragma once
// A laid-out rich text: what the renderer returns for a string and a style, the same
// object on every frame the string and style stay the same, so the page shown and a
// typewriter's progress persist between frames.
//
// Sizes are in drawn pixels (the style's scale applied). Alignment places the text
// relative to the point it is drawn at: left/centre/right put each line's start, middle
// or end there; top/middle/bottom put the shown page's top, middle or bottom there.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/text/layout.hpp"

namespace fw {

enum class HAlign : std::uint8_t { Left, Centre, Right };
enum class VAlign : std::uint8_t { Top, Middle, Bottom };

struct TextStyle {
  std::string font;                 // a registered font name; "" for the default font
  std::uint32_t colour = 0xFFFFFF;  // starting colour (game colour integer)
  HAlign halign = HAlign::Left;
  VAlign valign = VAlign::Top;
  float scale = 1;
  float wrapWidth = 0;    // drawn pixels; 0 or less: no wrapping
  float pageHeight = 0;   // drawn pixels; 0 or less: one page
  float lineSpacing = 0;  // drawn pixels from line top to line top; 0 or less: the font's

  bool operator==(const TextStyle&) const = default;
};

class TextElement {
 public:
  TextElement(std::uint64_t id, std::string text, TextStyle style, FontId font, Layout layout);

  // Unique per element made, so a typewriter can tell a new text from the old one.
  std::uint64_t id() const { return id_; }
  const std::string& text() const { return text_; }
  const TextStyle& style() const { return style_; }
  const Layout& layout() const { return layout_; }
  float scale() const { return scale_; }
  FontId font() const { return font_; }  // the font the layout was made with

  // Whole text, all pages.
  float width() const { return layout_.width * scale_; }
  float height() const { return layout_.linesHeight(layout_.lines.size()) * scale_; }
  float lineHeight() const { return layout_.lineHeight * scale_; }
  int lineCount() const { return static_cast<int>(layout_.lines.size()); }
  std::vector<float> lineWidths() const;

  // Pages (a text without a page height has one).
  int pageCount() const { return static_cast<int>(layout_.pages.size()); }
  int page() const { return page_; }
  void setPage(int page);  // clamped to the pages there are
  bool nextPage();         // false (and no change) on the last page
  bool onLastPage() const { return page_ + 1 >= pageCount(); }
  float pageHeight() const;                  // the shown page's lines
  std::span<const LaidGlyph> pageGlyphs() const;  // characters of the shown page, in order
  std::span<const LaidLine> pageLines() const;

 private:
  friend class TextRenderer;  // stamps the frame of last use, for the cache

  std::uint64_t id_;
  std::string text_;
  TextStyle style_;
  FontId font_;
  Layout layout_;
  float scale_;
  int page_ = 0;
  std::int64_t lastUsed_ = 0;
};

}  // namespace fw
