// Sprite facts and sprite drawing: whole frames, parts, stretched (with nine-slice) and tiled.
#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/gfx/renderer.hpp"

namespace fw {

using gfx::Affine;
using gfx::Renderer;

namespace {

Renderer* R() { return Renderer::current(); }

// The renderer's sprite set when there is a renderer, else the game's.
const SpriteSet& set() { return R() ? R()->sprites() : sprites(); }
const SpriteInfo* info(int sprite) { return set().get(sprite); }

const SpriteInfo* drawable(int sprite) {
  const SpriteInfo* i = R() ? R()->sprites().get(sprite) : nullptr;
  return i;
}

// The box of the frame drawn from one of the sprite's per-frame lists (nullptr when it has
// none): its trims (the visible part, for trimmed quads) or its opaques (the fully opaque
// part, for the draws before it to leave out).
const PixelBox* frameBox(const std::vector<PixelBox>& boxes, const SpriteInfo& s, double frame) {
  const int f = s.frameIndex(frame);
  return f < static_cast<int>(boxes.size()) ? &boxes[static_cast<std::size_t>(f)] : nullptr;
}

void fillColours(std::uint32_t out[4], Colour c, double alpha) {
  const std::uint32_t p = gfx::packColour(c, alpha);
  out[0] = out[1] = out[2] = out[3] = p;
}

// The texel part (l, t, w, h) of a frame's region.
TextureRef subRef(const TextureRef& t, double l, double top, double w, double h) {
  TextureRef s = t;
  const double du = (t.u1 - t.u0) / t.width, dv = (t.v1 - t.v0) / t.height;
  s.u0 = static_cast<float>(t.u0 + l * du);
  s.v0 = static_cast<float>(t.v0 + top * dv);
  s.u1 = static_cast<float>(t.u0 + (l + w) * du);
  s.v1 = static_cast<float>(t.v0 + (top + h) * dv);
  s.width = static_cast<int>(std::ceil(w));
  s.height = static_cast<int>(std::ceil(h));
  return s;
}

void quadXY(float xy[8], double x0, double y0, double x1, double y1) {
  const double v[8] = {x0, y0, x1, y0, x0, y1, x1, y1};
  for (int i = 0; i < 8; ++i) xy[i] = static_cast<float>(v[i]);
}

// Nine-slice: corners at their own size (shrunk evenly when the box is smaller than two
// borders), edges stretched along their length, the middle stretched both ways.
void drawNineSlice(const SpriteInfo& s, const TextureRef& tex, double x, double y, double w, double h,
                   std::uint32_t rgba) {
  const NineSlice& n = *s.nineSlice;
  double l = n.left, r = n.right, t = n.top, b = n.bottom;
  if (w < l + r && l + r > 0) {
    const double k = std::max(0.0, w) / (l + r);
    l *= k;
    r *= k;
  }
  if (h < t + b && t + b > 0) {
    const double k = std::max(0.0, h) / (t + b);
    t *= k;
    b *= k;
  }
  const double W = s.width, H = s.height;
  const double sx[4] = {0, double(n.left), W - n.right, W}, sy[4] = {0, double(n.top), H - n.bottom, H};
  const double dx[4] = {x, x + l, x + w - r, x + w}, dy[4] = {y, y + t, y + h - b, y + h};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (dx[i + 1] <= dx[i] || dy[j + 1] <= dy[j] || sx[i + 1] <= sx[i] || sy[j + 1] <= sy[j]) continue;
      float xy[8];
      quadXY(xy, dx[i], dy[j], dx[i + 1], dy[j + 1]);
      R()->quad(tex, xy, float(sx[i] / W), float(sy[j] / H), float(sx[i + 1] / W), float(sy[j + 1] / H), rgba);
    }
}

}  // namespace

// ---- facts ----

int sprite_find(std::string_view name) { return set().find(name); }
bool sprite_exists(int sprite) { return info(sprite) != nullptr; }
int sprite_get_width(int sprite) { return info(sprite) ? info(sprite)->width : 0; }
int sprite_get_height(int sprite) { return info(sprite) ? info(sprite)->height : 0; }
int sprite_get_number(int sprite) { return info(sprite) ? info(sprite)->frameCount() : 0; }
double sprite_get_xoffset(int sprite) { return info(sprite) ? info(sprite)->xorigin : 0; }
double sprite_get_yoffset(int sprite) { return info(sprite) ? info(sprite)->yorigin : 0; }
int sprite_get_bbox_left(int sprite) { return info(sprite) ? info(sprite)->bbox.left : 0; }
int sprite_get_bbox_top(int sprite) { return info(sprite) ? info(sprite)->bbox.top : 0; }
int sprite_get_bbox_right(int sprite) { return info(sprite) ? info(sprite)->bbox.right : 0; }
int sprite_get_bbox_bottom(int sprite) { return info(sprite) ? info(sprite)->bbox.bottom : 0; }
double sprite_get_speed(int sprite) { return info(sprite) ? info(sprite)->fps : 0; }

TextureRef sprite_get_texture(int sprite, double frame) {
  const SpriteInfo* s = drawable(sprite);
  if (!s) return {};
  return R()->spriteFrame(sprite, s->frameIndex(frame));
}

// ---- drawing ----

void draw_sprite(int sprite, double frame, double x, double y) {
  draw_sprite_ext(sprite, frame, x, y, 1, 1, 0, c_white, draw_get_alpha());
}

void draw_sprite_ext(int sprite, double frame, double x, double y, double xscale, double yscale, double angle,
                     Colour colour, double alpha) {
  const SpriteInfo* s = drawable(sprite);
  if (!s) return;
  const TextureRef tex = R()->spriteFrame(sprite, s->frameIndex(frame));
  std::uint32_t c[4];
  fillColours(c, colour, alpha);
  R()->texturedQuad(tex, s->width, s->height, Affine::placement(x, y, s->xorigin, s->yorigin, xscale, yscale, angle),
                    c, frameBox(s->trims, *s, frame), frameBox(s->opaques, *s, frame));
}

void draw_sprite_part(int sprite, double frame, double left, double top, double width, double height, double x,
                      double y) {
  draw_sprite_part_ext(sprite, frame, left, top, width, height, x, y, 1, 1, c_white, draw_get_alpha());
}

void draw_sprite_part_ext(int sprite, double frame, double left, double top, double width, double height, double x,
                          double y, double xscale, double yscale, Colour colour, double alpha) {
  const SpriteInfo* s = drawable(sprite);
  if (!s) return;
  // Clip the part to the frame; a part starting left of or above the frame moves the
  // drawing by what was cut, so the visible pixels stay where they would have been.
  const double l = std::max(0.0, left), t = std::max(0.0, top);
  const double r = std::min<double>(s->width, left + width), b = std::min<double>(s->height, top + height);
  if (r <= l || b <= t) return;
  x += (l - left) * xscale;
  y += (t - top) * yscale;
  const double k = std::max(1, s->texelScale);  // the part in the frame's texels
  const TextureRef part = subRef(R()->spriteFrame(sprite, s->frameIndex(frame)), l / k, t / k, (r - l) / k, (b - t) / k);
  std::uint32_t c[4];
  fillColours(c, colour, alpha);
  R()->texturedQuad(part, r - l, b - t, Affine::placement(x, y, 0, 0, xscale, yscale, 0), c);
}

void draw_sprite_stretched(int sprite, double frame, double x, double y, double w, double h) {
  draw_sprite_stretched_ext(sprite, frame, x, y, w, h, c_white, draw_get_alpha());
}

void draw_sprite_stretched_ext(int sprite, double frame, double x, double y, double w, double h, Colour colour,
                               double alpha) {
  const SpriteInfo* s = drawable(sprite);
  if (!s || s->width <= 0 || s->height <= 0) return;
  const TextureRef tex = R()->spriteFrame(sprite, s->frameIndex(frame));
  if (s->nineSlice) {
    drawNineSlice(*s, tex, x, y, w, h, gfx::packColour(colour, alpha));
    return;
  }
  std::uint32_t c[4];
  fillColours(c, colour, alpha);
  R()->texturedQuad(tex, s->width, s->height, Affine::placement(x, y, 0, 0, w / s->width, h / s->height, 0), c,
                    frameBox(s->trims, *s, frame), frameBox(s->opaques, *s, frame));
}

void draw_sprite_tiled(int sprite, double frame, double x, double y) {
  draw_sprite_tiled_ext(sprite, frame, x, y, 1, 1, c_white, draw_get_alpha());
}

void draw_sprite_tiled_ext(int sprite, double frame, double x, double y, double xscale, double yscale, Colour colour,
                           double alpha) {
  const SpriteInfo* s = drawable(sprite);
  if (!s || xscale == 0 || yscale == 0) return;
  const double tw = std::abs(s->width * xscale), th = std::abs(s->height * yscale);
  if (tw <= 0 || th <= 0) return;
  // The area to cover: the view, grown to hold it when the view is turned.
  gfx::Rect v = R()->view();
  const double cx = v.x + v.w / 2, cy = v.y + v.h / 2, half = std::hypot(v.w, v.h) / 2;
  const double vx0 = std::min(v.x, cx - half), vy0 = std::min(v.y, cy - half);
  const double vx1 = std::max(v.x + v.w, cx + half), vy1 = std::max(v.y + v.h, cy + half);
  // Top-left corner of the copy placed at (x, y), as draw_sprite places it.
  const double ax = x - s->xorigin * xscale - (xscale < 0 ? tw : 0);
  const double ay = y - s->yorigin * yscale - (yscale < 0 ? th : 0);
  const double i0 = std::floor((vx0 - ax) / tw), i1 = std::ceil((vx1 - ax) / tw);
  const double j0 = std::floor((vy0 - ay) / th), j1 = std::ceil((vy1 - ay) / th);
  if ((i1 - i0) * (j1 - j0) > 100000) {
    log::debugf("sprite {} tiled into more than 100000 copies; not drawn", s->name);
    return;
  }
  const TextureRef tex = R()->spriteFrame(sprite, s->frameIndex(frame));
  std::uint32_t c[4];
  fillColours(c, colour, alpha);
  for (double j = j0; j < j1; ++j)
    for (double i = i0; i < i1; ++i) {
      const double px = ax + i * tw + (xscale < 0 ? tw : 0), py = ay + j * th + (yscale < 0 ? th : 0);
      R()->texturedQuad(tex, s->width, s->height, Affine::placement(px, py, 0, 0, xscale, yscale, 0), c,
                        frameBox(s->trims, *s, frame), frameBox(s->opaques, *s, frame));
    }
}

}  // namespace fw
