#pragma once
// Plain geometric values in room pixels (x grows right, y grows down). Every shape here is
// a closed set: its edges belong to it, so a point on the edge of a box is inside the box
// and two boxes that share an edge overlap. Zero-size boxes and zero-radius circles are
// valid shapes (a line or a point).
#include <cmath>

namespace fw::collision {

// std::fmin and std::fmax without a library call: for two numbers the same answer as the C
// library's (the first when it is smaller, resp. larger, else the second); a NaN goes to
// the library. Boxes are folded from corners with these on every query.
inline double minOf(double a, double b) {
  return !std::isnan(a) && !std::isnan(b) ? (a < b ? a : b) : std::fmin(a, b);
}
inline double maxOf(double a, double b) {
  return !std::isnan(a) && !std::isnan(b) ? (a > b ? a : b) : std::fmax(a, b);
}

struct Vec2 {
  double x = 0, y = 0;

  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, double s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2, Vec2) = default;
};

inline double dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline double lengthSq(Vec2 a) { return dot(a, a); }
inline double length(Vec2 a) { return std::sqrt(lengthSq(a)); }

// Axis-aligned box, edges included: left <= x <= right, top <= y <= bottom.
// A box whose right is below its left (or bottom above top) is empty.
struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;

  bool empty() const { return right < left || bottom < top; }
  double width() const { return right - left; }
  double height() const { return bottom - top; }
  bool contains(Vec2 p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
  friend bool operator==(const Box&, const Box&) = default;
};

// Box from two corners given in any order.
inline Box boxFromCorners(Vec2 a, Vec2 b) {
  return {minOf(a.x, b.x), minOf(a.y, b.y), maxOf(a.x, b.x), maxOf(a.y, b.y)};
}

inline bool boxesOverlap(const Box& a, const Box& b) {
  return !a.empty() && !b.empty() && a.left <= b.right && b.left <= a.right && a.top <= b.bottom &&
         b.top <= a.bottom;
}

// The common part of two boxes (empty when they do not overlap).
inline Box intersect(const Box& a, const Box& b) {
  return {maxOf(a.left, b.left), maxOf(a.top, b.top), minOf(a.right, b.right), minOf(a.bottom, b.bottom)};
}

struct Segment {
  Vec2 a, b;
};

// A negative radius is an empty circle.
struct Circle {
  Vec2 centre;
  double radius = 0;
};

// A rectangle turned about its centre. Angles are degrees counter-clockwise on screen
// (0 right, 90 up), as everywhere in the game; half sizes are measured along the turned axes.
struct OrientedRect {
  Vec2 centre;
  double halfWidth = 0, halfHeight = 0;
  double angle = 0;
};

// Corners in order around the rectangle.
void corners(const OrientedRect& r, Vec2 out[4]);

// Turns a vector by `degrees` counter-clockwise on a y-down screen. Exact for multiples of 90.
Vec2 rotate(Vec2 v, double degrees);

}  // namespace fw::collision
