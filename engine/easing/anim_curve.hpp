#pragma once
// Animation curves: named channels, each a list of points (x from 0 to 1, any y) joined
// linearly, smoothly or in steps, read at a position from 0 to 1. Guns read their recoil
// ("angle" and "x") from one; frames pulse their "alpha" with another.
//
// Reading a channel: the position is clamped to 0..1; before the first point the first y
// holds, after the last point the last y. Linear blends the two neighbouring points; Smooth is
// a Catmull-Rom curve through every point (its slope at a point follows its two neighbours,
// and the end points act as their own outer neighbours); Step holds the y of the last point at
// or before the position. A channel without points reads 0.
#include <string>
#include <string_view>
#include <vector>

namespace fw {

enum class CurveInterp { Linear, Smooth, Step };

struct CurvePoint {
  double x = 0, y = 0;
};

class CurveChannel {
 public:
  CurveChannel() = default;
  // Points are kept in order of x; points with equal x keep the order given.
  CurveChannel(std::string name, CurveInterp interp, std::vector<CurvePoint> points);

  const std::string& name() const { return name_; }
  CurveInterp interpolation() const { return interp_; }
  void setInterpolation(CurveInterp i) { interp_ = i; }
  const std::vector<CurvePoint>& points() const { return points_; }
  // Inserts after any points of the same x.
  void addPoint(double x, double y);

  double evaluate(double position) const;

 private:
  double slopeAt(std::size_t i) const;

  std::string name_;
  CurveInterp interp_ = CurveInterp::Linear;
  std::vector<CurvePoint> points_;
};

class AnimCurve {
 public:
  AnimCurve() = default;
  explicit AnimCurve(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  // A channel with the name of an existing one replaces it.
  void addChannel(CurveChannel channel);
  int channelCount() const { return static_cast<int>(channels_.size()); }
  // nullptr when there is no such channel.
  const CurveChannel* channel(int index) const;
  const CurveChannel* channel(std::string_view name) const;

  // A missing channel reads 0 and writes a debug line.
  double evaluate(std::string_view channelName, double position) const;
  double evaluate(int channelIndex, double position) const;

 private:
  std::string name_;
  std::vector<CurveChannel> channels_;
};

}  // namespace fw
