#pragma once
// The glyph cache: each (font, character) is rendered once, on first use, and packed
// into RGBA pages of a fixed size; a full page starts the next. Pages live on the CPU and
// reach the GPU through a GlyphSink, which gets every page that changed since the last
// flush (all of them again after invalidate(), when a graphics context was lost).
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/text/font_library.hpp"
#include "engine/text/glyph_sink.hpp"

namespace fw {

// A cached glyph. page -1: nothing to draw (a space, or a glyph larger than a page).
struct AtlasGlyph {
  int page = -1;
  int x = 0, y = 0;          // position in the page, pixels
  int width = 0, height = 0;
  int left = 0, top = 0;     // offset from the pen at the line's top, font pixels
  int advance = 0;
};

struct GlyphPage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  // Region changed since the last flush; empty when the page is clean.
  int dirtyX0 = 0, dirtyY0 = 0, dirtyX1 = 0, dirtyY1 = 0;
  bool uploaded = false;

  bool dirty() const { return dirtyX1 > dirtyX0 && dirtyY1 > dirtyY0; }
  std::uint8_t alphaAt(int x, int y) const {
    return rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3];
  }
};

class GlyphAtlas {
 public:
  // 512 x 512 holds some 900 glyphs of 16 px (a screen of CJK text) in 1 MB; a text that
  // needs more starts a second page rather than every run paying for a page four times
  // the size (4 MB on the CPU and as much again on the GPU).
  static constexpr int kDefaultPageSize = 512;

  explicit GlyphAtlas(const FontLibrary& fonts, int pageSize = kDefaultPageSize);

  // The glyph of `cp` in font `font`, rendered and packed on first use.
  const AtlasGlyph& glyph(FontId font, char32_t cp);

  // Hands every changed page to the sink and marks them clean.
  void flush(GlyphSink& sink);
  // Every page counts as new again (after the textures were lost).
  void invalidate();

  const std::vector<GlyphPage>& pages() const { return pages_; }
  const FontLibrary& fonts() const { return fonts_; }
  int pageSize() const { return pageSize_; }
  std::size_t glyphCount() const { return glyphs_.size(); }

 private:
  struct Shelf {
    int page, y, height, nextX;
  };
  // Space for a w x h bitmap: page and top-left; allocates shelves and pages as needed.
  bool allocate(int w, int h, int& page, int& x, int& y);
  void blit(const RasterGlyph& g, int page, int x, int y);

  const FontLibrary& fonts_;
  int pageSize_;
  std::vector<GlyphPage> pages_;
  std::vector<Shelf> shelves_;
  std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
};

}  // namespace fw
