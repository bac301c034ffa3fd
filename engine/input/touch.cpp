#include "engine/input/touch.hpp"

#include <algorithm>

#include "engine/core/log.hpp"

namespace fw::input {

void TouchPoints::beginFrame() {
  std::erase_if(points_, [](const TouchPoint& p) { return !p.held; });
  for (auto& p : points_) p.down = p.up = false;
}

TouchPoint* TouchPoints::findMut(int finger) {
  for (auto& p : points_)
    if (p.finger == finger) return &p;
  return nullptr;
}

const TouchPoint* TouchPoints::find(int finger) const {
  for (const auto& p : points_)
    if (p.finger == finger) return &p;
  return nullptr;
}

bool TouchPoints::event(int finger, int phase, double x, double y) {
  TouchPoint* p = findMut(finger);
  switch (phase) {
    case touch_phase::Down:
    case touch_phase::Move: {
      bool fresh = p == nullptr || !p->held;
      if (p == nullptr) {
        points_.push_back({finger, x, y});
        p = &points_.back();
      }
      p->x = x;
      p->y = y;
      // A move of a finger we never saw go down (it touched before we listened) is held
      // without a down edge.
      if (fresh) {
        p->held = true;
        p->down = phase == touch_phase::Down;
      }
      return fresh && phase == touch_phase::Down;
    }
    case touch_phase::Up:
      // The lift keeps the last known position: some sources send none with it.
      if (p == nullptr || !p->held) return false;
      p->held = false;
      p->up = true;
      return false;
    default:
      log::debugf("input: touch phase {} is not 0 (down), 1 (move) or 2 (up)", phase);
      return false;
  }
}

void TouchPoints::releaseAll() {
  for (auto& p : points_)
    if (p.held) {
      p.held = false;
      p.up = true;
    }
}

bool TouchPoints::anyHeld() const {
  return std::any_of(points_.begin(), points_.end(), [](const TouchPoint& p) { return p.held; });
}

bool TouchPoints::anyDown() const {
  return std::any_of(points_.begin(), points_.end(), [](const TouchPoint& p) { return p.down; });
}

}  // namespace fw::input
