// Textures made at run time (glyph pages and the like) and their batched drawing.
#include "engine/gfx/draw.hpp"
#include "engine/gfx/renderer.hpp"

namespace fw {

using gfx::Affine;
using gfx::Renderer;

namespace {

Renderer* R() { return Renderer::current(); }

// The texel rectangle (sx, sy, sw, sh) of `t` as its own image.
TextureRef texelPart(const TextureRef& t, double sx, double sy, double sw, double sh) {
  // These are the sizes of the whole texture, not of the ref's part, because u and v are fractions
  // of the whole. R() is used unchecked, so callers test it first.
  const int tw = R()->textureWidth(t.texture), th = R()->textureHeight(t.texture);
  TextureRef p = t;
  // Prevents a division by zero; callers catch the default ref with valid().
  if (tw <= 0 || th <= 0) return {};
  // Texel coordinates count within the ref's own part (the whole texture for texture_get).
  p.u0 = static_cast<float>(t.u0 + sx / tw);
  p.v0 = static_cast<float>(t.v0 + sy / th);
  // In a texture 256 wide, a ref with u0 = 0.5, sx = 32 and sw = 32 spans 0.625 to 0.75. Nothing
  // is clipped here, so the caller keeps the rectangle inside the ref's part.
  p.u1 = static_cast<float>(t.u0 + (sx + sw) / tw);
  p.v1 = static_cast<float>(t.v0 + (sy + sh) / th);
  // Rounds to the nearest whole size, 7.6 to 8, which works because callers reject sizes of 0 or
  // less.
  p.width = static_cast<int>(sw + 0.5);
  p.height = static_cast<int>(sh + 0.5);
  return p;
}

}  // namespace

int texture_create(int w, int h, const std::uint8_t* rgba) { return R() ? R()->createTexture(w, h, rgba) : -1; }
bool texture_update(int texture, int x, int y, int w, int h, const std::uint8_t* rgba) {
  return R() && R()->updateTexture(texture, x, y, w, h, rgba);
}
void texture_free(int texture) {
  if (R()) R()->freeTexture(texture);
}
bool texture_exists(int texture) { return R() && R()->textureExists(texture); }
TextureRef texture_get(int texture) { return R() ? R()->textureRef(texture) : TextureRef{}; }

void draw_texture_part(const TextureRef& texture, double sx, double sy, double sw, double sh, double x, double y,
                       double w, double h, Colour colour, double alpha) {
  // The size test also protects w / sw and h / sh below.
  if (!R() || sw <= 0 || sh <= 0) return;
  const TextureRef part = texelPart(texture, sx, sy, sw, sh);
  if (!part.valid()) return;
  const std::uint32_t p = gfx::packColour(colour, alpha);
  const std::uint32_t cs[4] = {p, p, p, p};
  R()->texturedQuad(part, sw, sh, Affine::placement(x, y, 0, 0, w / sw, h / sh, 0), cs);
}

// Takes scales instead of a target size, and rotates about the part's top-left corner because the
// placement origin is (0, 0).
void draw_texture_part_ext(const TextureRef& texture, double sx, double sy, double sw, double sh, double x, double y,
                           double xscale, double yscale, double angle, Colour colour, double alpha) {
  if (!R() || sw <= 0 || sh <= 0) return;
  const TextureRef part = texelPart(texture, sx, sy, sw, sh);
  if (!part.valid()) return;
  const std::uint32_t p = gfx::packColour(colour, alpha);
  const std::uint32_t cs[4] = {p, p, p, p};
  R()->texturedQuad(part, sw, sh, Affine::placement(x, y, 0, 0, xscale, yscale, angle), cs);
}

}  // namespace fw
