#pragma once
// Collision functions for game code, over the current runtime (Runtime::current()).
//
// Edges count everywhere: a point on the last pixel of a box hits it, a rectangle or line
// that reaches an instance's edge hits it, two instances whose boxes share an edge pixel
// meet. Instances whose boxes only abut (a 16-pixel sprite at x = 0 and another at x = 16)
// do not meet, because an instance's box runs to its last covered pixel (sprite_shape.hpp).
//
// Targets: an object index (children included; collision::kEveryObject for every instance)
// or an InstanceId; or a tile layer of the current room, Tilemap{layerId}, where any solid
// (non-zero) cell under the shape counts (room_tiles.hpp says which cells a shape is under).
// Deactivated and destroyed instances are never found, nor `notme` (usually the caller), nor
// the caller of the place functions. Instance answers are kNoInstance (-4) when nothing is
// hit; lists are nearest first unless `ordered` is false (then creation order): by distance
// of each instance's position from the point, the centre of the rectangle or circle, the
// start of the line, or the place asked about.
//
// `precise` true tests instances by their exact shapes (precise masks, turned rectangles);
// false by their axis-aligned boxes. The place functions always use exact shapes on both
// sides. Without a current runtime every function answers "nothing".
//
// Sections: an instance at a place | points | rectangles | circles | lines.
#include <vector>

#include "engine/collision/instance_query.hpp"
#include "engine/runtime/ids.hpp"
#include "engine/runtime/instance.hpp"

namespace fw {

// A tile layer of the current room as a collision target (id from Runtime::layer_get_id).
struct Tilemap {
  int layer = -1;
};

using CollisionTarget = collision::Target;

// ---- an instance at a place -----------------------------------------------------------------
// `self` as if it stood at (x, y), with its own mask, scale and angle.

bool place_meeting(const Instance& self, double x, double y, CollisionTarget target);
bool place_meeting(const Instance& self, double x, double y, Tilemap tiles);
// Nothing of the target (or no solid tile) at the place.
inline bool place_empty(const Instance& self, double x, double y, CollisionTarget target) {
  return !place_meeting(self, x, y, target);
}
inline bool place_empty(const Instance& self, double x, double y, Tilemap tiles) {
  return !place_meeting(self, x, y, tiles);
}
InstanceId instance_place(const Instance& self, double x, double y, CollisionTarget target);
std::vector<InstanceId> instance_place_list(const Instance& self, double x, double y, CollisionTarget target,
                                            bool ordered = true);

// ---- points ---------------------------------------------------------------------------------

InstanceId collision_point(double x, double y, CollisionTarget target, bool precise = true,
                           const Instance* notme = nullptr);
std::vector<InstanceId> collision_point_list(double x, double y, CollisionTarget target, bool precise = true,
                                             const Instance* notme = nullptr, bool ordered = true);
bool collision_point(double x, double y, Tilemap tiles);
// The instance at a point by its exact shape.
inline InstanceId instance_position(double x, double y, CollisionTarget target) {
  return collision_point(x, y, target, true, nullptr);
}
inline std::vector<InstanceId> instance_position_list(double x, double y, CollisionTarget target,
                                                      bool ordered = true) {
  return collision_point_list(x, y, target, true, nullptr, ordered);
}

// ---- rectangles (two opposite corners in any order, edges included) ---------------------------

InstanceId collision_rectangle(double x1, double y1, double x2, double y2, CollisionTarget target,
                               bool precise = true, const Instance* notme = nullptr);
std::vector<InstanceId> collision_rectangle_list(double x1, double y1, double x2, double y2,
                                                 CollisionTarget target, bool precise = true,
                                                 const Instance* notme = nullptr, bool ordered = true);
bool collision_rectangle(double x1, double y1, double x2, double y2, Tilemap tiles);

// ---- circles (a negative radius meets nothing; radius 0 is the centre point) ------------------

InstanceId collision_circle(double x, double y, double radius, CollisionTarget target, bool precise = true,
                            const Instance* notme = nullptr);
std::vector<InstanceId> collision_circle_list(double x, double y, double radius, CollisionTarget target,
                                              bool precise = true, const Instance* notme = nullptr,
                                              bool ordered = true);
bool collision_circle(double x, double y, double radius, Tilemap tiles);

// ---- lines (segments, both ends included) -----------------------------------------------------

InstanceId collision_line(double x1, double y1, double x2, double y2, CollisionTarget target,
                          bool precise = true, const Instance* notme = nullptr);
std::vector<InstanceId> collision_line_list(double x1, double y1, double x2, double y2, CollisionTarget target,
                                            bool precise = true, const Instance* notme = nullptr,
                                            bool ordered = true);
bool collision_line(double x1, double y1, double x2, double y2, Tilemap tiles);

}  // namespace fw
