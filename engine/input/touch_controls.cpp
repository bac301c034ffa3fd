/*
 * Turns the frame's touch points into verb strengths in two steps: update() works out which
 * controls are touched and where each stick stands, and forEachDrive() reports the result. A stick
 * remembers its finger from one update to the next, while a button is tested afresh each time.
 * Both steps share the control list, so forEachDrive() reflects the last update().
 */
#include "engine/input/touch_controls.hpp"

#include <algorithm>
#include <cmath>

namespace fw::input {

namespace {
bool inside(const TouchControl& c, const TouchPoint& p) {
  return std::hypot(p.x - c.x, p.y - c.y) <= c.radius;
}
}  // namespace

int TouchControls::addButton(double x, double y, double radius, std::string verb) {
  TouchControl c;
  c.id = nextId_++;
  c.kind = TouchControl::Kind::Button;
  c.x = x;
  c.y = y;
  c.radius = radius;
  c.verbs[0] = std::move(verb);
  controls_.push_back(std::move(c));
  return controls_.back().id;
}

int TouchControls::addStick(double x, double y, double radius, std::string left, std::string right,
                            std::string up, std::string down) {
  TouchControl c;
  c.id = nextId_++;
  c.kind = TouchControl::Kind::Stick;
  c.x = x;
  c.y = y;
  c.radius = radius;
  c.verbs = {std::move(left), std::move(right), std::move(up), std::move(down)};
  controls_.push_back(std::move(c));
  return controls_.back().id;
}

bool TouchControls::remove(int id) {
  return std::erase_if(controls_, [id](const TouchControl& c) { return c.id == id; }) > 0;
}

// The pointer is into the vector, so adding or removing a control can leave it dangling.
const TouchControl* TouchControls::find(int id) const {
  for (const auto& c : controls_)
    if (c.id == id) return &c;
  return nullptr;
}

// Staying below 1 keeps the divisor 1 - deadZone_ in forEachDrive() above zero.
void TouchControls::setStickDeadZone(double dz) { deadZone_ = std::clamp(dz, 0.0, 0.95); }

void TouchControls::updateStick(TouchControl& c, const TouchPoints& touches) {
  const TouchPoint* p = c.finger >= 0 ? touches.find(c.finger) : nullptr;
  if (p == nullptr || !p->held) {
    c.finger = -1;
    // A new finger takes the stick only by touching down inside it, and only one that no
    // other stick has taken.
    for (const auto& t : touches.points()) {
      bool taken = std::any_of(controls_.begin(), controls_.end(),
                               [&](const TouchControl& o) { return &o != &c && o.finger == t.finger; });
      // Requiring the down edge keeps a finger that slides in from taking the stick; requiring
      // held leaves out a tap that has already ended.
      if (t.down && t.held && !taken && inside(c, t)) {
        c.finger = t.finger;
        p = &t;
        break;
      }
    }
  }
  c.touched = c.finger >= 0;
  c.stickX = c.stickY = 0;
  // A stick without a radius can still be touched but stays centred, which avoids dividing by
  // zero.
  if (!c.touched || c.radius <= 0) return;
  double dx = (p->x - c.x) / c.radius, dy = (p->y - c.y) / c.radius;
  double len = std::hypot(dx, dy);
  if (len > 1) dx /= len, dy /= len;  // the knob stops at the rim
  c.stickX = dx;
  c.stickY = dy;
}

void TouchControls::update(const TouchPoints& touches) {
  // Sticks go first, so a finger that takes one this frame is already excluded when the buttons
  // are tested.
  for (auto& c : controls_)
    if (c.kind == TouchControl::Kind::Stick) updateStick(c, touches);
  for (auto& c : controls_) {
    if (c.kind != TouchControl::Kind::Button) continue;
    c.touched = false;
    for (const auto& t : touches.points()) {
      bool steering = std::any_of(controls_.begin(), controls_.end(),
                                  [&](const TouchControl& s) { return s.finger == t.finger; });
      // The down edge counts too, so a tap already lifted still presses the button for this frame.
      if ((t.held || t.down) && !steering && inside(c, t)) c.touched = true;
    }
  }
}

void TouchControls::forEachDrive(const std::function<void(const std::string&, double)>& fn) const {
  for (const auto& c : controls_) {
    if (!c.touched) continue;
    if (c.kind == TouchControl::Kind::Button) {
      fn(c.verbs[0], 1.0);
      continue;
    }
    // Radial dead zone, rescaled so the rim still gives 1.
    double len = std::hypot(c.stickX, c.stickY);
    if (len <= deadZone_) continue;
    // Dividing by len keeps the direction while the length is rescaled. With a dead zone of 0.2, a
    // stick at x 0.6, y 0 gives (0.6 - 0.2) / 0.8 = 0.5, so the right verb gets 0.5.
    double k = (len - deadZone_) / (1 - deadZone_) / len;
    double x = c.stickX * k, y = c.stickY * k;
    if (x < 0) fn(c.verbs[0], -x);
    if (x > 0) fn(c.verbs[1], x);
    if (y < 0) fn(c.verbs[2], -y);
    if (y > 0) fn(c.verbs[3], y);
  }
}

}  // namespace fw::input
