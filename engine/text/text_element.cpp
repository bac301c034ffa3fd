/*
 * Answers size and page questions from a finished layout: sizes are multiplied by the scale, while
 * the line and glyph spans stay in font pixels.
 */
#include "engine/text/text_element.hpp"

#include <algorithm>

namespace fw {

// The scale is read from style_ because the parameter has been moved from by then; this needs
// style_ declared before scale_.
TextElement::TextElement(std::uint64_t id, std::string text, TextStyle style, FontId font,
                         Layout layout)
    : id_(id),
      text_(std::move(text)),
      style_(std::move(style)),
      font_(font),
      layout_(std::move(layout)),
      scale_(style_.scale > 0 ? style_.scale : 1.0f) {}

std::vector<float> TextElement::lineWidths() const {
  std::vector<float> widths;
  widths.reserve(layout_.lines.size());
  for (const LaidLine& l : layout_.lines) widths.push_back(l.width * scale_);
  return widths;
}

// Needs a layout with at least one page, or the clamp's upper bound would fall below its lower
// one.
void TextElement::setPage(int page) { page_ = std::clamp(page, 0, pageCount() - 1); }

bool TextElement::nextPage() {
  if (onLastPage()) return false;
  ++page_;
  return true;
}

float TextElement::pageHeight() const {
  return layout_.linesHeight(layout_.pages[static_cast<std::size_t>(page_)].lineCount) * scale_;
}

std::span<const LaidLine> TextElement::pageLines() const {
  const LaidPage& p = layout_.pages[static_cast<std::size_t>(page_)];
  return std::span<const LaidLine>(layout_.lines).subspan(p.firstLine, p.lineCount);
}

// Takes one slice from the first line's start to the last line's end, so the page must hold at
// least one line.
std::span<const LaidGlyph> TextElement::pageGlyphs() const {
  const auto lines = pageLines();
  const std::size_t first = lines.front().first;
  const std::size_t end = lines.back().first + lines.back().count;
  return std::span<const LaidGlyph>(layout_.glyphs).subspan(first, end - first);
}

}  // namespace fw
