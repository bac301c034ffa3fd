#pragma once
// Keyboard state by key code (keycodes.hpp), kept from key events alone: events pushed by
// a script or a test never reach SDL's own keyboard state, so it is not consulted.
//
// Per frame: beginFrame() clears the edges and the typed text; keyDown/keyUp/textInput
// feed the frame; readers then ask held / pressed / released. A key pressed and released
// within one frame reports both edges in that frame and is not held. A repeated keyDown
// for a key already held is no new press. Ctrl or Shift combinations are plain key state:
// read held(Control) together with pressed(letter('V')).
#include <bitset>
#include <string>
#include <string_view>

#include "engine/input/keycodes.hpp"

namespace fw::input {

class Keyboard {
 public:
  void beginFrame();
  // Answer whether the event changed anything (a new press, a release of a held key).
  bool keyDown(int vk);
  bool keyUp(int vk);
  void textInput(std::string_view utf8) { typed_ += utf8; }
  // Lets go of every key at once (the window lost the focus, so no key-up will come).
  void releaseAll();

  // vk::AnyKey asks about any key; vk::NoKey answers the opposite of AnyKey.
  bool held(int vk) const;
  bool pressed(int vk) const;
  bool released(int vk) const;
  // The characters typed this frame, UTF-8, in order.
  const std::string& typed() const { return typed_; }

 private:
  static bool real(int vk) { return vk > vk::AnyKey && vk < vk::kCount; }
  static bool query(const std::bitset<vk::kCount>& bits, int vk);
  std::bitset<vk::kCount> held_, pressed_, released_;
  std::string typed_;
};

}  // namespace fw::input
