#pragma once
// The input-verb layer: named verbs ("Interact", "Menu" ...) bound to keys, mouse buttons,
// pad buttons, stick and trigger directions and on-screen touch controls. Game code asks
// about verbs, not devices, so every way of playing drives the same screens.
//
//   Verbs verbs(devices);
//   verbs.setTable(table);          // once at start
//   per frame, after the events:  verbs.update();
//   verbs.pressed("Interact"), verbs.held("Left"), verbs.direction("Left", "Right", "Up", "Down")
//
// A verb is held while any of its bindings is (a stick, trigger or touch stick once past
// the table's axis threshold). Pressed and released are one-frame edges of that; a tap
// that goes down and up within one frame still shows as pressed and held in its frame and
// released in the next, so no short press is lost. Long: held for longFrames frames
// (longPressed is the one frame it gets there). Double: a press within doubleFrames frames
// of the previous one; the pair is used up, so a third quick press starts a new pair.
// Frames are the layer's update() calls.
//
// The cursor is the pointer widgets hover with, in interface coordinates; while the mouse
// drives it, it follows the mouse at every update().
//
// Sections: bindings and table, Verbs (verbs, cursor, sources, touch controls).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/input/devices.hpp"
#include "engine/input/touch_controls.hpp"

namespace fw::input {

// --- bindings and table -------------------------------------------------------------------------

struct Binding {
  enum class Kind : std::uint8_t { Key, MouseButton, PadButton, PadAxis };
  Kind kind = Kind::Key;
  int code = 0;  // key code, mouse button, pad button or pad axis
  int sign = 1;  // PadAxis: +1 or -1, the half of the axis that drives the verb

  static Binding key(int vk) { return {Kind::Key, vk, 1}; }
  static Binding mouseButton(int button) { return {Kind::MouseButton, button, 1}; }
  static Binding padButton(int button) { return {Kind::PadButton, button, 1}; }
  // A stick direction ("down" is the positive vertical half) or a trigger (sign +1).
  static Binding padAxis(int axis, int sign) { return {Kind::PadAxis, axis, sign < 0 ? -1 : 1}; }
  bool operator==(const Binding&) const = default;
};

struct VerbDef {
  std::string name;  // case-sensitive
  std::vector<Binding> keyboardMouse;
  std::vector<Binding> gamepad;
};

struct VerbTable {
  std::vector<VerbDef> verbs;
  int longFrames = 30;         // a long press: held this many frames
  int doubleFrames = 15;       // a double press: the second press within this many frames
  double axisThreshold = 0.5;  // a stick, trigger or touch stick past this holds its verb
};

// --- Verbs ---------------------------------------------------------------------------------------

class Verbs {
 public:
  explicit Verbs(Devices& devices);
  ~Verbs();
  Verbs(const Verbs&) = delete;
  Verbs& operator=(const Verbs&) = delete;

  // The run's verb layer (set by the app; tests set their own).
  static Verbs* currentPtr();
  static Verbs& current();
  static void setCurrent(Verbs* v);

  // Replaces the table and forgets every verb's state. A name given twice merges its
  // bindings (with a debug line).
  void setTable(VerbTable table);
  const VerbTable& table() const { return table_; }
  // Reads the devices and the touch controls once per frame, after the frame's events.
  void update();
  long frame() const { return frame_; }

  // --- verbs ---------------------------------------------------------------------------------
  // An unknown name answers false / 0 and writes one debug line per name.
  bool has(std::string_view verb) const { return index_.find(verb) != index_.end(); }
  bool held(std::string_view verb) const;
  bool pressed(std::string_view verb) const;
  bool released(std::string_view verb) const;
  bool longHeld(std::string_view verb) const;
  bool longPressed(std::string_view verb) const;
  bool doublePressed(std::string_view verb) const;
  // Consecutive frames held, counting this one (0 when not held).
  int heldFrames(std::string_view verb) const;
  // Strength 0 .. 1: 1 for keys and buttons, how far past the dead zone for sticks.
  double value(std::string_view verb) const;
  // Direction in degrees (0 right, 90 up, counter-clockwise) of the four verbs' strengths,
  // or none when they cancel out or none is driven.
  std::optional<double> direction(std::string_view left, std::string_view right, std::string_view up,
                                  std::string_view down) const;

  // --- cursor --------------------------------------------------------------------------------
  double cursorX() const { return cursorX_; }
  double cursorY() const { return cursorY_; }
  double cursorRoomX() const { return devices_.mouse().toRoomX(cursorX_); }
  double cursorRoomY() const { return devices_.mouse().toRoomY(cursorY_); }
  void setCursor(double guiX, double guiY);
  // While set (as it starts), the cursor follows the mouse.
  void setMouseDrivesCursor(bool on);
  bool mouseDrivesCursor() const { return mouseDrives_; }

  // --- sources -------------------------------------------------------------------------------
  std::vector<Source> sourcesInUse() const { return devices_.sourcesInUse(); }
  std::optional<Source> currentSource() const { return devices_.currentSource(); }
  const std::string& gamepadFamily() const { return devices_.gamepadFamily(); }

  TouchControls& touchControls() { return touch_; }
  const TouchControls& touchControls() const { return touch_; }
  Devices& devices() { return devices_; }
  const Devices& devices() const { return devices_; }

 private:
  struct State {
    bool held = false, pressed = false, released = false, doubled = false;
    int heldFrames = 0;
    long lastPress = -1;  // frame of the press that may start a double, -1 none
    double value = 0;
  };
  struct Reading {
    double value = 0;
    bool tapped = false;  // went down this frame (even if already up again)
  };
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  Reading read(const Binding& b) const;
  const State* state(std::string_view verb) const;
  void advance(State& s, const Reading& r);

  Devices& devices_;
  VerbTable table_;
  std::vector<State> states_;
  std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> index_;
  mutable std::unordered_set<std::string, Hash, std::equal_to<>> reported_;
  TouchControls touch_;
  long frame_ = 0;
  double cursorX_ = 0, cursorY_ = 0;
  bool mouseDrives_ = true;
};

}  // namespace fw::input
