/*
 * Opens font files through FreeType and turns single characters into 8-bit coverage bitmaps placed
 * relative to the top of the line. A font without a face takes the box path for its metrics, glyph
 * test and rendering, and a font with a face falls back to the same boxes when a glyph fails to
 * load. Faces share one reference-counted library, which is released with the last of them.
 */
#include "engine/text/font.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/text/char_class.hpp"

namespace fw {

namespace {

// One FreeType library for the process, alive while any face uses it.
std::shared_ptr<FT_LibraryRec_> freeTypeLibrary() {
  // The weak pointer does not keep the library alive by itself. Once the last face is gone, lock()
  // yields null and the next call initialises FreeType again.
  static std::weak_ptr<FT_LibraryRec_> shared;
  if (auto lib = shared.lock()) return lib;
  FT_Library raw = nullptr;
  if (FT_Init_FreeType(&raw) != 0) return nullptr;
  std::shared_ptr<FT_LibraryRec_> lib(raw, [](FT_Library l) { FT_Done_FreeType(l); });
  shared = lib;
  return lib;
}

// Converts 26.6 fixed point (64 units to a pixel) to whole pixels, rounding up: 64 gives 1, 65
// gives 2.
int ceil26_6(FT_Pos v) { return static_cast<int>((v + 63) >> 6); }

}  // namespace

struct Font::Face {
  std::shared_ptr<FT_LibraryRec_> library;  // declared first: outlives the face
  FT_Face face = nullptr;
  ~Face() {
    if (face) FT_Done_Face(face);
  }
};

// Defaulted here because destroying the unique_ptr needs the complete Face type, which the header
// only declares.
Font::~Font() = default;

std::unique_ptr<Font> Font::open(const std::string& path, int pixelSize, bool smooth) {
  pixelSize = std::max(1, pixelSize);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
  auto face = std::make_unique<Face>();
  face->library = freeTypeLibrary();
  if (!face->library) return nullptr;
  if (FT_New_Face(face->library.get(), path.c_str(), 0, &face->face) != 0) {
    // Makes sure the destructor does not release a handle from a failed open.
    face->face = nullptr;
    return nullptr;
  }
  if (FT_Set_Pixel_Sizes(face->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return nullptr;

  std::unique_ptr<Font> font(new Font());
  font->face_ = std::move(face);
  font->path_ = path;
  font->smooth_ = smooth;
  const FT_Size_Metrics& m = font->face_->face->size->metrics;
  font->metrics_.pixelSize = pixelSize;
  font->metrics_.ascender = ceil26_6(m.ascender);
  // FreeType's descender is negative below the baseline, so it is negated before rounding up. An
  // ascender of 896 and a descender of -128 give 14 + 2 = 16.
  font->metrics_.lineHeight = std::max(1, font->metrics_.ascender + ceil26_6(-m.descender));
  return font;
}

std::unique_ptr<Font> Font::boxes(int pixelSize) {
  std::unique_ptr<Font> font(new Font());
  // With at least 2 pixels, the half-cell advance in renderBox() never drops to 0.
  pixelSize = std::max(2, pixelSize);
  font->metrics_.pixelSize = pixelSize;
  // Puts the baseline an eighth of the cell above the bottom: a 16 px cell gets an ascender of 14.
  font->metrics_.ascender = pixelSize - pixelSize / 8;
  font->metrics_.lineHeight = pixelSize;
  return font;
}

bool Font::hasGlyph(char32_t cp) const {
  if (!face_) return true;
  return FT_Get_Char_Index(face_->face, cp) != 0;
}

RasterGlyph Font::render(char32_t cp) const {
  if (!face_) return renderBox(cp);
  FT_Face face = face_->face;
  const FT_Int32 flags = smooth_ ? (FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL)
                                 : (FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME);
  RasterGlyph out;
  if (FT_Load_Glyph(face, FT_Get_Char_Index(face, cp), flags) != 0) {
    log::debugf("font {}: glyph U+{:04X} failed to render", path_, static_cast<unsigned>(cp));
    return renderBox(cp);
  }
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  out.width = static_cast<int>(bm.width);
  out.height = static_cast<int>(bm.rows);
  out.left = slot->bitmap_left;
  // bitmap_top counts up from the baseline, while top counts down from the line's top. With an
  // ascender of 14, a bitmap_top of 11 gives 3.
  out.top = metrics_.ascender - slot->bitmap_top;
  // Subtracting 32 before the round-up makes exact halves go down: 480 (7.5 px) gives 7, 496 (7.75
  // px) gives 8.
  out.advance = ceil26_6(slot->advance.x - 32);  // rounded to the nearest pixel
  out.alpha.assign(static_cast<std::size_t>(out.width) * out.height, 0);
  for (int y = 0; y < out.height; ++y) {
    // Rows are stepped by pitch, in bytes, because it can differ from the pixel width through bit
    // packing or padding.
    const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
    for (int x = 0; x < out.width; ++x) {
      std::uint8_t a = 0;
      if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
        // Mono rows hold eight pixels per byte, leftmost in the top bit: x = 10 reads byte 1 with
        // mask 0x20.
        a = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
      } else {
        a = row[x];
      }
      out.alpha[static_cast<std::size_t>(y) * out.width + x] = a;
    }
  }
  // Blank glyphs (spaces) come back as an empty pixel: nothing to pack or draw.
  if (std::all_of(out.alpha.begin(), out.alpha.end(), [](std::uint8_t a) { return a == 0; })) {
    out.width = out.height = 0;
    out.alpha.clear();
  }
  return out;
}

RasterGlyph Font::renderBox(char32_t cp) const {
  const int cell = metrics_.pixelSize;
  RasterGlyph g;
  g.advance = chars::isWide(cp) ? cell : cell / 2;
  // Blanks keep their advance but have no bitmap, so the pen still moves.
  if (cp == U' ' || cp == U'\t' || cp == 0x3000 || cp == U'\n') return g;
  // A hollow box one pixel inside the cell, so neighbouring boxes stay apart.
  g.left = 1;
  g.top = 1;
  // At 16 px a narrow character advances 8 and gets a box 6 wide, leaving columns 0 and 7 empty.
  g.width = std::max(1, g.advance - 2);
  g.height = std::max(1, metrics_.lineHeight - 2);
  g.alpha.assign(static_cast<std::size_t>(g.width) * g.height, 0);
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width; ++x) {
      const bool edge = x == 0 || y == 0 || x == g.width - 1 || y == g.height - 1;
      if (edge) g.alpha[static_cast<std::size_t>(y) * g.width + x] = 255;
    }
  }
  return g;
}

}  // namespace fw
