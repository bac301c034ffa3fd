#include "engine/easing/ease.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/log.hpp"

namespace fw {
namespace {

constexpr double kPi = std::numbers::pi;

double power(double x, int n) {
  double r = 1;
  for (int i = 0; i < n; ++i) r *= x;
  return r;
}

double bounceOut(double x) {
  constexpr double n = 7.5625, d = 2.75;
  if (x < 1 / d) return n * x * x;
  if (x < 2 / d) {
    x -= 1.5 / d;
    return n * x * x + 0.75;
  }
  if (x < 2.5 / d) {
    x -= 2.25 / d;
    return n * x * x + 0.9375;
  }
  x -= 2.625 / d;
  return n * x * x + 0.984375;
}

// The in curve of each family; out and in-out are built from it below by mirroring, except
// for the families whose usual shapes are not mirror images (back and elastic in-out, and the
// out curves written out where that is plainer).
double inCurve(EaseFamily f, double x) {
  switch (f) {
    case EaseFamily::Back: return backIn(x);
    case EaseFamily::Bounce: return 1 - bounceOut(1 - x);
    case EaseFamily::Circ: return 1 - std::sqrt(std::max(0.0, 1 - x * x));
    case EaseFamily::Cubic: return power(x, 3);
    case EaseFamily::Elastic:
      return -std::pow(2.0, 10 * x - 10) * std::sin((10 * x - 10.75) * (2 * kPi / 3));
    case EaseFamily::Expo: return std::pow(2.0, 10 * x - 10);
    case EaseFamily::Quad: return x * x;
    case EaseFamily::Quart: return power(x, 4);
    case EaseFamily::Quint: return power(x, 5);
    case EaseFamily::Sine: return 1 - std::cos(x * kPi / 2);
  }
  return x;
}

double outCurve(EaseFamily f, double x) {
  switch (f) {
    case EaseFamily::Back: return backOut(x);
    case EaseFamily::Bounce: return bounceOut(x);
    case EaseFamily::Elastic:
      return std::pow(2.0, -10 * x) * std::sin((10 * x - 0.75) * (2 * kPi / 3)) + 1;
    case EaseFamily::Expo: return 1 - std::pow(2.0, -10 * x);
    case EaseFamily::Sine: return std::sin(x * kPi / 2);
    default: return 1 - inCurve(f, 1 - x);
  }
}

double inOutCurve(EaseFamily f, double x) {
  switch (f) {
    case EaseFamily::Back: {
      const double s = kBackOvershoot * 1.525;
      const double u = 2 * x;
      if (u < 1) return u * u * ((s + 1) * u - s) / 2;
      const double v = u - 2;
      return (v * v * ((s + 1) * v + s) + 2) / 2;
    }
    case EaseFamily::Elastic: {
      constexpr double c = 2 * kPi / 4.5;
      if (x < 0.5) return -(std::pow(2.0, 20 * x - 10) * std::sin((20 * x - 11.125) * c)) / 2;
      return std::pow(2.0, -20 * x + 10) * std::sin((20 * x - 11.125) * c) / 2 + 1;
    }
    case EaseFamily::Sine: return -(std::cos(kPi * x) - 1) / 2;
    default:
      // Halves from the end-exact curves: the raw expo and elastic formulas stop just short
      // of 0 and 1, which would leave a step in the middle.
      if (x < 0.5) return ease(f, EaseMode::In, 2 * x) / 2;
      return 0.5 + ease(f, EaseMode::Out, 2 * x - 1) / 2;
  }
}

double outInCurve(EaseFamily f, double x) {
  if (x < 0.5) return ease(f, EaseMode::Out, 2 * x) / 2;
  return 0.5 + ease(f, EaseMode::In, 2 * x - 1) / 2;
}

}  // namespace

double backIn(double x, double overshoot) { return x * x * ((overshoot + 1) * x - overshoot); }

double backOut(double x, double overshoot) {
  const double y = x - 1;
  return y * y * ((overshoot + 1) * y + overshoot) + 1;
}

double ease(EaseFamily f, EaseMode m, double x) {
  // Clamped input and exact end points: callers rely on reaching 0 and 1 exactly.
  if (!(x > 0)) return 0;
  if (x >= 1) return 1;
  switch (m) {
    case EaseMode::In: return inCurve(f, x);
    case EaseMode::Out: return outCurve(f, x);
    case EaseMode::InOut: return inOutCurve(f, x);
    case EaseMode::OutIn: return outInCurve(f, x);
  }
  return x;
}

double ease(int type, double x) {
  if (type >= ease_type::FirstFamily && type < ease_type::FirstOutIn) {
    const int i = type - ease_type::FirstFamily;
    return ease(static_cast<EaseFamily>(i / 3), static_cast<EaseMode>(i % 3), x);
  }
  if (type >= ease_type::FirstOutIn && type <= ease_type::Last)
    return ease(static_cast<EaseFamily>(type - ease_type::FirstOutIn), EaseMode::OutIn, x);
  if (type != ease_type::Linear) log::debugf("ease: unknown easing type {}, eased linearly", type);
  if (!(x > 0)) return 0;
  return std::min(x, 1.0);
}

double easeBetween(int type, double from, double to, double x) { return from + (to - from) * ease(type, x); }

}  // namespace fw
