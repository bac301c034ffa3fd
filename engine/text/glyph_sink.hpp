#pragma once
// Where text goes to be drawn. The text module lays out glyphs and packs them into RGBA
// pages on the CPU; a sink turns page uploads into textures and quads into draws (the
// graphics adapter), or records them (tests, headless checks).
#include <cstdint>
#include <vector>

namespace fw {

// A page of the glyph atlas, handed over whole with the region that changed since the
// page was last handed over. Pixels are RGBA8, rows from the top; glyph pixels are white
// with the coverage in alpha, so a quad's colour tints them.
struct GlyphPageUpload {
  int page = 0;
  int width = 0;
  int height = 0;
  const std::uint8_t* rgba = nullptr;
  int dirtyX = 0, dirtyY = 0, dirtyWidth = 0, dirtyHeight = 0;
  bool created = false;  // first hand-over of this page (or after the atlas was invalidated)
};

// One glyph to draw: a rectangle in target pixels (y down) with texture coordinates in
// the page (0..1) and a tint. Colours are game colour integers: red in the low byte,
// blue in the high byte.
struct GlyphQuad {
  float x = 0, y = 0, width = 0, height = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  int page = 0;
  std::uint32_t colour = 0xFFFFFF;
  float alpha = 1;
};

class GlyphSink {
 public:
  virtual ~GlyphSink() = default;
  virtual void uploadGlyphPage(const GlyphPageUpload& upload) = 0;
  virtual void drawGlyphQuad(const GlyphQuad& quad) = 0;
};

// Keeps what it is given: for tests and for checking a layout without a window.
class GlyphRecorder : public GlyphSink {
 public:
  struct Upload {
    int page, width, height;
    int dirtyX, dirtyY, dirtyWidth, dirtyHeight;
    bool created;
  };
  void uploadGlyphPage(const GlyphPageUpload& u) override {
    uploads.push_back({u.page, u.width, u.height, u.dirtyX, u.dirtyY, u.dirtyWidth, u.dirtyHeight,
                       u.created});
  }
  void drawGlyphQuad(const GlyphQuad& q) override { quads.push_back(q); }
  void clear() {
    uploads.clear();
    quads.clear();
  }

  std::vector<Upload> uploads;
  std::vector<GlyphQuad> quads;
};

}  // namespace fw
