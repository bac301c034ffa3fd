#include "engine/gfx/render_types.hpp"

#include <cmath>
#include <numbers>

#include "engine/core/log.hpp"
#include "engine/gfx/gl.hpp"

namespace fw::gfx {

bool checkGl(const char* where) {
  bool any = false;
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
    log::debugf("gl error 0x{:04x} at {}", static_cast<unsigned>(e), where);
    any = true;
  }
  return any;
}

BlendState blendFor(BlendMode mode) {
  BlendState b;  // bm_normal: colour by source alpha, alpha accumulated as "over"
  switch (mode) {
    case bm_normal: break;
    case bm_add:
      b.srcRgb = GL_SRC_ALPHA;
      b.dstRgb = GL_ONE;
      b.srcAlpha = GL_SRC_ALPHA;
      b.dstAlpha = GL_ONE;
      break;
    case bm_max:
      b.srcRgb = GL_SRC_ALPHA;
      b.dstRgb = GL_ONE_MINUS_SRC_COLOR;
      b.srcAlpha = GL_SRC_ALPHA;
      b.dstAlpha = GL_ONE_MINUS_SRC_COLOR;
      break;
    case bm_subtract:
      // dst - src * alpha; the target's alpha is left as it was.
      b.equationRgb = GL_FUNC_REVERSE_SUBTRACT;
      b.srcRgb = GL_SRC_ALPHA;
      b.dstRgb = GL_ONE;
      b.srcAlpha = GL_ZERO;
      b.dstAlpha = GL_ONE;
      break;
    case bm_multiply:
      // src * dst where the source is opaque, dst where it is transparent (transparent
      // texels are stored as zero, so they add nothing).
      b.srcRgb = GL_DST_COLOR;
      b.dstRgb = GL_ONE_MINUS_SRC_ALPHA;
      b.srcAlpha = GL_ZERO;
      b.dstAlpha = GL_ONE;
      break;
  }
  return b;
}

namespace {
GLenum factorEnum(int f) {
  switch (f) {
    case bm_zero: return GL_ZERO;
    case bm_one: return GL_ONE;
    case bm_src_colour: return GL_SRC_COLOR;
    case bm_inv_src_colour: return GL_ONE_MINUS_SRC_COLOR;
    case bm_src_alpha: return GL_SRC_ALPHA;
    case bm_inv_src_alpha: return GL_ONE_MINUS_SRC_ALPHA;
    case bm_dest_alpha: return GL_DST_ALPHA;
    case bm_inv_dest_alpha: return GL_ONE_MINUS_DST_ALPHA;
    case bm_dest_colour: return GL_DST_COLOR;
    case bm_inv_dest_colour: return GL_ONE_MINUS_DST_COLOR;
    case bm_src_alpha_sat: return GL_SRC_ALPHA_SATURATE;
    default:
      log::debugf("unknown blend factor {}; one used", f);
      return GL_ONE;
  }
}
}  // namespace

BlendState blendForFactors(BlendFactor src, BlendFactor dst, int srcAlpha, int dstAlpha) {
  BlendState b;
  b.srcRgb = factorEnum(src);
  b.dstRgb = factorEnum(dst);
  b.srcAlpha = srcAlpha < 0 ? b.srcRgb : factorEnum(srcAlpha);
  b.dstAlpha = dstAlpha < 0 ? b.dstRgb : factorEnum(dstAlpha);
  return b;
}

Mat4 orthoProjection(double x, double y, double w, double h, double angle, bool yUp) {
  if (w == 0) w = 1;
  if (h == 0) h = 1;
  // world -> view: translate the view centre to 0, rotate by -angle (a camera turned by
  // `angle` shows the world turned the other way), then scale to -1..1.
  const double cx = x + w / 2, cy = y + h / 2;
  const double r = -angle * std::numbers::pi / 180.0;
  // Angles count counter-clockwise on screen, and screen y points down.
  const double cs = std::cos(r), sn = -std::sin(r);
  const double sx = 2.0 / w, sy = (yUp ? -2.0 : 2.0) / h;
  // ndc = S * R * (p - c)
  const double m00 = sx * cs, m01 = -sx * sn;
  const double m10 = sy * sn, m11 = sy * cs;
  const double tx = -(m00 * cx + m01 * cy), ty = -(m10 * cx + m11 * cy);
  Mat4 m{};
  m[0] = static_cast<float>(m00);
  m[1] = static_cast<float>(m10);
  m[4] = static_cast<float>(m01);
  m[5] = static_cast<float>(m11);
  m[10] = 1.0f;
  m[12] = static_cast<float>(tx);
  m[13] = static_cast<float>(ty);
  m[15] = 1.0f;
  return m;
}

}  // namespace fw::gfx
