/*
 * Keeps the pointer position, the wheel total and button bit masks, in which a change of a
 * button's held bit also sets its edge bit.
 */
#include "engine/input/mouse.hpp"

#include "engine/core/log.hpp"

namespace fw::input {

void Mouse::beginFrame() {
  pressed_ = released_ = 0;
  wheel_ = 0;
}

void Mouse::move(double guiX, double guiY) {
  x_ = guiX;
  y_ = guiY;
}

bool Mouse::button(int b, bool down) {
  if (!valid(b)) {
    log::debugf("input: mouse button {} is not a button", b);
    return false;
  }
  unsigned bit = 1u << b;
  // Button 3 is bit 3, mask 8; a repeat of the state it already has sets no edge.
  if (down == ((held_ & bit) != 0)) return false;
  if (down) {
    held_ |= bit;
    pressed_ |= bit;
  } else {
    held_ &= ~bit;
    released_ |= bit;
  }
  return true;
}

void Mouse::releaseAll() {
  released_ |= held_;
  held_ = 0;
}

bool Mouse::held(int b) const { return query(held_, b); }
bool Mouse::pressed(int b) const { return query(pressed_, b); }
bool Mouse::released(int b) const { return query(released_, b); }

void Mouse::setView(double x, double y, double w, double h) {
  viewX_ = x;
  viewY_ = y;
  viewW_ = w;
  viewH_ = h;
}

void Mouse::setGuiSize(double w, double h) {
  // Both sizes are divisors in toRoomX() and toRoomY(), so zero or less keeps the previous size.
  if (w <= 0 || h <= 0) {
    log::debugf("input: interface size {}x{} ignored", w, h);
    return;
  }
  guiW_ = w;
  guiH_ = h;
}

}  // namespace fw::input
