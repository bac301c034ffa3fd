#pragma once
// Text on screen: the glyph sink of the text module, drawn through the renderer's batch.
// Each glyph page becomes one texture (made on the page's first upload, then updated in
// the changed region only); each glyph quad is a textured quad in the current target's
// coordinates, tinted by its colour and alpha. Glyph quads batch with sprites drawn on
// either side of them whenever they share a texture, and otherwise cost one texture switch.
#include <cstdint>
#include <vector>

#include "engine/gfx/renderer.hpp"
#include "engine/text/glyph_sink.hpp"

namespace fw::gfx {

class TextGlyphSink : public GlyphSink {
 public:
  explicit TextGlyphSink(Renderer& renderer) : renderer_(renderer) {}
  ~TextGlyphSink() override;
  TextGlyphSink(const TextGlyphSink&) = delete;
  TextGlyphSink& operator=(const TextGlyphSink&) = delete;

  void uploadGlyphPage(const GlyphPageUpload& upload) override;
  void drawGlyphQuad(const GlyphQuad& quad) override;

  // Texture of a glyph page (-1 before its first upload).
  int pageTexture(int page) const;

 private:
  Renderer& renderer_;
  std::vector<int> textures_;    // by page
  std::vector<std::uint8_t> staging_;  // the changed region, rows packed
};

}  // namespace fw::gfx
