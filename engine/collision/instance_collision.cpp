/*
 * Turns plain coordinates into probe shapes and asks the current runtime's instances or one of its
 * tile layers what they meet. Instance calls pass through a query that returns the first hit or a
 * whole list, while tile calls come down to a yes or no. The runtime is looked up afresh on each
 * call and the query object lives only for that call, so nothing is kept between calls. A missing
 * runtime gives no instance, an empty list or false.
 */
#include "engine/collision/instance_collision.hpp"

#include <optional>

#include "engine/collision/instance_shape.hpp"
#include "engine/runtime/runtime.hpp"

namespace fw {
namespace {

using collision::Box;
using collision::Circle;
using collision::InstanceQuery;
using collision::Segment;
using collision::Shape;
using collision::Vec2;

// The braces fill QueryOptions by position, precise and then except. If the target is the id of
// notme itself, the answer is kNoInstance.
InstanceId first(const Shape& probe, CollisionTarget target, bool precise, const Instance* notme) {
  Runtime* rt = Runtime::currentPtr();
  return rt ? InstanceQuery(*rt).first(probe, target, {precise, notme}) : kNoInstance;
}

std::vector<InstanceId> list(const Shape& probe, CollisionTarget target, bool precise, const Instance* notme,
                             bool ordered, Vec2 from) {
  Runtime* rt = Runtime::currentPtr();
  if (!rt) return {};
  // Without a reference point the query skips its distance sort, so hits stay in creation order
  // and `from` has no effect.
  return InstanceQuery(*rt).all(probe, target, {precise, notme},
                                ordered ? std::optional<Vec2>(from) : std::nullopt);
}

bool meetsTiles(const Shape& probe, Tilemap tiles) {
  Runtime* rt = Runtime::currentPtr();
  return rt && InstanceQuery(*rt).meetsTiles(probe, tiles.layer);
}

// Sorting the corners matters because a box with right below left counts as empty and would meet
// nothing. Corners (10, 4) and (2, 8) become left 2, top 4, right 10, bottom 8.
Box rectangle(double x1, double y1, double x2, double y2) { return collision::boxFromCorners({x1, y1}, {x2, y2}); }

Vec2 centre(const Box& b) { return {(b.left + b.right) / 2, (b.top + b.bottom) / 2}; }

}  // namespace

// ---- an instance at a place -----------------------------------------------------------------

bool place_meeting(const Instance& self, double x, double y, CollisionTarget target) {
  // Stops at the first hit, so it costs less than building a list.
  return instance_place(self, x, y, target) != kNoInstance;
}

bool place_meeting(const Instance& self, double x, double y, Tilemap tiles) {
  return meetsTiles(collision::instanceShapeAt(self, x, y), tiles);
}

InstanceId instance_place(const Instance& self, double x, double y, CollisionTarget target) {
  Runtime* rt = Runtime::currentPtr();
  // firstAt forces the exact shape test and excludes self, which is why neither is a parameter
  // here.
  return rt ? InstanceQuery(*rt).firstAt(self, x, y, target) : kNoInstance;
}

std::vector<InstanceId> instance_place_list(const Instance& self, double x, double y, CollisionTarget target,
                                            bool ordered) {
  Runtime* rt = Runtime::currentPtr();
  return rt ? InstanceQuery(*rt).allAt(self, x, y, target, ordered) : std::vector<InstanceId>{};
}

// ---- points ---------------------------------------------------------------------------------

InstanceId collision_point(double x, double y, CollisionTarget target, bool precise, const Instance* notme) {
  return first(Vec2{x, y}, target, precise, notme);
}

std::vector<InstanceId> collision_point_list(double x, double y, CollisionTarget target, bool precise,
                                             const Instance* notme, bool ordered) {
  return list(Vec2{x, y}, target, precise, notme, ordered, {x, y});
}

// A layer must arrive wrapped in Tilemap: a bare int converts to CollisionTarget instead and would
// be read as an object index.
bool collision_point(double x, double y, Tilemap tiles) { return meetsTiles(Vec2{x, y}, tiles); }

// ---- rectangles -----------------------------------------------------------------------------

InstanceId collision_rectangle(double x1, double y1, double x2, double y2, CollisionTarget target, bool precise,
                               const Instance* notme) {
  return first(rectangle(x1, y1, x2, y2), target, precise, notme);
}

std::vector<InstanceId> collision_rectangle_list(double x1, double y1, double x2, double y2,
                                                 CollisionTarget target, bool precise, const Instance* notme,
                                                 bool ordered) {
  // One sorted box serves as both probe and source of the reference point; corners (10, 4) and (2,
  // 8) measure distances from (6, 6).
  const Box r = rectangle(x1, y1, x2, y2);
  return list(r, target, precise, notme, ordered, centre(r));
}

bool collision_rectangle(double x1, double y1, double x2, double y2, Tilemap tiles) {
  return meetsTiles(rectangle(x1, y1, x2, y2), tiles);
}

// ---- circles --------------------------------------------------------------------------------

InstanceId collision_circle(double x, double y, double radius, CollisionTarget target, bool precise,
                            const Instance* notme) {
  return first(Circle{{x, y}, radius}, target, precise, notme);
}

std::vector<InstanceId> collision_circle_list(double x, double y, double radius, CollisionTarget target,
                                              bool precise, const Instance* notme, bool ordered) {
  // Order follows each instance's position, not its nearest edge, so one that overlaps the centre
  // can still come after another that only touches the rim.
  return list(Circle{{x, y}, radius}, target, precise, notme, ordered, {x, y});
}

bool collision_circle(double x, double y, double radius, Tilemap tiles) {
  return meetsTiles(Circle{{x, y}, radius}, tiles);
}

// ---- lines ----------------------------------------------------------------------------------

InstanceId collision_line(double x1, double y1, double x2, double y2, CollisionTarget target, bool precise,
                          const Instance* notme) {
  return first(Segment{{x1, y1}, {x2, y2}}, target, precise, notme);
}

std::vector<InstanceId> collision_line_list(double x1, double y1, double x2, double y2, CollisionTarget target,
                                            bool precise, const Instance* notme, bool ordered) {
  // Swapping the ends can reverse the list: for hits positioned at (20, 0) and (70, 0), a line
  // from (0, 0) to (100, 0) puts 20 first, and the same line from (100, 0) puts 70 first.
  return list(Segment{{x1, y1}, {x2, y2}}, target, precise, notme, ordered, {x1, y1});
}

bool collision_line(double x1, double y1, double x2, double y2, Tilemap tiles) {
  return meetsTiles(Segment{{x1, y1}, {x2, y2}}, tiles);
}

}  // namespace fw
