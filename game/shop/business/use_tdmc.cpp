#include "game/shop/business/use_tdmc.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/collision/instance_collision.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/entity/par_entity.hpp"

namespace fw::game {

namespace {

int signOf(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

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
  // lies on ring r's border.
  for (int r = 1; r <= kEscapeRadiusLimit; ++r)
    for (int dx = -r; dx <= r; ++dx)
      for (int dy = -r; dy <= r; ++dy) {
        if (std::abs(dx) != r && std::abs(dy) != r) continue;  // inside: tested by an earlier ring
        o->x = sx + dx;
        o->y = sy + dy;
        if (!blocked(o->x, o->y)) {
          log::debugf("Got the F out after {} iterations", r);
          return;
        }
      }
  o->x = sx;
  o->y = sy;
  log::debugf("use_tdmc: no free place within {} pixels of ({}, {}); the owner stays", kEscapeRadiusLimit, sx, sy);
}

int TdmcRecord::cornerSlipVert(int d) const {
  const Instance* o = ownerInstance();
  if (!o) return 0;
  const double px = o->x + d * addX;
  for (int i = 1; i <= cornerSlip; ++i) {
    if (!blocked(px, o->y - i)) return -1;
    if (!blocked(px, o->y + i)) return 1;
  }
  return 0;
}

int TdmcRecord::cornerSlipHori(int d) const {
  const Instance* o = ownerInstance();
  if (!o) return 0;
  const double py = o->y + d * addY;
  for (int i = 1; i <= cornerSlip; ++i) {
    if (!blocked(o->x - i, py)) return -1;
    if (!blocked(o->x + i, py)) return 1;
  }
  return 0;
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
