#pragma once
// Devices: every input device of the run and the operating-system services, one instance
// per run. The app feeds it SDL events; the headless runner's input script feeds it through
// the same entry points, so scripted runs behave as real ones.
//
// Frame order:  beginFrame()  ->  entry points / handleSdlEvent()  ->  the verb layer's
// update()  ->  the game reads state during the frame.
//
// Sources: the device that last produced input is the source in use. Key presses, mouse
// clicks and wheel notches count as the keyboard (mouse movement alone changes nothing, so
// a nudged mouse does not take over from a pad); a new touch counts as touch; a pad button
// press or a stick or trigger pushed out of its dead zone counts as the gamepad.
//
// Sections: entry points, SDL, coordinates, state, sources.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/gamepads.hpp"
#include "engine/input/keyboard.hpp"
#include "engine/input/mouse.hpp"
#include "engine/input/os_services.hpp"
#include "engine/input/touch.hpp"

union SDL_Event;

namespace fw::input {

enum class Source { Keyboard, Mouse, Touch, Gamepad };
// "keyboard", "mouse", "touch", "gamepad".
const char* sourceName(Source s);

class SdlGamepads;

class Devices {
 public:
  Devices();
  ~Devices();
  Devices(const Devices&) = delete;
  Devices& operator=(const Devices&) = delete;

  // The run's devices (set by the app; tests set their own). current() needs one set.
  static Devices* currentPtr();
  static Devices& current();
  static void setCurrent(Devices* d);

  // Clears this frame's edges, typed text, wheel and lifted touches.
  void beginFrame();
  long frame() const { return frame_; }

  // --- entry points --------------------------------------------------------------------------
  void keyDown(int vk);
  void keyUp(int vk);
  void textInput(std::string utf8);
  void mouseMove(double guiX, double guiY);  // interface coordinates
  void mouseButton(int button, bool down);   // 1 left, 2 right, 3 middle
  void mouseWheel(int dy);                   // notches, positive up
  void touch(int finger, int phase /*0 down, 1 move, 2 up*/, double guiX, double guiY);
  void padConnect(int slot, std::string family);
  void padDisconnect(int slot);
  void padButton(int slot, int button, bool down);
  void padAxis(int slot, int axis, double value);  // sticks -1 .. 1, triggers 0 .. 1
  // Lets go of every key, button and touch (the window lost the focus).
  void releaseAll();

  // --- SDL -------------------------------------------------------------------------------
  // Translates one SDL event into the entry points above. Answers whether it was an input
  // event (the app handles the rest: quit, window size ...).
  bool handleSdlEvent(const SDL_Event& e);
  // Starts SDL's game-controller layer (pads then arrive as device-added events, also the
  // ones already plugged in) and loads a mapping database file if one is named (a missing
  // file is a debug line, not a failure). Answers false when the layer does not start.
  bool openGamepads(const std::string& mappingFile = {});
  void closeGamepads();
  // Mappings added from a database file (SDL's text format), or -1 with a debug line.
  int loadGamepadMappings(const std::string& path);

  // --- coordinates -----------------------------------------------------------------------
  // Window to interface: gui = (window - offset) / scale. Set by the display code whenever
  // the window or the letterbox changes.
  void setWindowToGui(double offsetX, double offsetY, double scale);
  // Window size in the units of SDL's mouse events; fingers come in 0 .. 1 of it.
  void setWindowSize(double w, double h);
  double windowToGuiX(double wx) const { return (wx - offX_) / scale_; }
  double windowToGuiY(double wy) const { return (wy - offY_) / scale_; }
  double windowW() const { return winW_; }
  double windowH() const { return winH_; }
  // The view rectangle in room pixels and the interface size, for room coordinates.
  void setView(double x, double y, double w, double h) { mouse_.setView(x, y, w, h); }
  void setGuiSize(double w, double h) { mouse_.setGuiSize(w, h); }

  // --- state ---------------------------------------------------------------------------------
  Keyboard& keyboard() { return keyboard_; }
  const Keyboard& keyboard() const { return keyboard_; }
  Mouse& mouse() { return mouse_; }
  const Mouse& mouse() const { return mouse_; }
  TouchPoints& touches() { return touch_; }
  const TouchPoints& touches() const { return touch_; }
  Gamepads& pads() { return pads_; }
  const Gamepads& pads() const { return pads_; }
  OsServices& os() { return os_; }
  const OsServices& os() const { return os_; }

  // --- sources -----------------------------------------------------------------------------
  // None before any input.
  std::optional<Source> currentSource() const { return source_; }
  // The sources in use, the current one first (empty before any input).
  std::vector<Source> sourcesInUse() const;
  // The family of the pad used last ("ps4", "xbox one" ...); "" before any pad input. It
  // stays when that pad is unplugged, until another pad is used.
  const std::string& gamepadFamily() const { return padFamily_; }
  int lastPadSlot() const { return padSlot_; }

  // Small finger numbers for SDL's 64-bit finger ids (lowest free number first).
  int fingerNumber(std::int64_t sdlFinger, bool allocate);
  void releaseFingerNumber(std::int64_t sdlFinger);

 private:
  void usePad(int slot);
  Keyboard keyboard_;
  Mouse mouse_;
  TouchPoints touch_;
  Gamepads pads_;
  OsServices os_;
  std::unique_ptr<SdlGamepads> sdlPads_;
  std::optional<Source> source_;
  std::string padFamily_;
  int padSlot_ = -1;
  long frame_ = 0;
  double offX_ = 0, offY_ = 0, scale_ = 1;
  double winW_ = 1280, winH_ = 720;
  std::vector<std::pair<std::int64_t, int>> fingers_;
};

}  // namespace fw::input
