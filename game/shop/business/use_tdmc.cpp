#include "game/shop/business/use_tdmc.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <variant>
#include <vector>

#include "engine/collision/instance_collision.hpp"
#include "engine/collision/instance_shape.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/entity/par_entity.hpp"

namespace fw::game {

namespace {

int signOf(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// The nearest position 1 to limit pixels along the axis at which the owner's box meets no
// entity's box, from one query of the strip it would sweep: each entity blocks an interval
// of positions, and the first gap in their union is the answer. -1 when the owner or any
// entity in the strip is not a plain box (precise masks and turned rectangles are probed).
int freeAlongBoxes(InstanceId ownerId, double x, double y, bool vertical, int sign, int limit) {
  const Instance* self = rt().find(ownerId);
  if (!self || limit < 1) return limit < 1 ? limit + 1 : -1;
  const collision::Shape mine = collision::instanceShapeAt(*self, x, y);
  const auto* a = std::get_if<collision::Box>(&mine);
  if (!a) return -1;
  // The owner's box relative to (x, y), and the strip from the nearest to the farthest probe.
  const double lo = vertical ? a->top - y : a->left - x, hi = vertical ? a->bottom - y : a->right - x;
  const double base = vertical ? y : x;
  const double nearPos = base + sign, farPos = base + sign * limit;
  const double from = std::min(nearPos, farPos) + lo, to = std::max(nearPos, farPos) + hi;
  const std::vector<InstanceId> hits =
      vertical ? collision_rectangle_list(a->left, from, a->right, to, par_entity::objectIndex(), false, self, false)
               : collision_rectangle_list(from, a->top, to, a->bottom, par_entity::objectIndex(), false, self, false);
  // Blocked distances [first, last] per entity.
  std::vector<std::pair<double, double>> spans;
  spans.reserve(hits.size());
  for (InstanceId id : hits) {
    const Instance* hit = rt().find(id);
    if (!hit) continue;
    const collision::Shape theirs = collision::instanceShape(*hit);
    if (std::holds_alternative<collision::NoShape>(theirs)) continue;
    const auto* b = std::get_if<collision::Box>(&theirs);
    if (!b) return -1;
    const double bl = vertical ? b->top : b->left, bh = vertical ? b->bottom : b->right;
    // Positions p with p + hi >= bl and p + lo <= bh meet it (a shared edge meets).
    const double p0 = bl - hi, p1 = bh - lo;
    double d0 = sign > 0 ? p0 - base : base - p1, d1 = sign > 0 ? p1 - base : base - p0;
    spans.emplace_back(std::ceil(d0), std::floor(d1));
  }
  std::sort(spans.begin(), spans.end());
  double candidate = 1;
  for (const auto& [d0, d1] : spans) {
    if (d1 < candidate) continue;
    if (d0 > candidate) break;
    candidate = d1 + 1;
    if (candidate > limit) return limit + 1;
  }
  return static_cast<int>(candidate);
}
}  // namespace

TdmcRecord use_tdmc(Instance& owner, TdmcRecord::CollisionTest test, int cornerSlip, double cornerSlipSpeedFactor,
                    double spriteCatchupFactor) {
  TdmcRecord r;
  r.drawX = owner.x;
  r.drawY = owner.y;
  r.cornerSlip = cornerSlip;
  r.cornerSlipSpeedFactor = cornerSlipSpeedFactor;
  r.owner = owner.id();
  r.spriteCatchupFactor = spriteCatchupFactor;
  if (test) {
    r.placeMeeting = std::move(test);
  } else {
    // The owner's mask against every world entity, solid or not; place_meeting leaves the
    // owner itself out and reads the collision broad phase.
    const InstanceId id = owner.id();
    r.placeMeeting = [id](double x, double y) {
      const Instance* self = rt().find(id);
      return self && place_meeting(*self, x, y, par_entity::objectIndex());
    };
    r.freeAlong = [id](double x, double y, bool vertical, int sign, int limit) {
      return freeAlongBoxes(id, x, y, vertical, sign, limit);
    };
  }
  return r;
}

Instance* TdmcRecord::ownerInstance() const {
  Runtime* r = Runtime::currentPtr();
  return r ? r->find(owner) : nullptr;
}

double TdmcRecord::approach(double value, double target, double amount) {
  if (value < target) return std::min(value + amount, target);
  return std::max(value - amount, target);
}

void TdmcRecord::updateDrawPos() {
  const Instance* o = ownerInstance();
  if (!o) return;
  drawX += spriteCatchupFactor * (o->x - drawX);
  drawY += spriteCatchupFactor * (o->y - drawY);
}

void TdmcRecord::spdDir(double speed, double direction) {
  const double a = direction * std::numbers::pi / 180.0;
  xSpdYSpd(speed * std::cos(a), -speed * std::sin(a));
}

void TdmcRecord::unstick() {
  Instance* o = ownerInstance();
  if (!o || !blocked(o->x, o->y)) return;
  const double sx = o->x, sy = o->y;
  // Offsets nearer than r were all blocked in the rings before, so the first free place
  // lies on ring r's border: only the border is tested. The owner is moved once, to the
  // place found (moving it for every probe would refile it in the broad phase each time).
  for (int r = 1; r <= kEscapeRadiusLimit; ++r)
    for (int dx = -r; dx <= r; ++dx) {
      const bool edgeColumn = dx == -r || dx == r;
      for (int dy = -r; dy <= r; dy += edgeColumn ? 1 : 2 * r) {
        if (!blocked(sx + dx, sy + dy)) {
          o->x = sx + dx;
          o->y = sy + dy;
          log::debugf("Got the F out after {} iterations", r);
          return;
        }
      }
    }
  log::debugf("use_tdmc: no free place within {} pixels of ({}, {}); the owner stays", kEscapeRadiusLimit, sx, sy);
}

int TdmcRecord::nearestFree(double px, double py, bool vertical, int sign, int limit) const {
  if (freeAlong) {
    const int found = freeAlong(px, py, vertical, sign, limit);
    if (found >= 0) return found <= limit ? found : cornerSlip + 1;
  }
  for (int i = 1; i <= limit; ++i)
    if (!blocked(vertical ? px : px + sign * i, vertical ? py + sign * i : py)) return i;
  return cornerSlip + 1;
}

// The two searches test up (left) before down (right) at each distance; searching each way
// on its own, down no further than the opening found up, gives the same answer.
int TdmcRecord::cornerSlipVert(int d) const {
  const Instance* o = ownerInstance();
  if (!o) return 0;
  const double px = o->x + d * addX;
  const int up = nearestFree(px, o->y, true, -1, cornerSlip);
  const int down = nearestFree(px, o->y, true, 1, std::min(cornerSlip, up - 1));
  if (down < up && down <= cornerSlip) return 1;
  return up <= cornerSlip ? -1 : 0;
}

int TdmcRecord::cornerSlipHori(int d) const {
  const Instance* o = ownerInstance();
  if (!o) return 0;
  const double py = o->y + d * addY;
  const int left = nearestFree(o->x, py, false, -1, cornerSlip);
  const int right = nearestFree(o->x, py, false, 1, std::min(cornerSlip, left - 1));
  if (right < left && right <= cornerSlip) return 1;
  return left <= cornerSlip ? -1 : 0;
}

void TdmcRecord::xSpdYSpd(double xSpeed, double ySpeed) {
  unstick();
  againstWall = {};
  Instance* o = ownerInstance();
  if (!o) return;
  xSpdLeft += xSpeed;
  ySpdLeft += ySpeed;
  int lastX = 0, lastY = 0;
  const double budget = 10 * std::ceil(std::abs(xSpdLeft) + std::abs(ySpdLeft));
  double passes = 0;
  while (std::abs(xSpdLeft) >= 1 || std::abs(ySpdLeft) >= 1) {
    if (std::abs(xSpdLeft) >= 1) {
      const int d = signOf(xSpdLeft);
      xSpdLeft = approach(xSpdLeft, 0, 1);  // spent even when blocked
      const double px = o->x + d * addX;
      if (ignoreCollision || !blocked(px, o->y)) {
        o->x += d;
        lastX = 0;
      } else {
        lastX = d;
        if (!blocked(px, o->y - 1)) ySpdLeft -= 1;
        else if (!blocked(px, o->y + 1)) ySpdLeft += 1;
        else againstWall.hori = d;
      }
    }
    if (std::abs(ySpdLeft) >= 1) {
      const int d = signOf(ySpdLeft);
      ySpdLeft = approach(ySpdLeft, 0, 1);
      const double py = o->y + d * addY;
      if (ignoreCollision || !blocked(o->x, py)) {
        o->y += d;
        lastY = 0;
      } else {
        lastY = d;
        if (!blocked(o->x - 1, py)) xSpdLeft -= 1;
        else if (!blocked(o->x + 1, py)) xSpdLeft += 1;
        else againstWall.vert = d;
      }
    }
    if (++passes > budget) {
      // Nudges and slides can feed each other; the call gives up what is left.
      xSpdLeft = ySpdLeft = 0;
      break;
    }
  }
  // The slide is only owed here; the next call walks it.
  if (againstWall.hori != 0 && againstWall.vert == 0)
    ySpdLeft += cornerSlipVert(againstWall.hori) * cornerSlipSpeedFactor;
  if (againstWall.vert != 0 && againstWall.hori == 0)
    xSpdLeft += cornerSlipHori(againstWall.vert) * cornerSlipSpeedFactor;
  if (lastX != 0 || lastY != 0) againstWall = {lastX, lastY};
  updateDrawPos();
}

}  // namespace fw::game
