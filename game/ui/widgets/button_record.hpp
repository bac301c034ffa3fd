#pragma once
// button: the record of a window button, shared by the message pop-up and the dungeon pause
// menu. The window owns its buttons, calls Draw for each from its interface draw and lets
// them read and write its own two fields (ButtonWindow): whether it takes input and which
// button is selected.
//
// A button fires on the frame the press begins ("Interact" with the button selected, or a
// left click inside it) while the button's own activation is set; the action runs
// first, then sfx_UI_select plays. Releasing a fired button switches the window off, so no
// second press gets through. Its hit rectangle is its sprite's size at scale 4, centred on
// (x, y), edges included.
//
// Looks: frame 2 (pressed) while held, the label 4 pixels below the centre; frame 1 when
// selected, frame 0 otherwise, the label 4 pixels above. An inactive window shows frame 0.
//
// A window may restyle its buttons (ButtonStyle): whether "Interact" presses and holds (the
// windows with text fields take presses from the pointer only; a release by "Interact"
// still counts), whether a release switches the window off, the label's font, colour,
// scale and offsets, and how far the pressed frame sinks. A button with Visible cleared
// neither draws nor fires.
#include <functional>
#include <string>

#include "engine/sprites/colour.hpp"

namespace fw::game {

// A pointer on the interface layer with its left-button edges of this frame.
struct WindowPointer {
  double x = 0, y = 0;
  bool pressed = false, held = false, released = false;
};

// The device pointer: the first finger on the screen, else the mouse (the message pop-up).
WindowPointer device_pointer();
// The verb layer's cursor with the left mouse button (the pause menu: a pad steers it).
WindowPointer cursor_pointer();

// What a button reads and writes of its window.
struct ButtonWindow {
  bool& activation;
  int& current_button;
  WindowPointer pointer;
};

// How a window's buttons take input and show their labels.
struct ButtonStyle {
  bool interactPresses = true;  // "Interact" presses and holds (else only the pointer)
  bool releaseRule = true;      // releasing a fired button switches the window off
  std::string font;             // "" the language font
  Colour colour = 0x2a1d2b;     // the palette's ink, softer than black on the plates
  double scale = 2;
  double pressedLabelDy = 4, labelDy = -4;  // label below the centre: pressed look, other looks
  double pressedFrameDy = 0;                // the pressed frame drawn this much lower
};

struct button {
  static constexpr double kArtScale = 4;
  // The look drawn without a sprite (the sprite set lacks it): interface pixels.
  static constexpr double kFallbackW = 224, kFallbackH = 56;
  static constexpr double kLabelScale = 2;

  double x = 0, y = 0;  // centre, interface pixels
  int spr = -4;         // three frames: normal, selected, pressed
  int button_index = 0;  // also picks the label
  std::function<void()> func;  // the action; empty for none
  bool activation = false;
  bool pressed = false;
  std::string label;  // shown as written when set (the compliance windows' fixed texts)
  bool Visible = true;
  ButtonStyle style;

  // The label's localisation key: 0 continue, 1 back to the title, any other quit.
  std::string labelKey() const;
  double width() const;
  double height() const;
  bool inside(const WindowPointer& p) const;

  // The three pointer-or-verb tests.
  bool button_pressed(const ButtonWindow& w) const;
  bool button_pressing(const ButtonWindow& w) const;
  bool button_released(const ButtonWindow& w) const;
  // Selects this button when the pointer is on it.
  bool choose_button(ButtonWindow& w) const;
  void update_position(double nx, double ny) {
    x = nx;
    y = ny;
  }
  // The press logic and the drawing, in the window's interface draw.
  void Draw(ButtonWindow& w);

 private:
  void drawLook(int frame, bool pressedLook) const;
};

}  // namespace fw::game
