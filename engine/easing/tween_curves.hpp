#pragma once
// The sixteen curves of the value tweener, in its own order, as functions of (t, b, c, d):
// the value at step t of a tween that starts at b, changes by c in total and lasts d steps.
// These are the classic step-based formulas as the tweener has always written them; the two
// exponential curves keep their original ends (ease-in expo starts at b + c / 1024, ease-out
// expo reaches b + c * 1023 / 1024 at t = d), which the tweener covers by writing the exact
// end value one step later.
//
//   curve            ease type     curve             ease type
//   Linear               0         EaseInSine           30
//   EaseInQuad          21         EaseOutSine          29
//   EaseOutQuad         20         EaseInExpo           18 (differs at t = 0)
//   EaseInOutQuad       22         EaseOutExpo          17 (differs at t = d)
//   EaseOutInQuad       38         EaseInBack            3
//   EaseInCubic         12         EaseOutBack           2
//   EaseOutCubic        11         Bounce                5 (ease-out bounce)
//   EaseInOutCubic      13
//   EaseOutInCubic      35
#include "engine/easing/ease.hpp"

namespace fw {

enum class TweenCurve {
  Linear,
  EaseInQuad,
  EaseOutQuad,
  EaseInOutQuad,
  EaseOutInQuad,
  EaseInCubic,
  EaseOutCubic,
  EaseInOutCubic,
  EaseOutInCubic,
  EaseInSine,
  EaseOutSine,
  EaseInExpo,
  EaseOutExpo,
  EaseInBack,
  EaseOutBack,
  Bounce,
};
inline constexpr int kTweenCurveCount = 16;

// The ease type number with the same shape (see the table above).
int easeTypeOf(TweenCurve curve);

// A duration of 0 or less answers the end value b + c.
double tweenValue(TweenCurve curve, double t, double b, double c, double d);

}  // namespace fw
