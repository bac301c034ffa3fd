#pragma once
// A 2D point or vector in room pixels (y downward), the unit of the physics layer's API.

namespace fw::physics {

struct Vec {
  float x = 0, y = 0;
  friend constexpr Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vec operator*(Vec a, float s) { return {a.x * s, a.y * s}; }
  friend constexpr bool operator==(Vec a, Vec b) { return a.x == b.x && a.y == b.y; }
};

inline constexpr float cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
inline constexpr float dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }

}  // namespace fw::physics
