/*
 * Tracks pads in eight numbered slots. A slot has to be connected first, because button, axis and
 * disconnect calls all go through usable(), which turns away other slots with a debug line. Axes
 * are stored clamped but uncut, and cut() applies the dead zone on each read, so a new dead zone
 * takes effect at once. beginFrame() has to run before the frame's events, since it wipes the
 * press and release edges but leaves held buttons and axes alone.
 */
#include "engine/input/gamepads.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"

namespace fw::input {

namespace {
// family() returns a reference, so its empty answer needs an object that outlives the call.
const std::string kNoFamily;
bool validButton(int b) { return b >= 0 && b < pad::kButtons; }
bool validAxis(int a) { return a >= 0 && a < pad::kAxes; }
bool isTrigger(int a) { return a == pad::TriggerLeft || a == pad::TriggerRight; }
}  // namespace

void Gamepads::beginFrame() {
  for (auto& s : slots_) {
    s.pressed.reset();
    s.released.reset();
  }
}

const Gamepads::Slot* Gamepads::slot(int s) const {
  if (s < 0 || s >= kSlots) return nullptr;
  return &slots_[static_cast<std::size_t>(s)];
}

bool Gamepads::usable(int s, const char* what) const {
  const Slot* p = slot(s);
  if (p == nullptr) {
    log::debugf("input: pad {}: slot {} is not 0 .. {}", what, s, kSlots - 1);
    return false;
  }
  if (!p->connected) {
    log::debugf("input: pad {}: slot {} is not connected", what, s);
    return false;
  }
  return true;
}

bool Gamepads::connect(int s, std::string family) {
  if (slot(s) == nullptr) {
    log::debugf("input: pad connect: slot {} is not 0 .. {}", s, kSlots - 1);
    return false;
  }
  Slot& p = slots_[static_cast<std::size_t>(s)];
  p.connected = true;
  p.family = std::move(family);
  return true;
}

bool Gamepads::disconnect(int s) {
  if (!usable(s, "disconnect")) return false;
  Slot& p = slots_[static_cast<std::size_t>(s)];
  // Held buttons turn into release edges before held is cleared, or the releases would be lost.
  // released() does not ask for a connection, so these edges stay readable until the next
  // beginFrame().
  p.released |= p.held;
  p.held.reset();
  p.raw.fill(0);
  p.connected = false;
  p.family.clear();
  return true;
}

bool Gamepads::button(int s, int b, bool down) {
  if (!usable(s, "button")) return false;
  if (!validButton(b)) {
    log::debugf("input: pad button {} is not 0 .. {}", b, pad::kButtons - 1);
    return false;
  }
  Slot& p = slots_[static_cast<std::size_t>(s)];
  auto i = static_cast<std::size_t>(b);
  if (down == p.held[i]) return false;
  p.held[i] = down;
  (down ? p.pressed : p.released)[i] = true;
  // A release is recorded above but still answers false; only a new press answers true.
  return down;
}

bool Gamepads::axis(int s, int a, double value) {
  if (!usable(s, "axis")) return false;
  if (!validAxis(a)) {
    log::debugf("input: pad axis {} is not 0 .. {}", a, pad::kAxes - 1);
    return false;
  }
  Slot& p = slots_[static_cast<std::size_t>(s)];
  value = std::clamp(value, isTrigger(a) ? 0.0 : -1.0, 1.0);
  double& raw = p.raw[static_cast<std::size_t>(a)];
  if (raw == value) return false;
  raw = value;
  // The stick is judged as a whole: with y at 0.8, moving x to 0.05 counts although 0.05 alone is
  // inside the dead zone. Moving an axis to exactly 0 does not count.
  return cut(p, a) != 0;
}

double Gamepads::cut(const Slot& p, int a) const {
  double v = p.raw[static_cast<std::size_t>(a)];
  if (isTrigger(a)) return v <= deadZone_ ? 0.0 : (v - deadZone_) / (1 - deadZone_);
  // The stick's other axis: x pairs with y (0-1, 2-3).
  double other = p.raw[static_cast<std::size_t>(a ^ 1)];
  double mag = std::hypot(v, other);
  // With the default 0.25, a stick at (0.3, 0.4) has mag 0.5 and scaled 0.25 / 0.75 = 0.333, so x
  // reads 0.6 * 0.333 = 0.2. This test also keeps a centred stick from dividing by zero when the
  // dead zone is 0.
  if (mag <= deadZone_) return 0.0;
  double scaled = std::min(1.0, (mag - deadZone_) / (1 - deadZone_));
  return v / mag * scaled;
}

bool Gamepads::connected(int s) const {
  const Slot* p = slot(s);
  return p != nullptr && p->connected;
}

const std::string& Gamepads::family(int s) const {
  const Slot* p = slot(s);
  return p != nullptr && p->connected ? p->family : kNoFamily;
}

bool Gamepads::held(int s, int b) const {
  const Slot* p = slot(s);
  return p != nullptr && validButton(b) && p->held[static_cast<std::size_t>(b)];
}
bool Gamepads::pressed(int s, int b) const {
  const Slot* p = slot(s);
  return p != nullptr && validButton(b) && p->pressed[static_cast<std::size_t>(b)];
}
bool Gamepads::released(int s, int b) const {
  const Slot* p = slot(s);
  return p != nullptr && validButton(b) && p->released[static_cast<std::size_t>(b)];
}

bool Gamepads::anyHeld(int b) const {
  for (int s = 0; s < kSlots; ++s)
    if (held(s, b)) return true;
  return false;
}
bool Gamepads::anyPressed(int b) const {
  for (int s = 0; s < kSlots; ++s)
    if (pressed(s, b)) return true;
  return false;
}
bool Gamepads::anyReleased(int b) const {
  for (int s = 0; s < kSlots; ++s)
    if (released(s, b)) return true;
  return false;
}

double Gamepads::value(int s, int a) const {
  const Slot* p = slot(s);
  if (p == nullptr || !p->connected || !validAxis(a)) return 0;
  return cut(*p, a);
}

double Gamepads::rawAxis(int s, int a) const {
  const Slot* p = slot(s);
  if (p == nullptr || !validAxis(a)) return 0;
  return p->raw[static_cast<std::size_t>(a)];
}

int Gamepads::connectedCount() const {
  return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& p) { return p.connected; }));
}

int Gamepads::freeSlot() const {
  for (int s = 0; s < kSlots; ++s)
    if (!slots_[static_cast<std::size_t>(s)].connected) return s;
  return -1;
}

// The upper limit keeps 1 - deadZone_, the divisor in cut(), well above zero.
void Gamepads::setDeadZone(double dz) { deadZone_ = std::clamp(dz, 0.0, 0.95); }

}  // namespace fw::input
