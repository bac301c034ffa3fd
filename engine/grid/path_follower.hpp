#pragma once
// PathFollower: walks one instance along a Path. Each step() moves the position along the
// path by the speed (pixels per step, negative walks backwards) times the path's speed
// factor at the current position; the caller copies x() and y() into the instance. Steps are
// not scaled by the frame-time factor: a caller that wants that scales the speed itself.
//
// At an end of the path the end action decides: Stop keeps the position at that end (1, or
// 0 walking backwards) and stops; Restart jumps back to the other end and goes on; Continue
// goes on from where it stands, the path moved so that it starts there again; Reverse turns
// round. Distance left over at an end is carried on, so a follower keeps its speed.
#include <memory>

#include "engine/grid/path.hpp"

namespace fw {

enum class PathEndAction { Stop, Restart, Continue, Reverse };

class PathFollower {
 public:
  // Starts walking `path` from its first point (its last with a negative speed). With
  // `absolute` the path is walked where it lies; otherwise it is moved so that its start lies
  // at (x, y), the instance's position. The follower shares the path: changes to it show.
  void start(std::shared_ptr<const Path> path, double speed, PathEndAction action, bool absolute, double x,
             double y);
  // Ends the walk where it stands (the path is released).
  void stop();

  // One step; answers whether an end of the path was reached during it.
  bool step();

  bool active() const { return active_; }
  const Path* path() const { return path_.get(); }
  double position() const { return position_; }
  // Jumps to a fraction of the path (clamped to 0..1).
  void setPosition(double fraction);
  double speed() const { return speed_; }
  void setSpeed(double speed) { speed_ = speed; }
  PathEndAction endAction() const { return action_; }
  void setEndAction(PathEndAction a) { action_ = a; }

  // Where the follower stands: the path's point at the position, moved by the offset.
  double x() const { return x_; }
  double y() const { return y_; }
  // Degrees (0 right, 90 up) of the last movement; unchanged by steps that do not move.
  double direction() const { return direction_; }
  // The speed factor (per cent) of the path at the current position.
  double speedFactor() const;

 private:
  void place();
  void shiftByPathSpan(double times);

  std::shared_ptr<const Path> path_;
  bool active_ = false;
  double position_ = 0;
  double speed_ = 0;
  PathEndAction action_ = PathEndAction::Stop;
  double offsetX_ = 0, offsetY_ = 0;
  double x_ = 0, y_ = 0;
  double direction_ = 0;
};

}  // namespace fw
