#include "game/dungeon/combat/weapons/gun_heat.hpp"

#include <algorithm>
#include <cmath>

namespace fw::game {

namespace {
// Rates like 0.01 a frame are not exact in binary: a gauge within this of a bound counts
// as at it, so 100 steps of 0.01 cool a full gauge in exactly 100 frame units.
constexpr double kSlack = 1e-9;
}  // namespace

void HeatGauge::cool(double frameFactor) {
  if (overheating) {
    heat = heat - overheatingDescentSpd * frameFactor;
    if (heat <= kSlack) {
      heat = 0;
      overheating = false;
    }
  } else if (heat > 0) {
    heat = heat - heatDescentSpd * frameFactor;
    if (heat <= kSlack) heat = 0;
  }
}

void HeatGauge::addShot() {
  if (overheating) return;
  heat = std::min(1.0, heat + heatIncrement);
  if (heat >= 1 - kSlack) {
    heat = 1;
    overheating = true;
  }
}

namespace {

struct Rgb {
  double r, g, b;
};

Rgb mix(Rgb a, Rgb b, double t) { return {a.r * (1 - t) + b.r * t, a.g * (1 - t) + b.g * t, a.b * (1 - t) + b.b * t}; }

int pack(Rgb c) {
  auto ch = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0))); };
  return ch(c.r) | (ch(c.g) << 8) | (ch(c.b) << 16);
}

}  // namespace

int heatColour(double heat, bool overheating) {
  constexpr Rgb white{255, 255, 255}, orange{255, 160, 64}, red{255, 0, 0};
  if (overheating) return pack(red);
  const double t1 = std::min(heat, 0.5) * 2;
  const double t2 = std::clamp(heat - 0.5, 0.0, 0.5) * 2;
  return pack(mix(white, mix(orange, red, t2), t1));
}

}  // namespace fw::game
