#pragma once
// Easing curves selected by a type number. Every curve maps 0 to 0 and 1 to 1 exactly; back
// and elastic overshoot in between. Inputs outside 0..1 are clamped.
//
// Numbering: 0 is linear. From 2 on, each family takes three numbers in the order out, in,
// in-out, families in alphabetical order; the out-in forms (the out curve over the first half,
// the in curve over the second) follow from 32 in the same family order. 1 is unused.
//
//   family    out  in  in-out  out-in
//   back        2   3     4      32
//   bounce      5   6     7      33
//   circ        8   9    10      34
//   cubic      11  12    13      35
//   elastic    14  15    16      36
//   expo       17  18    19      37
//   quad       20  21    22      38
//   quart      23  24    25      39
//   quint      26  27    28      40
//   sine       29  30    31      41
//
// An unknown number eases linearly and writes a debug line.
namespace fw {

enum class EaseFamily { Back, Bounce, Circ, Cubic, Elastic, Expo, Quad, Quart, Quint, Sine };
enum class EaseMode { Out, In, InOut, OutIn };

namespace ease_type {
inline constexpr int Linear = 0;
inline constexpr int FirstFamily = 2;
inline constexpr int FirstOutIn = 32;
inline constexpr int Last = 41;
}  // namespace ease_type

// The type number of a family's form.
constexpr int easeType(EaseFamily f, EaseMode m) {
  const int fi = static_cast<int>(f);
  if (m == EaseMode::OutIn) return ease_type::FirstOutIn + fi;
  return ease_type::FirstFamily + fi * 3 + static_cast<int>(m);
}

// The curve of a type number at x in 0..1.
double ease(int type, double x);
double ease(EaseFamily f, EaseMode m, double x);
// from + (to - from) * ease(type, x).
double easeBetween(int type, double from, double to, double x);

// Back curves with a chosen overshoot (1.70158 is the one the type numbers use).
inline constexpr double kBackOvershoot = 1.70158;
double backIn(double x, double overshoot = kBackOvershoot);
double backOut(double x, double overshoot = kBackOvershoot);

}  // namespace fw
