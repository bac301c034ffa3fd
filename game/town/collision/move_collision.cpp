#include "game/town/collision/move_collision.hpp"

#include <cmath>
#include <vector>

#include "engine/collision/instance_collision.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/entity/par_entity.hpp"
#include "game/town/collision/tile_probes.hpp"

namespace fw::game {

namespace {

int signOf(double v) { return (v > 0) - (v < 0); }

// Backs off from `target - s` one pixel at a time toward `edge` while `blocked` holds and the
// point is still ahead of the edge in the direction `s`; never ends behind the edge.
template <typename Blocked>
double backOff(double target, double edge, int s, Blocked&& blocked) {
  double t = target - s;
  while (blocked(t) && (t - edge) * s > 0) t -= s;
  if ((t - edge) * s < 0) t = edge;
  return t;
}

// The solid entities whose masks touch the segment, in creation order.
std::vector<InstanceId> entitiesOn(const Instance& mover, double x1, double y1, double x2, double y2) {
  return collision_line_list(x1, y1, x2, y2, par_entity::objectIndex(), true, &mover, false);
}

bool solid(Runtime& r, InstanceId id) {
  auto* e = r.get<par_entity>(id);
  return e && e->Collider;
}

}  // namespace

bool sweepWalk(Instance& mover, SweepFields m, int collisionMap, double f, WalkBox box) {
  Runtime& r = mover.runtime();
  if (!std::isfinite(m.hSpeed)) m.hSpeed = 0;
  if (!std::isfinite(m.vSpeed)) m.vSpeed = 0;
  bool hit = false;

  // Horizontal: the leading vertical edge of the box.
  const int sx = signOf(m.hSpeed);
  m.yStart = mover.y - box.height;
  m.yEnd = mover.y;
  m.xLine = mover.x + box.halfWidth * sx;
  const double y1 = m.yStart, y2 = m.yEnd, xLine = m.xLine;
  if (sx != 0 && tilemap_get_at_v_line(xLine + m.hSpeed * f, y1, y2, collisionMap)) {
    const double t = backOff(xLine + m.hSpeed * f, xLine, sx,
                             [&](double at) { return tilemap_get_at_v_line(at, y1, y2, collisionMap); });
    mover.x = t - box.halfWidth * sx;
    m.hSpeed = 0;
    hit = true;
  }
  const double xTarget = xLine + m.hSpeed * f;
  for (InstanceId e : entitiesOn(mover, xTarget, y1, xTarget, y2)) {
    if (!solid(r, e)) continue;
    const double t = backOff(xLine + m.hSpeed * f, xLine, sx,
                             [&](double at) { return collision_line(at, y1, at, y2, e, true, &mover) == e; });
    mover.x = t - box.halfWidth * sx;
    m.hSpeed = 0;
    hit = true;
  }

  // Vertical: the top of the box moving up, else its bottom.
  const double x1 = mover.x - box.halfWidth, x2 = mover.x + box.halfWidth;
  const int sy = signOf(m.vSpeed);
  const double o = sy < 0 ? box.height : 0;
  const double yEdge = mover.y - o;
  if (sy != 0 && tilemap_get_at_h_line(yEdge + m.vSpeed * f, x1, x2, collisionMap)) {
    const double t = backOff(yEdge + m.vSpeed * f, yEdge, sy,
                             [&](double at) { return tilemap_get_at_h_line(at, x1, x2, collisionMap); });
    mover.y = t + o;
    m.vSpeed = 0;
    hit = true;
  }
  const double yTarget = yEdge + m.vSpeed * f;
  for (InstanceId e : entitiesOn(mover, x1, yTarget, x2, yTarget)) {
    if (!solid(r, e)) continue;
    const double t = backOff(yEdge + m.vSpeed * f, yEdge, sy,
                             [&](double at) { return collision_line(x1, at, x2, at, e, true, &mover) == e; });
    mover.y = t + o;
    m.vSpeed = 0;
    hit = true;
  }

  mover.x += m.hSpeed * f;
  mover.y += m.vSpeed * f;
  return hit;
}

}  // namespace fw::game
