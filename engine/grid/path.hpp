#pragma once
// Path: a list of points walked in order, open or closed (the last point joins the first),
// with straight spans or a smooth curve through every point (Catmull-Rom). Positions along a
// path are fractions of its length, 0 at the first point and 1 at the end (back at the first
// point for a closed path). Each point carries a speed factor in per cent that followers
// apply to their speed; it blends linearly between points.
//
// Authored paths (room data) and the paths the A* search answers are both Paths. A Path is a
// plain value; copying it copies it.
#include <vector>

namespace fw {

struct PathPoint {
  double x = 0, y = 0;
  double speed = 100;  // per cent of the follower's speed at this point
};

class Path {
 public:
  Path() = default;
  explicit Path(std::vector<PathPoint> points, bool closed = false, bool smooth = false);

  void addPoint(double x, double y, double speed = 100);
  void setPoints(std::vector<PathPoint> points);
  void clear();
  void setClosed(bool closed);
  void setSmooth(bool smooth);
  // Straight pieces per span that stand in for a smooth curve when measuring and sampling.
  void setPrecision(int piecesPerSpan);
  // Moves every point by (dx, dy).
  void shift(double dx, double dy);

  const std::vector<PathPoint>& points() const { return points_; }
  int pointCount() const { return static_cast<int>(points_.size()); }
  bool closed() const { return closed_; }
  bool smooth() const { return smooth_; }
  int precision() const { return precision_; }

  // Length in pixels of what is walked (the curve, for a smooth path).
  double length() const { return cumulative_.empty() ? 0.0 : cumulative_.back(); }
  // Position and speed factor at a fraction of the length, clamped to 0..1. A path without
  // points answers (0, 0) at speed 100.
  PathPoint at(double fraction) const;

 private:
  void rebuild();
  void sampleSmooth();

  std::vector<PathPoint> points_;
  bool closed_ = false;
  bool smooth_ = false;
  int precision_ = 16;
  std::vector<PathPoint> walk_;     // the polyline actually walked
  std::vector<double> cumulative_;  // distance from the start to each walk_ point
};

}  // namespace fw
