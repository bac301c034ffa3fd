/*
 * Keeps a list of points together with the polyline that is walked and the distance to each of its
 * points. Each change to the points or settings ends in rebuild(), which derives both again, so
 * length() and at() only read prepared data. A new setter must call it too.
 */
#include "engine/grid/path.hpp"

#include <algorithm>
#include <cmath>

namespace fw {
namespace {

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the bend. For 0, 0, 10, 10 the middle (t
// = 0.5) is 5.
double catmullRom(double p0, double p1, double p2, double p3, double t) {
  const double t2 = t * t, t3 = t2 * t;
  return 0.5 * (2 * p1 + (p2 - p0) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 + (3 * p1 - p0 - 3 * p2 + p3) * t3);
}

PathPoint lerp(const PathPoint& a, const PathPoint& b, double t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.speed + (b.speed - a.speed) * t};
}

}  // namespace

Path::Path(std::vector<PathPoint> points, bool closed, bool smooth)
    : points_(std::move(points)), closed_(closed), smooth_(smooth) {
  rebuild();
}

void Path::addPoint(double x, double y, double speed) {
  points_.push_back({x, y, speed});
  rebuild();
}

void Path::setPoints(std::vector<PathPoint> points) {
  points_ = std::move(points);
  rebuild();
}

void Path::clear() {
  points_.clear();
  rebuild();
}

void Path::setClosed(bool closed) {
  closed_ = closed;
  rebuild();
}

void Path::setSmooth(bool smooth) {
  smooth_ = smooth;
  rebuild();
}

void Path::setPrecision(int piecesPerSpan) {
  // At least one piece is needed, or sampleSmooth() would add nothing after the first point.
  precision_ = std::clamp(piecesPerSpan, 1, 64);
  rebuild();
}

void Path::shift(double dx, double dy) {
  for (PathPoint& p : points_) {
    p.x += dx;
    p.y += dy;
  }
  rebuild();
}

// The curve passes through every point; an open path repeats its end points as the outer
// neighbours so it starts and ends on them, a closed one wraps around.
void Path::sampleSmooth() {
  const int n = pointCount();
  const int spans = closed_ ? n : n - 1;
  auto pt = [&](int i) -> const PathPoint& {
    // The remainder of a negative i is negative, hence the added n: with 4 points, -1 becomes 3.
    if (closed_) return points_[static_cast<std::size_t>(((i % n) + n) % n)];
    return points_[static_cast<std::size_t>(std::clamp(i, 0, n - 1))];
  };
  // Each span adds only its samples after t = 0, so joints are not doubled: 4 open points at
  // precision 16 give 1 + 3 * 16 = 49.
  walk_.push_back(points_.front());
  for (int s = 0; s < spans; ++s) {
    const PathPoint &p0 = pt(s - 1), &p1 = pt(s), &p2 = pt(s + 1), &p3 = pt(s + 2);
    for (int k = 1; k <= precision_; ++k) {
      const double t = static_cast<double>(k) / precision_;
      walk_.push_back({catmullRom(p0.x, p1.x, p2.x, p3.x, t), catmullRom(p0.y, p1.y, p2.y, p3.y, t),
                       p1.speed + (p2.speed - p1.speed) * t});
    }
  }
}

void Path::rebuild() {
  walk_.clear();
  cumulative_.clear();
  if (points_.empty()) return;
  if (smooth_ && pointCount() > 2) {
    sampleSmooth();
  } else {
    walk_ = points_;
    if (closed_ && pointCount() > 1) walk_.push_back(points_.front());
  }
  cumulative_.reserve(walk_.size());
  double total = 0;
  cumulative_.push_back(0);
  for (std::size_t i = 1; i < walk_.size(); ++i) {
    total += std::hypot(walk_[i].x - walk_[i - 1].x, walk_[i].y - walk_[i - 1].y);
    cumulative_.push_back(total);
  }
}

PathPoint Path::at(double fraction) const {
  if (walk_.empty()) return {};
  const double total = length();
  // Covers a single point or points that all coincide; below, at least two walk points are needed.
  if (total <= 0) return walk_.front();
  const double d = std::clamp(fraction, 0.0, 1.0) * total;
  // First walk point at or beyond d; the span ending there holds d.
  const auto it = std::lower_bound(cumulative_.begin(), cumulative_.end(), d);
  // With lengths 0, 30, 40 a fraction of 0.5 gives d = 20, so i = 1 and t = 20 / 30. At d = 0 the
  // search answers index 0, which has no span before it, so 1 is used.
  const std::size_t i = static_cast<std::size_t>(std::max<std::ptrdiff_t>(1, it - cumulative_.begin()));
  const double span = cumulative_[i] - cumulative_[i - 1];
  const double t = span > 0 ? (d - cumulative_[i - 1]) / span : 1.0;
  return lerp(walk_[i - 1], walk_[i], t);
}

}  // namespace fw
