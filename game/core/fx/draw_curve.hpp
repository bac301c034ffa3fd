#pragma once
// A line that leaves one point at a given heading and bends to meet another: the fishing
// line from the rod's tip to the float.
//
// The point at share t (0, 1/segments, ... 1) lies t x the chord's length from the first
// point, heading startAngle + t x the signed smallest turn (-180 .. 180 degrees) from
// startAngle to the chord's direction. Degrees counter-clockwise from the right, screen y
// downward. A start angle along the chord gives a straight line; the last point is always
// the second point.
#include <vector>

namespace fw::game {

struct CurvePoint {
  double x = 0, y = 0;
};

// The segments + 1 points of the curve (segments below 1 count as 1).
std::vector<CurvePoint> curve_points(double x1, double y1, double x2, double y2, double startAngle, int segments);
// Draws them as one line strip in the current colour and alpha.
void draw_curve(double x1, double y1, double x2, double y2, double startAngle, int segments);

}  // namespace fw::game
