#pragma once
// Run-state globals of the input verbs, part of the game's global struct (UiGlobals).
//
// uiGlobal.input_source: undefined while no input controller exists, "" from the
// controller's creation until the first input, then the source in use. Only
// obj_input_controller writes it.
#include "engine/core/value.hpp"
#include "engine/input/devices.hpp"

namespace fw::game {

enum class InputSource { Undefined, None, Keyboard, Mouse, Touch, Gamepad };

struct InputGlobals {
  InputSource input_source = InputSource::Undefined;
};

// The run's input globals: the part of `global` that holds them (cleared by
// resetInputGlobals and by a restart).
InputGlobals& inputGlobals();
void resetInputGlobals();

InputSource toInputSource(input::Source s);
// Mouse clicks count as the keyboard source, so readers take the two alike.
inline bool isKeyboardOrMouse(InputSource s) { return s == InputSource::Keyboard || s == InputSource::Mouse; }
// As scripts and dumps see it: undefined, "" or "keyboard", "mouse", "touch", "gamepad".
Value inputSourceValue(InputSource s);

}  // namespace fw::game
