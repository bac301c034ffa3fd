/*
 * Reads animation channels by turning a position into a value between neighbouring points. The
 * constructor and addPoint both keep the points sorted by x, and the binary search in
 * CurveChannel::evaluate depends on that order. AnimCurve looks a channel up by index or name and
 * passes the position on to it; Smooth segments also take a slope from slopeAt at each end.
 */
#include "engine/easing/anim_curve.hpp"

#include <algorithm>

#include "engine/core/log.hpp"

namespace fw {

CurveChannel::CurveChannel(std::string name, CurveInterp interp, std::vector<CurvePoint> points)
    : name_(std::move(name)), interp_(interp), points_(std::move(points)) {
  std::stable_sort(points_.begin(), points_.end(), [](const CurvePoint& a, const CurvePoint& b) { return a.x < b.x; });
}

void CurveChannel::addPoint(double x, double y) {
  const auto at = std::upper_bound(points_.begin(), points_.end(), x,
                                   [](double v, const CurvePoint& p) { return v < p.x; });
  points_.insert(at, {x, y});
}

// Catmull-Rom slope in y per unit of x, written for uneven spacing: the chord between the two
// neighbours. At an end the point stands in for its missing neighbour.
double CurveChannel::slopeAt(std::size_t i) const {
  // Needs at least one point, since size() - 1 would wrap on an empty list; evaluate returns
  // before calling this when there are none.
  const std::size_t last = points_.size() - 1;
  const CurvePoint& a = points_[i == 0 ? 0 : i - 1];
  const CurvePoint& b = points_[i == last ? last : i + 1];
  const double span = b.x - a.x;
  // Neighbours sharing one x would otherwise divide by zero.
  if (span <= 0) return 0;
  const double slope = (b.y - a.y) / span;
  // End slopes are halved: with just (0,0) and (1,1) both are 0.5, so Smooth reads about 0.203 at
  // 0.25.
  return (i == 0 || i == last) ? slope / 2 : slope;
}

double CurveChannel::evaluate(double position) const {
  if (points_.empty()) return 0;
  const double pos = std::clamp(position, 0.0, 1.0);
  // First point beyond pos; the point before it is the last one at or before pos.
  const auto next = std::upper_bound(points_.begin(), points_.end(), pos,
                                     [](double v, const CurvePoint& p) { return v < p.x; });
  if (next == points_.begin()) return points_.front().y;
  // Past both early returns a point exists on each side of pos, so j - 1 cannot underflow. Where
  // points share an x, the last of them starts the next segment, which makes a jump.
  if (next == points_.end()) return points_.back().y;
  const std::size_t j = static_cast<std::size_t>(next - points_.begin());
  const std::size_t i = j - 1;
  const CurvePoint &p0 = points_[i], &p1 = points_[j];
  if (interp_ == CurveInterp::Step) return p0.y;
  const double h = p1.x - p0.x;  // more than zero: p0.x <= pos < p1.x
  const double t = (pos - p0.x) / h;
  if (interp_ == CurveInterp::Linear) return p0.y + (p1.y - p0.y) * t;
  const double t2 = t * t, t3 = t2 * t;
  const double h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
  // Cubic Hermite blend; the slopes are per unit of x, so h scales them to the 0..1 range of t.
  return h00 * p0.y + h10 * h * slopeAt(i) + h01 * p1.y + h11 * h * slopeAt(j);
}

void AnimCurve::addChannel(CurveChannel channel) {
  for (CurveChannel& c : channels_)
    if (c.name() == channel.name()) {
      // Replacing in place keeps the channel's index.
      c = std::move(channel);
      return;
    }
  channels_.push_back(std::move(channel));
}

const CurveChannel* AnimCurve::channel(int index) const {
  if (index < 0 || index >= channelCount()) return nullptr;
  // Points into channels_, so a later addChannel may leave it dangling when the vector grows.
  return &channels_[static_cast<std::size_t>(index)];
}

const CurveChannel* AnimCurve::channel(std::string_view name) const {
  for (const CurveChannel& c : channels_)
    if (c.name() == name) return &c;
  return nullptr;
}

double AnimCurve::evaluate(std::string_view channelName, double position) const {
  if (const CurveChannel* c = channel(channelName)) return c->evaluate(position);
  log::debugf("animation curve \"{}\" has no channel \"{}\"", name_, channelName);
  return 0;
}

double AnimCurve::evaluate(int channelIndex, double position) const {
  if (const CurveChannel* c = channel(channelIndex)) return c->evaluate(position);
  log::debugf("animation curve \"{}\" has no channel {}", name_, channelIndex);
  return 0;
}

}  // namespace fw
