#pragma once
// use_tdmc: pixel-exact top-down movement for one instance (its owner), with corner slipping
// and a stuck escape. The owner keeps the record it returns and calls spdDir (or xSpdYSpd)
// once a step while it walks, and also with speed 0 while it stands, so that its draw
// position keeps easing and an overlap is resolved; it draws at (drawX, drawY).
//
// One movement call, xSpdYSpd(xs, ys):
//   1  the stuck escape (unstick): an owner that overlaps something is pushed out first
//   2  againstWall cleared; the speeds added to the remainders
//   3  passes while a remainder is at least 1: one pixel on x, then one on y. A pixel is spent
//      whether or not it moves; a blocked one tries a one-pixel nudge on the other axis (up or
//      left first) by feeding that axis's remainder. Passes are capped at ten times the
//      ceiling of the remainders' total, after which both remainders are dropped
//   4  corner slip: a face blocked with both nudges (and only on one axis) looks along it for
//      the nearest opening and adds cornerSlipSpeedFactor toward it to the other remainder,
//      to be walked by the next call
//   5  againstWall: the last attempted pixel's blocked direction per axis, when any
//   6  the draw position eases toward the owner by spriteCatchupFactor
// The owner's coordinates change only by whole pixels. Speeds are per call (not scaled by
// the frame-time factor). Nothing is allocated per call.
#include <functional>

#include "engine/runtime/ids.hpp"

namespace fw {
class Instance;
}

namespace fw::game {

class TdmcRecord {
 public:
  // True where the owner would be blocked with its position at (x, y).
  using CollisionTest = std::function<bool(double x, double y)>;

  struct Wall {
    int hori = 0, vert = 0;  // -1, 0 or 1 per axis
  };

  // Smoothed position at which the owner draws itself.
  double drawX = 0, drawY = 0;
  // Where the last movement call met a wall, per axis.
  Wall againstWall;
  // Movement asked for and not yet made: the sub-pixel remainders plus any slide still owed.
  double xSpdLeft = 0, ySpdLeft = 0;
  // How far along a blocked face the corner-slip search looks each way (whole pixels).
  int cornerSlip = 9999;
  // How much movement along the face a found opening adds to the remainder.
  double cornerSlipSpeedFactor = 3;
  InstanceId owner;
  // Every pixel moves without consulting the test (the stuck escape still runs).
  bool ignoreCollision = false;
  // Share of the gap to the owner that the draw position covers per call.
  double spriteCatchupFactor = 0.2;
  CollisionTest placeMeeting;
  // Optional, for long searches: the nearest free probe 1 to `limit` pixels from (x, y) along
  // an axis (vertical: true) in direction sign (-1, 1), limit + 1 when none is, or -1 when
  // it cannot tell (then every pixel is probed). The default test answers for plain boxes
  // from one query of the strip searched.
  using FreeAlong = std::function<int(double x, double y, bool vertical, int sign, int limit)>;
  FreeAlong freeAlong;
  // How far ahead, per one-pixel step, the probe looks on each axis.
  double addX = 1, addY = 1;

  // One movement call with speed and direction (degrees, counter-clockwise, 0 right, 90 up).
  void spdDir(double speed, double direction);
  // One movement call with a speed per axis (pixels; y grows downward).
  void xSpdYSpd(double xSpeed, double ySpeed);

  // value moved toward target by amount without passing it.
  static double approach(double value, double target, double amount);
  void updateDrawPos();
  // Pushes an owner that overlaps an obstacle to the nearest free place: rings of radius
  // 1, 2, ... around it, column by column from the left, each column from the top.
  void unstick();
  // For a face blocked in direction d: -1 when the nearest opening along it is up (or left),
  // 1 when down (or right), 0 when none lies within cornerSlip; up and left win a tie.
  int cornerSlipVert(int d) const;
  int cornerSlipHori(int d) const;

  // A caller's own test that is true everywhere would make the escape endless; it stops at
  // this radius with a debug line and leaves the owner where it was.
  static constexpr int kEscapeRadiusLimit = 512;

 private:
  // The nearest free probe along one axis from (px, py), 1 to cornerSlip away, or
  // cornerSlip + 1 when none is free (searching no further than `limit`).
  int nearestFree(double px, double py, bool vertical, int sign, int limit) const;
  bool blocked(double x, double y) const { return placeMeeting && placeMeeting(x, y); }
  Instance* ownerInstance() const;
};

// A record owned by `owner`. Leaving an argument out takes its default: the collision test
// "the owner's mask meets any par_entity but itself, solid or not", a corner-slip distance
// of 9999, a slip speed factor of 3 and a catch-up factor of 0.2.
TdmcRecord use_tdmc(Instance& owner, TdmcRecord::CollisionTest test = {}, int cornerSlip = 9999,
                    double cornerSlipSpeedFactor = 3, double spriteCatchupFactor = 0.2);

}  // namespace fw::game
