/*
 * Cuts an outline into convex pieces in four stages: clean the points, clip ears into triangles,
 * merge the triangles across shared edges, then clean and filter the results. The middle stages
 * work on indices into the cleaned points, so a shared edge is found by comparing whole numbers
 * and not coordinates. Ear clipping, merging and the convexity test all rely on counterclockwise
 * order, which splitConvex sets up before it calls them.
 */
#include "engine/physics/convex_split.hpp"

#include <cmath>
#include <cstddef>

namespace fw::physics {

namespace {

constexpr float kTinyArea = 1e-3f;  // square pixels: slivers below this are dropped

// Expects a, b, c counterclockwise. A point on the border counts as inside, so a vertex that only
// touches a candidate ear still blocks it.
bool pointInTriangle(Vec p, Vec a, Vec b, Vec c) {
  float d1 = cross(b - a, p - a), d2 = cross(c - b, p - b), d3 = cross(a - c, p - c);
  return d1 >= 0 && d2 >= 0 && d3 >= 0;
}

// Outline without repeated or collinear points.
std::vector<Vec> cleaned(const std::vector<Vec>& in) {
  std::vector<Vec> pts;
  for (Vec p : in) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    if (!pts.empty() && std::fabs(pts.back().x - p.x) < 1e-4f && std::fabs(pts.back().y - p.y) < 1e-4f) continue;
    pts.push_back(p);
  }
  // An outline that repeats its first point at the end would otherwise keep an edge of almost no
  // length.
  if (pts.size() > 1 && std::fabs(pts.front().x - pts.back().x) < 1e-4f &&
      std::fabs(pts.front().y - pts.back().y) < 1e-4f)
    pts.pop_back();
  // Removing a point changes the corners of both its neighbours, so the search starts over after
  // each removal. In (0,0), (5,0), (10,0) the cross product at the middle point is 0 and it goes.
  // The result may hold fewer than three points, which callers check for.
  bool removed = true;
  while (removed && pts.size() >= 3) {
    removed = false;
    for (std::size_t i = 0; i < pts.size(); ++i) {
      Vec a = pts[(i + pts.size() - 1) % pts.size()], b = pts[i], c = pts[(i + 1) % pts.size()];
      if (std::fabs(cross(b - a, c - b)) < 1e-5f) {
        pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
        break;
      }
    }
  }
  return pts;
}

// Ear clipping of a counterclockwise simple polygon into vertex-index triangles.
std::vector<std::vector<int>> earClip(const std::vector<Vec>& pts) {
  std::vector<std::vector<int>> tris;
  std::vector<int> idx(pts.size());
  for (std::size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i);
  std::size_t guard = 0;
  // Each round clips one corner or leaves the loop. A simple polygon of 5 points gives two ears
  // here and its last three points as the third triangle.
  while (idx.size() > 3 && guard++ < pts.size() * pts.size()) {
    bool clipped = false;
    for (std::size_t i = 0; i < idx.size(); ++i) {
      int ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
      Vec a = pts[static_cast<std::size_t>(ia)], b = pts[static_cast<std::size_t>(ib)],
          c = pts[static_cast<std::size_t>(ic)];
      // Straight corners are passed over too, as clipping them would give a triangle without area.
      if (cross(b - a, c - b) <= 0) continue;  // reflex corner
      bool inside = false;
      for (int k : idx) {
        if (k == ia || k == ib || k == ic) continue;
        if (pointInTriangle(pts[static_cast<std::size_t>(k)], a, b, c)) {
          inside = true;
          break;
        }
      }
      if (inside) continue;
      tris.push_back({ia, ib, ic});
      idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // not simple: keep what was clipped
  }
  if (idx.size() == 3) tris.push_back(idx);
  return tris;
}

// Merges two index polygons sharing the edge (u, v); empty when they share none.
std::vector<int> mergeAcross(const std::vector<int>& p, const std::vector<int>& q) {
  for (std::size_t i = 0; i < p.size(); ++i) {
    int u = p[i], v = p[(i + 1) % p.size()];
    for (std::size_t j = 0; j < q.size(); ++j) {
      // Two counterclockwise neighbours run along their common edge in opposite directions, hence
      // v before u in q. For p = {0,1,2} and q = {0,2,3} the edge is 2 to 0, and the result is
      // {0,1,2,3}: the sizes added, less the two shared points.
      if (q[j] == v && q[(j + 1) % q.size()] == u) {
        std::vector<int> out;
        for (std::size_t k = 0; k < p.size(); ++k) out.push_back(p[(i + 1 + k) % p.size()]);  // v ... u
        for (std::size_t k = 2; k < q.size(); ++k) out.push_back(q[(j + k) % q.size()]);     // after u in q
        return out;
      }
    }
  }
  return {};
}

std::vector<Vec> toPoints(const std::vector<int>& idx, const std::vector<Vec>& pts) {
  std::vector<Vec> out;
  out.reserve(idx.size());
  for (int i : idx) out.push_back(pts[static_cast<std::size_t>(i)]);
  return out;
}

}  // namespace

// Half the sum of cross products, positive for counterclockwise order; a square with sides of 2
// gives 4 or -4 depending on its winding.
float signedArea(const std::vector<Vec>& poly) {
  float a = 0;
  for (std::size_t i = 0; i < poly.size(); ++i) a += cross(poly[i], poly[(i + 1) % poly.size()]);
  return a * 0.5f;
}

// Tests for a right turn, so a convex outline in clockwise order answers false. The tolerance lets
// straight corners through.
bool isConvex(const std::vector<Vec>& poly) {
  if (poly.size() < 3) return false;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    Vec a = poly[i], b = poly[(i + 1) % poly.size()], c = poly[(i + 2) % poly.size()];
    if (cross(b - a, c - b) < -1e-5f) return false;
  }
  return true;
}

std::vector<std::vector<Vec>> splitConvex(const std::vector<Vec>& outline) {
  std::vector<Vec> pts = cleaned(outline);
  std::vector<std::vector<Vec>> pieces;
  if (pts.size() < 3) return pieces;
  if (signedArea(pts) < 0) {
    for (std::size_t i = 0, j = pts.size() - 1; i < j; ++i, --j) std::swap(pts[i], pts[j]);
  }
  std::vector<std::vector<int>> polys = earClip(pts);
  // Merge neighbours while the union stays convex and within the vertex limit.
  bool merged = true;
  // Every merge leaves one polygon fewer, so the loop ends. The search restarts after a merge
  // because the grown polygon may now join others it could not join before.
  while (merged) {
    merged = false;
    for (std::size_t a = 0; a < polys.size() && !merged; ++a) {
      for (std::size_t b = a + 1; b < polys.size() && !merged; ++b) {
        std::vector<int> m = mergeAcross(polys[a], polys[b]);
        if (m.empty() || m.size() > static_cast<std::size_t>(kMaxPieceVertices)) continue;
        if (!isConvex(toPoints(m, pts))) continue;
        polys[a] = std::move(m);
        // b is always greater than a, so this erase does not move the polygon just stored at a.
        polys.erase(polys.begin() + static_cast<std::ptrdiff_t>(b));
        merged = true;
      }
    }
  }
  for (const auto& p : polys) {
    // Merging can leave straight corners, which isConvex accepts; cleaning takes them out and can
    // only lower the vertex count.
    std::vector<Vec> piece = cleaned(toPoints(p, pts));
    if (piece.size() >= 3 && signedArea(piece) > kTinyArea) pieces.push_back(std::move(piece));
  }
  return pieces;
}

}  // namespace fw::physics
