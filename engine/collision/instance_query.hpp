#pragma once
// InstanceQuery: which instances of the runtime a shape meets, and whether it meets a tile
// layer of the current room. The free functions of instance_collision.hpp are built on it.
//
// Rules kept by every query:
//  - Touching counts (shapes are closed, see shape.hpp); instances are tested with the
//    shapes and boxes of instance_shape.hpp.
//  - Only active, live instances are ever answered: deactivated instances and instances
//    destroyed this frame are passed over. An instance without a shape meets nothing.
//  - `except` (the caller, for "not me") is never answered.
//  - First hit: the first instance in creation order. Lists: nearest first by the distance
//    of each instance's position from a reference point, ties in creation order; without a
//    reference point, creation order.
//
// How instances are found: through the runtime's BroadPhase (broad_phase.hpp), which hands
// over only the instances whose outer box meets the probe's bounds, in creation order; each
// is then tested by its box and, only if that passes, by its exact shape. Search::Scan walks
// every instance of the target instead; it gives the same answers, and stays as the
// reference the index is checked against.
#include <optional>
#include <vector>

#include "engine/collision/shape.hpp"
#include "engine/collision/tile_layer.hpp"
#include "engine/runtime/ids.hpp"
#include "engine/runtime/instance.hpp"

namespace fw {
class Runtime;
}

namespace fw::collision {

// Object index that stands for every instance (as in Runtime::with).
inline constexpr int kEveryObject = -1;

// What a query looks at: the instances of an object (children included; kEveryObject for
// all of them), or one instance by id. Made implicitly from either, so call sites pass an
// object index or an id as they have it.
class Target {
 public:
  Target(int object) : object_(object) {}
  Target(InstanceId id) : instance_(id), byId_(true) {}

  bool byId() const { return byId_; }
  int object() const { return object_; }
  InstanceId instance() const { return instance_; }

 private:
  int object_ = -4;
  InstanceId instance_;
  bool byId_ = false;
};

struct QueryOptions {
  // True: instances are tested with their exact shapes (precise masks, turned rectangles).
  // False: with their axis-aligned boxes, which is cheaper and a little wider.
  bool precise = true;
  const Instance* except = nullptr;
};

class InstanceQuery {
 public:
  enum class Search { Grid, Scan };

  explicit InstanceQuery(Runtime& rt, Search search = Search::Grid) : rt_(rt), search_(search) {}

  // The first instance of the target the probe meets, or kNoInstance.
  InstanceId first(const Shape& probe, Target target, const QueryOptions& opt = {}) const;
  // Every instance of the target the probe meets, nearest to `from` first when given.
  std::vector<InstanceId> all(const Shape& probe, Target target, const QueryOptions& opt = {},
                              std::optional<Vec2> from = std::nullopt) const;

  // The same for an instance standing at (x, y) with its own mask, scale and angle; it is
  // never answered itself and is tested by its exact shape.
  InstanceId firstAt(const Instance& self, double x, double y, Target target) const;
  std::vector<InstanceId> allAt(const Instance& self, double x, double y, Target target, bool ordered) const;

  // The first solid cell of the room's tile layer `layerId` that the probe meets (nothing
  // for an unknown layer or one that is not a tile layer).
  std::optional<CellIndex> firstTile(const Shape& probe, int layerId) const;
  bool meetsTiles(const Shape& probe, int layerId) const { return firstTile(probe, layerId).has_value(); }

 private:
  // Calls hit(instance) for each instance of the target the probe meets, in creation order,
  // until hit answers false.
  template <typename F>
  void scan(const Shape& probe, Target target, const QueryOptions& opt, F&& hit) const;

  Runtime& rt_;
  Search search_;
};

}  // namespace fw::collision
