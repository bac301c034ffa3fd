/*
 * Computes tween values from a step count, a start, a total change and a duration. tweenValue
 * turns the step into a fraction and scales a shared easing curve, which easeTypeOf selects by
 * number; the two exponential curves are calculated directly instead.
 */
#include "engine/easing/tween_curves.hpp"

#include <cmath>

namespace fw {

int easeTypeOf(TweenCurve curve) {
  using F = EaseFamily;
  using M = EaseMode;
  switch (curve) {
    case TweenCurve::Linear: return ease_type::Linear;
    // Quad is family 6 and In is mode 1, so this gives 2 + 6 * 3 + 1 = 21.
    case TweenCurve::EaseInQuad: return easeType(F::Quad, M::In);
    case TweenCurve::EaseOutQuad: return easeType(F::Quad, M::Out);
    case TweenCurve::EaseInOutQuad: return easeType(F::Quad, M::InOut);
    case TweenCurve::EaseOutInQuad: return easeType(F::Quad, M::OutIn);
    case TweenCurve::EaseInCubic: return easeType(F::Cubic, M::In);
    case TweenCurve::EaseOutCubic: return easeType(F::Cubic, M::Out);
    case TweenCurve::EaseInOutCubic: return easeType(F::Cubic, M::InOut);
    case TweenCurve::EaseOutInCubic: return easeType(F::Cubic, M::OutIn);
    case TweenCurve::EaseInSine: return easeType(F::Sine, M::In);
    case TweenCurve::EaseOutSine: return easeType(F::Sine, M::Out);
    case TweenCurve::EaseInExpo: return easeType(F::Expo, M::In);
    case TweenCurve::EaseOutExpo: return easeType(F::Expo, M::Out);
    case TweenCurve::EaseInBack: return easeType(F::Back, M::In);
    case TweenCurve::EaseOutBack: return easeType(F::Back, M::Out);
    case TweenCurve::Bounce: return easeType(F::Bounce, M::Out);
  }
  return ease_type::Linear;
}

double tweenValue(TweenCurve curve, double t, double b, double c, double d) {
  // Also catches a NaN duration, and keeps the division below from dividing by zero.
  if (!(d > 0)) return b + c;
  const double x = t / d;
  switch (curve) {
    // Raw formulas: no special case at the ends (see the header).
    case TweenCurve::EaseInExpo: return c * std::pow(2.0, 10 * (x - 1)) + b;
    case TweenCurve::EaseOutExpo: return c * (1 - std::pow(2.0, -10 * x)) + b;
    // ease clamps x, so steps outside 0..d hold b or b + c, while the exponential cases above keep
    // going. EaseInQuad with t 5, b 100, c 40, d 10 gives 100 + 40 * 0.25 = 110.
    default: return b + c * ease(easeTypeOf(curve), x);
  }
}

}  // namespace fw
