#pragma once
// One font face at one pixel size, rendering single glyphs to coverage bitmaps.
//
// Pixel fonts are rendered 1-bit (coverage 0 or 255), so text drawn at whole scales stays
// as crisp as the sprites around it. A font whose file cannot be opened still works: it
// draws every character as a hollow box of the right width, so a missing file shows as
// boxes on screen instead of stopping the game.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fw {

// A rendered glyph. Pixel units; y grows downward from the top of the line.
struct RasterGlyph {
  int width = 0;    // bitmap size
  int height = 0;
  int left = 0;     // pen position to the bitmap's left edge
  int top = 0;      // top of the line to the bitmap's top edge
  int advance = 0;  // pen advance to the next character
  std::vector<std::uint8_t> alpha;  // width * height coverage, rows from the top
};

struct FontMetrics {
  int pixelSize = 16;
  int ascender = 14;    // line top to baseline
  int lineHeight = 16;  // ascender + descender
};

class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Opens a font file. Returns null when the file is missing or not a font.
  // `smooth` keeps anti-aliased edges (for fonts that are not pixel fonts).
  static std::unique_ptr<Font> open(const std::string& path, int pixelSize, bool smooth = false);

  // The stand-in used when no font file could be opened: hollow boxes, 16 px grid cells.
  static std::unique_ptr<Font> boxes(int pixelSize);

  bool fromFile() const { return face_ != nullptr; }
  const std::string& path() const { return path_; }
  const FontMetrics& metrics() const { return metrics_; }

  // Whether the face has a real glyph for the character (the box font has all).
  bool hasGlyph(char32_t cp) const;

  // Renders the character; a character the face lacks renders as the face's own
  // missing-glyph symbol.
  RasterGlyph render(char32_t cp) const;

 private:
  struct Face;
  Font() = default;
  RasterGlyph renderBox(char32_t cp) const;

  std::unique_ptr<Face> face_;
  std::string path_;
  FontMetrics metrics_;
  bool smooth_ = false;
};

}  // namespace fw
