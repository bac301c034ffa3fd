#pragma once
// Gamepad state by slot: connection and family, buttons with per-frame edges, and axes
// with a dead zone. Fed by the SDL game-controller translation (sdl_gamepads.hpp) or by a
// script through the same calls.
//
// Buttons are named by position, in SDL's game-controller order: face button South is A on
// Xbox pads and Cross on PlayStation pads, whatever the label says (the SDL side asks for
// positional buttons on Nintendo pads too). Axes: sticks -1 .. 1 with "down" positive on
// the vertical axes, triggers 0 .. 1.
//
// Dead zone: a stick is cut radially (its x and y together), so a diagonal is not cut
// harder than a straight push, and the rest is rescaled to reach 1 at the rim; a trigger
// is cut and rescaled on its own.
#include <array>
#include <bitset>
#include <string>

namespace fw::input {

namespace pad {
enum Button : int {
  South = 0,
  East = 1,
  West = 2,
  North = 3,
  Back = 4,
  Guide = 5,
  Start = 6,
  LeftStick = 7,
  RightStick = 8,
  LeftShoulder = 9,
  RightShoulder = 10,
  DpadUp = 11,
  DpadDown = 12,
  DpadLeft = 13,
  DpadRight = 14,
  kButtons = 21,  // SDL also knows misc, four paddles and the touchpad click
};
enum Axis : int { LeftX = 0, LeftY = 1, RightX = 2, RightY = 3, TriggerLeft = 4, TriggerRight = 5, kAxes = 6 };
}  // namespace pad

class Gamepads {
 public:
  static constexpr int kSlots = 8;

  void beginFrame();
  // Connecting a connected slot only renames its family. Disconnecting lets go of its
  // buttons (their released edges show this frame) and centres its axes.
  bool connect(int slot, std::string family);
  bool disconnect(int slot);
  // Answers whether this was a new press.
  bool button(int slot, int button, bool down);
  // Answers whether the move counts as the player using the pad: the axis changed and
  // lies outside the dead zone after it (a resting stick's noise does not count).
  bool axis(int slot, int axis, double value);

  bool connected(int slot) const;
  // "" for a slot that is not connected.
  const std::string& family(int slot) const;
  bool held(int slot, int button) const;
  bool pressed(int slot, int button) const;
  bool released(int slot, int button) const;
  // Over every connected slot.
  bool anyHeld(int button) const;
  bool anyPressed(int button) const;
  bool anyReleased(int button) const;
  // An axis with the dead zone applied; rawAxis as fed.
  double value(int slot, int axis) const;
  double rawAxis(int slot, int axis) const;
  int connectedCount() const;
  // The lowest slot not connected, -1 when all are taken.
  int freeSlot() const;

  // 0 .. 0.95; 0.25 unless set.
  void setDeadZone(double dz);
  double deadZone() const { return deadZone_; }

 private:
  struct Slot {
    bool connected = false;
    std::string family;
    std::bitset<pad::kButtons> held, pressed, released;
    std::array<double, pad::kAxes> raw{};
  };
  bool usable(int slot, const char* what) const;
  const Slot* slot(int s) const;
  double cut(const Slot& s, int axis) const;
  std::array<Slot, kSlots> slots_{};
  double deadZone_ = 0.25;
};

}  // namespace fw::input
