/*
 * Turns key events into one bit per key for held, pressed and released, where an edge is set only
 * when the held bit really changes.
 */
#include "engine/input/keyboard.hpp"

#include "engine/core/log.hpp"

namespace fw::input {

void Keyboard::beginFrame() {
  pressed_.reset();
  released_.reset();
  typed_.clear();
}

bool Keyboard::keyDown(int vk) {
  if (!real(vk)) {
    log::debugf("input: key code {} is not a key", vk);
    return false;
  }
  auto i = static_cast<std::size_t>(vk);
  if (held_[i]) return false;  // key repeat
  held_[i] = true;
  pressed_[i] = true;
  return true;
}

bool Keyboard::keyUp(int vk) {
  if (!real(vk)) {
    log::debugf("input: key code {} is not a key", vk);
    return false;
  }
  auto i = static_cast<std::size_t>(vk);
  if (!held_[i]) return false;  // went down before we were listening
  held_[i] = false;
  released_[i] = true;
  return true;
}

void Keyboard::releaseAll() {
  // Keys are added to the edges already collected this frame, and a late key-up is then ignored
  // because nothing is held.
  released_ |= held_;
  held_.reset();
}

bool Keyboard::query(const std::bitset<vk::kCount>& bits, int vk) {
  // Bits 0 and 1 are never set, since keyDown() refuses those codes, so any() and none() see real
  // keys only.
  if (vk == vk::AnyKey) return bits.any();
  if (vk == vk::NoKey) return bits.none();
  return real(vk) && bits[static_cast<std::size_t>(vk)];
}

bool Keyboard::held(int vk) const { return query(held_, vk); }
bool Keyboard::pressed(int vk) const { return query(pressed_, vk); }
bool Keyboard::released(int vk) const { return query(released_, vk); }

}  // namespace fw::input
