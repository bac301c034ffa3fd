/*
 * Draws shapes, text and recolourings into a canvas's image, and keeps the table of painters by
 * name. Every drawing call ends in px(), which ignores pixels off the image, so most loops need no
 * clipping of their own. Pixels are replaced, not blended, so drawing with a transparent colour
 * erases. outline() and replace() work on what is already there, so they belong after the shapes
 * they act on. registerPainter() fills the table that findPainter() reads.
 */
#include "engine/sprites/painter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace fw {

void Canvas::hline(int x0, int x1, int y, Rgba c) {
  if (x0 > x1) std::swap(x0, x1);
  for (int x = x0; x <= x1; ++x) px(x, y, c);
}

void Canvas::vline(int x, int y0, int y1, Rgba c) {
  if (y0 > y1) std::swap(y0, y1);
  for (int y = y0; y <= y1; ++y) px(x, y, c);
}

void Canvas::line(int x0, int y0, int x1, int y1, Rgba c) {
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  // dy is negative, so err weighs x steps against y steps. From (0, 0) to (3, 1) it starts at 3 -
  // 1 = 2, and the pixels are (0, 0), (1, 0), (2, 1), (3, 1).
  int err = dx + dy;
  for (;;) {
    px(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void Canvas::fillRect(int x, int y, int w, int h, Rgba c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) px(i, j, c);
}

void Canvas::rect(int x, int y, int w, int h, Rgba c) {
  // Without this a width of 0 would reach hline as x..x-1, which swaps its ends and draws.
  if (w <= 0 || h <= 0) return;
  hline(x, x + w - 1, y, c);
  hline(x, x + w - 1, y + h - 1, c);
  vline(x, y, y + h - 1, c);
  vline(x + w - 1, y, y + h - 1, c);
}

void Canvas::fillRoundRect(int x, int y, int w, int h, int r, Rgba c) {
  for (int j = 0; j < h; ++j) {
    // Stair inset: rows nearer a horizontal edge than r lose (r - distance) pixels each side.
    const int d = std::min(j, h - 1 - j);
    // With r = 2 on a box 8 wide, the rows cover 2..5, 1..6, then 0..7.
    const int inset = d < r ? r - d : 0;
    hline(x + inset, x + w - 1 - inset, y + j, c);
  }
}

void Canvas::fillEllipse(double cx, double cy, double rx, double ry, Rgba c) {
  if (rx <= 0 || ry <= 0) return;
  const int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
  const int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // Pixels are tested at their centres, so columns 0..15 are centred on cx = 8.
      const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
      if (u * u + v * v <= 1.0) px(x, y, c);
    }
}

void Canvas::fillTriangle(double x0, double y0, double x1, double y1, double x2, double y2, Rgba c) {
  const int minX = static_cast<int>(std::floor(std::min({x0, x1, x2})));
  const int maxX = static_cast<int>(std::ceil(std::max({x0, x1, x2})));
  const int minY = static_cast<int>(std::floor(std::min({y0, y1, y2})));
  const int maxY = static_cast<int>(std::ceil(std::max({y0, y1, y2})));
  auto edge = [](double ax, double ay, double bx, double by, double px_, double py_) {
    return (bx - ax) * (py_ - ay) - (by - ay) * (px_ - ax);
  };
  const double area = edge(x0, y0, x1, y1, x2, y2);
  if (area == 0) return;
  for (int y = minY; y <= maxY; ++y)
    for (int x = minX; x <= maxX; ++x) {
      const double px_ = x + 0.5, py_ = y + 0.5;
      // Dividing by the signed area makes all three weights positive inside the triangle,
      // whichever way round its corners are given.
      const double w0 = edge(x1, y1, x2, y2, px_, py_) / area;
      const double w1 = edge(x2, y2, x0, y0, px_, py_) / area;
      const double w2 = edge(x0, y0, x1, y1, px_, py_) / area;
      if (w0 >= 0 && w1 >= 0 && w2 >= 0) px(x, y, c);
    }
}

void Canvas::outline(Rgba c, bool diagonals) {
  // Neighbours are read from a copy; otherwise each new outline pixel would count as solid and the
  // rim would spread.
  const Image before = img_;
  for (int y = 0; y < height(); ++y)
    for (int x = 0; x < width(); ++x) {
      if (before.at(x, y).a != 0) continue;
      bool touch = false;
      for (int dy = -1; dy <= 1 && !touch; ++dy)
        for (int dx = -1; dx <= 1 && !touch; ++dx) {
          if (dx == 0 && dy == 0) continue;
          if (!diagonals && dx != 0 && dy != 0) continue;
          touch = before.at(x + dx, y + dy).a != 0;
        }
      if (touch) px(x, y, c);
    }
}

void Canvas::replace(Rgba from, Rgba to, int x, int y, int w, int h) {
  // Clipped first, because the default box is 2^20 pixels a side.
  const int x1 = std::min(width(), x + w), y1 = std::min(height(), y + h);
  for (int j = std::max(0, y); j < y1; ++j)
    for (int i = std::max(0, x); i < x1; ++i)
      if (get(i, j) == from) px(i, j, to);
}

void Canvas::stamp(const Image& src, int x, int y) {
  for (int j = 0; j < src.height(); ++j)
    for (int i = 0; i < src.width(); ++i)
      if (src.at(i, j).a != 0) px(x + i, y + j, src.at(i, j));
}

int Canvas::text(int x, int y, std::string_view s, Rgba c, pixel_font::Size size) {
  const int gw = pixel_font::glyphWidth(size), gh = pixel_font::glyphHeight(size);
  int cx = x;
  for (char ch : s) {
    if (const char* const* rows = pixel_font::glyph(size, ch))
      for (int j = 0; j < gh; ++j)
        for (int i = 0; i < gw; ++i)
          if (rows[j][i] == '#') px(cx + i, y + j, c);
    cx += gw + 1;
  }
  // Each character advances by its width plus 1, with or without a glyph; the last gap is taken
  // off. Three characters 5 wide give 3 * 6 - 1 = 17.
  return s.empty() ? 0 : cx - x - 1;
}

namespace {
// Created on first use, so registration does not depend on the order of static initialisers.
std::map<std::string, Painter, std::less<>>& painters() {
  static std::map<std::string, Painter, std::less<>> p;
  return p;
}
}  // namespace

void registerPainter(std::string name, Painter painter) { painters()[std::move(name)] = std::move(painter); }

// The pointer stays valid while other painters are added, since map nodes do not move.
const Painter* findPainter(std::string_view name) {
  auto it = painters().find(name);
  return it == painters().end() ? nullptr : &it->second;
}

}  // namespace fw
