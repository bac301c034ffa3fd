#include "engine/collision/instance_query.hpp"

#include <algorithm>

#include "engine/collision/broad_phase.hpp"
#include "engine/collision/instance_shape.hpp"
#include "engine/collision/room_tiles.hpp"
#include "engine/runtime/runtime.hpp"

namespace fw::collision {

namespace {

// The exact test of one instance whose outer box meets the probe's bounds `reach`: its box,
// then (for a precise query) its exact shape.
bool meets(const Shape& probe, const Box& reach, Instance& in, bool precise) {
  const std::optional<SpriteGeometry> g = maskGeometry(in);
  if (!g) return false;
  const Placement p = placementAt(in, in.x, in.y);
  // The exact shape, or the box standing in for it: its own bounds, then the exact test.
  Shape shape = NoShape{};
  if (precise) {
    shape = spriteShape(*g, p);
  } else if (const std::optional<Box> box = spriteBox(*g, p)) {
    shape = *box;
  }
  const std::optional<Box> b = bounds(shape);
  return b && boxesOverlap(*b, reach) && overlap(probe, shape);
}

}  // namespace

template <typename F>
void InstanceQuery::scan(const Shape& probe, Target target, const QueryOptions& opt, F&& hit) const {
  const std::optional<Box> reach = bounds(probe);
  if (!reach) return;
  // Answers whether to go on.
  auto test = [&](Instance& in, const Box& outer) {
    return !boxesOverlap(outer, *reach) || !meets(probe, *reach, in, opt.precise) || hit(in);
  };
  auto testNow = [&](Instance& in) {
    if (&in == opt.except) return true;
    // Most instances are far from the probe: rule them out before building their shapes.
    const std::optional<Box> outer = outerBox(in);
    return !outer || test(in, *outer);
  };
  if (target.byId()) {
    if (Instance* in = rt_.find(target.instance())) testNow(*in);
    return;
  }
  if (target.object() < 0 && target.object() != kEveryObject) return;
  if (search_ == Search::Grid) {
    BroadPhase::of(rt_).visit(*reach, target.object(), opt.except, test);
    return;
  }
  bool done = false;
  rt_.with(target.object(), [&](Instance& in) { done = done || !testNow(in); });
}

InstanceId InstanceQuery::first(const Shape& probe, Target target, const QueryOptions& opt) const {
  InstanceId found;
  scan(probe, target, opt, [&](Instance& in) {
    found = in.id();
    return false;
  });
  return found;
}

std::vector<InstanceId> InstanceQuery::all(const Shape& probe, Target target, const QueryOptions& opt,
                                           std::optional<Vec2> from) const {
  struct Hit {
    InstanceId id;
    double distSq;
  };
  std::vector<Hit> hits;
  scan(probe, target, opt, [&](Instance& in) {
    hits.push_back({in.id(), from ? lengthSq(Vec2{in.x, in.y} - *from) : 0.0});
    return true;
  });
  // Stable, so equal distances keep creation order.
  if (from) std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.distSq < b.distSq; });
  std::vector<InstanceId> out;
  out.reserve(hits.size());
  for (const Hit& h : hits) out.push_back(h.id);
  return out;
}

InstanceId InstanceQuery::firstAt(const Instance& self, double x, double y, Target target) const {
  return first(instanceShapeAt(self, x, y), target, {true, &self});
}

std::vector<InstanceId> InstanceQuery::allAt(const Instance& self, double x, double y, Target target,
                                             bool ordered) const {
  return all(instanceShapeAt(self, x, y), target, {true, &self},
             ordered ? std::optional<Vec2>(Vec2{x, y}) : std::nullopt);
}

std::optional<CellIndex> InstanceQuery::firstTile(const Shape& probe, int layerId) const {
  const Layer* layer = rt_.layer(layerId);
  return layer ? firstSolidCell(probe, layer->def) : std::nullopt;
}

}  // namespace fw::collision
