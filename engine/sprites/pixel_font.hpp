#pragma once
// Two tiny bitmap fonts for legends painted into sprites (key caps, pad buttons): 5x7 for
// a single big letter or digit, 3x5 for short words ("ESC", "TAB", "LB"). Capitals, digits
// and a few signs; anything else is skipped as a blank of one glyph's width.
#include <string_view>

namespace fw::pixel_font {

enum class Size { Small3x5, Big5x7 };

int glyphWidth(Size s);
int glyphHeight(Size s);
// Rows of the glyph ('#' set, '.' clear), or nullptr when the font lacks the character.
const char* const* glyph(Size s, char c);
// Width in pixels of a text with one blank column between glyphs.
int textWidth(Size s, std::string_view text);

}  // namespace fw::pixel_font
