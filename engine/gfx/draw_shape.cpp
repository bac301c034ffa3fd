// Shapes in the draw colour and alpha. Each is triangles over the atlas's white block, so
// shapes batch together with sprites.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/gfx/draw.hpp"
#include "engine/gfx/renderer.hpp"

namespace fw {

using gfx::Renderer;
using gfx::Vertex;

namespace {

// Null when no renderer is current. The helpers below dereference it unchecked, so each public
// function tests it before calling them.
Renderer* R() { return Renderer::current(); }

struct Pt {
  double x, y;
};

std::uint32_t drawRgba() { return gfx::packColour(R()->colour, R()->alpha); }

Vertex vert(double x, double y, std::uint32_t rgba) {
  return Vertex{static_cast<float>(x), static_cast<float>(y), 0.5f, 0.5f, rgba, 0, 0, 0, 0};
}

// The list may be empty: draw_line_width still gets here after lineQuad has rejected a zero length
// or width.
void tris(const std::vector<Vertex>& v) { R()->primitive(pr_trianglelist, R()->white(), v); }

void rectTris(std::vector<Vertex>& v, double x0, double y0, double x1, double y1, std::uint32_t c) {
  // Corners must arrive ordered; a reversed or empty box adds nothing rather than being swapped.
  if (x1 <= x0 || y1 <= y0) return;
  v.insert(v.end(), {vert(x0, y0, c), vert(x1, y0, c), vert(x0, y1, c), vert(x0, y1, c), vert(x1, y0, c),
                     vert(x1, y1, c)});
}

// A closed outline polygon (points in order) filled as a fan about its centre.
void fillPolygon(const std::vector<Pt>& p, double cx, double cy, std::uint32_t c) {
  // The fan covers the shape exactly only if each edge can be seen from the centre, as with the
  // convex outlines of roundPath. A path of n points gives n triangles.
  std::vector<Vertex> v;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Pt& a = p[i];
    // The modulo pairs the last point with the first, which closes the outline.
    const Pt& b = p[(i + 1) % p.size()];
    v.insert(v.end(), {vert(cx, cy, c), vert(a.x, a.y, c), vert(b.x, b.y, c)});
  }
  tris(v);
}

// A band between a closed outer path and the same path moved inward (matching points).
void fillBand(const std::vector<Pt>& outer, const std::vector<Pt>& inner, std::uint32_t c) {
  std::vector<Vertex> v;
  // Only the outer path is measured, so inner needs at least as many points. drawRound ensures
  // this by building both paths with the same precision.
  const std::size_t n = outer.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    v.insert(v.end(), {vert(outer[i].x, outer[i].y, c), vert(outer[j].x, outer[j].y, c), vert(inner[i].x, inner[i].y, c),
                       vert(inner[i].x, inner[i].y, c), vert(outer[j].x, outer[j].y, c), vert(inner[j].x, inner[j].y, c)});
  }
  tris(v);
}

// Points of an ellipse, or of a rounded rectangle when (hw, hh) exceed the radii: the four
// corner arcs joined by straight edges.
std::vector<Pt> roundPath(double cx, double cy, double hw, double hh, double rx, double ry, int segments) {
  // A radius beyond the half-size shrinks to it, and when both radii reach it the path is an
  // ellipse. std::clamp needs hw and hh not to be negative, which drawRound checks first.
  rx = std::clamp(rx, 0.0, hw);
  ry = std::clamp(ry, 0.0, hh);
  // Each corner gets perCorner steps and both end points: 24 segments give 6 steps, so 7 points a
  // corner and 28 in all. On a full ellipse neighbouring corners meet in the same point, which
  // only adds zero-area triangles.
  const int perCorner = std::max(1, segments / 4);
  std::vector<Pt> p;
  // Corners in screen order: bottom-right, bottom-left, top-left, top-right (y down).
  const double ccx[4] = {cx + hw - rx, cx - hw + rx, cx - hw + rx, cx + hw - rx};
  const double ccy[4] = {cy + hh - ry, cy + hh - ry, cy - hh + ry, cy - hh + ry};
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i <= perCorner; ++i) {
      // With y down, 0 degrees points right and 90 points down, so the angle runs in the same
      // order as the corner tables. For k = 1, i = 3 and 6 steps it is 90 + 45 = 135 degrees, the
      // middle of the bottom-left arc.
      const double a = (k * 90.0 + 90.0 * i / perCorner) * std::numbers::pi / 180.0;
      p.push_back({ccx[k] + std::cos(a) * rx, ccy[k] + std::sin(a) * ry});
    }
  return p;
}

void drawRound(double x1, double y1, double x2, double y2, double rx, double ry, bool outline) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const double hw = (x2 - x1) / 2, hh = (y2 - y1) / 2, cx = x1 + hw, cy = y1 + hh;
  if (hw <= 0 || hh <= 0) return;
  const auto outer = roundPath(cx, cy, hw, hh, rx, ry, R()->circlePrecision);
  // The inner path is inset by 1 on each side, so a shape at most 2 wide or high has no room for a
  // hole and is filled.
  if (!outline || hw <= 1 || hh <= 1) {
    fillPolygon(outer, cx, cy, drawRgba());
    return;
  }
  // Half-sizes and radii shrink together, so (hw - 1) - (rx - 1) equals hw - rx and the arcs keep
  // their centres. That holds the band at one pixel round the corners, for radii of at least 1.
  const auto inner = roundPath(cx, cy, hw - 1, hh - 1, std::max(0.0, rx - 1), std::max(0.0, ry - 1), R()->circlePrecision);
  fillBand(outer, inner, drawRgba());
}

void lineQuad(std::vector<Vertex>& v, double x1, double y1, double x2, double y2, double width, std::uint32_t c) {
  const double dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
  // Leaving here also keeps the division by len below away from zero.
  if (len <= 0 || width <= 0) return;
  // The normal (nx, ny) is half the width long, so the quad straddles the line. From (0, 0) to
  // (10, 0) with width 4 it is (0, 2), and the quad spans y from -2 to 2. The ends are not
  // extended.
  const double nx = -dy / len * width / 2, ny = dx / len * width / 2;
  v.insert(v.end(), {vert(x1 + nx, y1 + ny, c), vert(x2 + nx, y2 + ny, c), vert(x1 - nx, y1 - ny, c),
                     vert(x1 - nx, y1 - ny, c), vert(x2 + nx, y2 + ny, c), vert(x2 - nx, y2 - ny, c)});
}

}  // namespace

void draw_rectangle(double x1, double y1, double x2, double y2, bool outline) {
  if (!R()) return;
  const Colour c = R()->colour;
  draw_rectangle_colour(x1, y1, x2, y2, c, c, c, c, outline);
}

void draw_rectangle_colour(double x1, double y1, double x2, double y2, Colour c1, Colour c2, Colour c3, Colour c4,
                           bool outline) {
  if (!R()) return;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const double a = R()->alpha;
  // The colours go clockwise from the top left and are tied to the corners after the swaps above,
  // so they stay with the screen corners whichever way round the points were passed.
  const std::uint32_t tl = gfx::packColour(c1, a), tr = gfx::packColour(c2, a), br = gfx::packColour(c3, a),
                      bl = gfx::packColour(c4, a);
  std::vector<Vertex> v;
  if (!outline || x2 - x1 <= 2 || y2 - y1 <= 2) {
    if (x2 <= x1 || y2 <= y1) return;
    v = {vert(x1, y1, tl), vert(x2, y1, tr), vert(x1, y2, bl), vert(x1, y2, bl), vert(x2, y1, tr), vert(x2, y2, br)};
  } else {
    // Bands along the edges; each takes the colours of its own two corners.
    auto band = [&](double ax, double ay, double bx, double by, std::uint32_t ca, std::uint32_t cb, std::uint32_t cc,
                    std::uint32_t cd) {
      // Colours here go top-left, top-right, bottom-left, bottom-right, unlike the clockwise order
      // of c1 to c4.
      v.insert(v.end(), {vert(ax, ay, ca), vert(bx, ay, cb), vert(ax, by, cc), vert(ax, by, cc), vert(bx, ay, cb),
                         vert(bx, by, cd)});
    };
    band(x1, y1, x2, y1 + 1, tl, tr, tl, tr);
    band(x1, y2 - 1, x2, y2, bl, br, bl, br);
    // The side bands start and end one pixel short, because the top and bottom bands already cover
    // the corner pixels; drawing those twice would show at partial alpha.
    band(x1, y1 + 1, x1 + 1, y2 - 1, tl, tl, bl, bl);
    band(x2 - 1, y1 + 1, x2, y2 - 1, tr, tr, br, br);
  }
  tris(v);
}

void draw_roundrect(double x1, double y1, double x2, double y2, bool outline) {
  draw_roundrect_ext(x1, y1, x2, y2, 10, 10, outline);
}

void draw_roundrect_ext(double x1, double y1, double x2, double y2, double radx, double rady, bool outline) {
  if (R()) drawRound(x1, y1, x2, y2, radx, rady, outline);
}

void draw_circle(double x, double y, double r, bool outline) {
  // Without the r > 0 test a negative radius would still draw: drawRound would swap the corners
  // back into a valid box and the radius would clamp to 0, giving a square.
  if (R() && r > 0) drawRound(x - r, y - r, x + r, y + r, r, r, outline);
}

void draw_ellipse(double x1, double y1, double x2, double y2, bool outline) {
  // std::abs is needed because drawRound sorts the corners only after these radii are worked out.
  if (R()) drawRound(x1, y1, x2, y2, std::abs(x2 - x1) / 2, std::abs(y2 - y1) / 2, outline);
}

void draw_line(double x1, double y1, double x2, double y2) { draw_line_width(x1, y1, x2, y2, 1); }

void draw_line_width(double x1, double y1, double x2, double y2, double width) {
  if (!R()) return;
  std::vector<Vertex> v;
  lineQuad(v, x1, y1, x2, y2, width, drawRgba());
  tris(v);
}

void draw_triangle(double x1, double y1, double x2, double y2, double x3, double y3, bool outline) {
  if (!R()) return;
  const std::uint32_t c = drawRgba();
  std::vector<Vertex> v;
  if (outline) {
    lineQuad(v, x1, y1, x2, y2, 1, c);
    lineQuad(v, x2, y2, x3, y3, 1, c);
    lineQuad(v, x3, y3, x1, y1, 1, c);
  } else {
    v = {vert(x1, y1, c), vert(x2, y2, c), vert(x3, y3, c)};
  }
  tris(v);
}

void draw_point(double x, double y) {
  if (!R()) return;
  std::vector<Vertex> v;
  // The point is the top-left corner of a 1 by 1 box, not its centre.
  rectTris(v, x, y, x + 1, y + 1, drawRgba());
  tris(v);
}

}  // namespace fw
