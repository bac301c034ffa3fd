/*
 * Keeps one renderer texture per glyph page and turns glyph quads into tinted textured quads. A
 * page has to be uploaded before its glyphs are drawn; until then pageTexture gives -1 for it. The
 * renderer is borrowed and must outlive the sink, whose destructor frees the textures through it.
 */
#include "engine/gfx/text_glyph_sink.hpp"

#include <algorithm>

namespace fw::gfx {

TextGlyphSink::~TextGlyphSink() {
  for (int id : textures_) renderer_.freeTexture(id);
}

int TextGlyphSink::pageTexture(int page) const {
  if (page < 0 || page >= static_cast<int>(textures_.size())) return -1;
  return textures_[static_cast<std::size_t>(page)];
}

void TextGlyphSink::uploadGlyphPage(const GlyphPageUpload& u) {
  if (u.page < 0 || !u.rgba) return;
  // Pages may arrive out of order: if page 2 comes first, slots 0 and 1 hold -1.
  if (u.page >= static_cast<int>(textures_.size())) textures_.resize(static_cast<std::size_t>(u.page) + 1, -1);
  int& id = textures_[static_cast<std::size_t>(u.page)];
  if (u.created || !renderer_.textureExists(id)) {
    renderer_.freeTexture(id);
    id = renderer_.createTexture(u.width, u.height, u.rgba);
    return;
  }
  if (u.dirtyWidth <= 0 || u.dirtyHeight <= 0) return;
  // The texture update takes the region's rows packed together.
  const std::size_t row = static_cast<std::size_t>(u.dirtyWidth) * 4;
  staging_.resize(row * static_cast<std::size_t>(u.dirtyHeight));
  for (int y = 0; y < u.dirtyHeight; ++y) {
    // `rgba` is the whole page, so rows step by its full width: at width 256, corner (8, 2) starts
    // at byte (2 * 256 + 8) * 4 = 2080.
    const std::uint8_t* from =
        u.rgba + (static_cast<std::size_t>(u.dirtyY + y) * u.width + u.dirtyX) * 4;
    std::copy(from, from + row, staging_.begin() + static_cast<std::ptrdiff_t>(row * y));
  }
  renderer_.updateTexture(id, u.dirtyX, u.dirtyY, u.dirtyWidth, u.dirtyHeight, staging_.data());
}

void TextGlyphSink::drawGlyphQuad(const GlyphQuad& q) {
  const TextureRef tex = renderer_.textureRef(pageTexture(q.page));
  if (!tex.valid()) return;
  // Corners in the renderer's order: top-left, top-right, bottom-left, bottom-right.
  const float xy[8] = {q.x, q.y, q.x + q.width, q.y, q.x, q.y + q.height, q.x + q.width, q.y + q.height};
  renderer_.quad(tex, xy, q.u0, q.v0, q.u1, q.v1, packColour(static_cast<Colour>(q.colour), q.alpha));
}

}  // namespace fw::gfx
