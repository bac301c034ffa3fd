#include "engine/grid/path_follower.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fw {

void PathFollower::start(std::shared_ptr<const Path> path, double speed, PathEndAction action, bool absolute,
                         double x, double y) {
  path_ = std::move(path);
  speed_ = speed;
  action_ = action;
  active_ = path_ != nullptr && path_->pointCount() > 0;
  position_ = speed < 0 ? 1.0 : 0.0;
  offsetX_ = offsetY_ = 0;
  x_ = x;
  y_ = y;
  if (!active_) return;
  if (!absolute) {
    const PathPoint p = path_->at(position_);
    offsetX_ = x - p.x;
    offsetY_ = y - p.y;
  }
  place();
}

void PathFollower::stop() {
  active_ = false;
  path_.reset();
}

void PathFollower::setPosition(double fraction) {
  position_ = std::clamp(fraction, 0.0, 1.0);
  if (path_) place();
}

double PathFollower::speedFactor() const { return path_ ? path_->at(position_).speed : 100.0; }

void PathFollower::place() {
  const PathPoint p = path_->at(position_);
  x_ = p.x + offsetX_;
  y_ = p.y + offsetY_;
}

// Continue: the path is carried along by its own start-to-end span, once per lap.
void PathFollower::shiftByPathSpan(double times) {
  const PathPoint a = path_->at(0), b = path_->at(1);
  offsetX_ += (b.x - a.x) * times;
  offsetY_ += (b.y - a.y) * times;
}

bool PathFollower::step() {
  if (!active_ || speed_ == 0) return false;
  const double len = path_->length();
  const double oldX = x_, oldY = y_;
  bool ended = false;
  if (len <= 0) {
    // Nothing to walk: the walk is over at once, whatever the end action.
    position_ = speed_ > 0 ? 1.0 : 0.0;
    active_ = false;
    place();
    return true;
  }
  double pos = position_ + speed_ * speedFactor() / 100.0 / len;
  bool jumped = false;
  if (pos >= 1.0 || pos <= 0.0) {
    const bool forward = speed_ > 0;
    const bool past = forward ? pos >= 1.0 : pos <= 0.0;
    if (past) {
      ended = true;
      switch (action_) {
        case PathEndAction::Stop:
          pos = forward ? 1.0 : 0.0;
          active_ = false;
          break;
        case PathEndAction::Restart: {
          pos -= std::floor(pos);  // 1.25 -> 0.25, -0.25 -> 0.75
          if (!forward && pos == 0.0) pos = 1.0;
          jumped = true;
          break;
        }
        case PathEndAction::Continue: {
          const double laps = std::floor(pos);
          pos -= laps;
          if (!forward && pos == 0.0) {
            pos = 1.0;
            shiftByPathSpan(laps - 1);
          } else {
            shiftByPathSpan(laps);
          }
          break;
        }
        case PathEndAction::Reverse: {
          // Fold the overshoot back into 0..1, counted in the walking direction (q >= 1 is
          // past the end ahead); every end reached turns round once.
          const double q = forward ? pos : 1.0 - pos;
          const double folds = std::floor(q);
          const double r = std::fmod(q, 2.0);
          const double back = r > 1.0 ? 2.0 - r : r;
          pos = forward ? back : 1.0 - back;
          if (std::fmod(folds, 2.0) != 0) speed_ = -speed_;
          break;
        }
      }
    }
  }
  position_ = pos;
  place();
  double dx = x_ - oldX, dy = y_ - oldY;
  if (jumped) {
    // After a jump only the part walked from the new start counts as movement.
    const PathPoint from = path_->at(speed_ > 0 ? 0.0 : 1.0);
    dx = x_ - (from.x + offsetX_);
    dy = y_ - (from.y + offsetY_);
  }
  if (dx != 0 || dy != 0) {
    double deg = std::atan2(-dy, dx) * 180.0 / std::numbers::pi;
    if (deg < 0) deg += 360.0;
    direction_ = deg;
  }
  return ended;
}

}  // namespace fw
