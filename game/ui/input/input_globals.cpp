/*
 * Gives access to the input part of uiGlobal and translates the source in use from the device
 * layer's enum to InputSource, and from there to a script value.
 */
#include "game/ui/input/input_globals.hpp"

#include "game/ui/ui_globals.hpp"

namespace fw::game {

InputGlobals& inputGlobals() { return uiGlobal; }

// Assigns through the reference, which puts the declared default, Undefined, back into
// input_source.
void resetInputGlobals() { inputGlobals() = InputGlobals{}; }

InputSource toInputSource(input::Source s) {
  switch (s) {
    case input::Source::Keyboard: return InputSource::Keyboard;
    case input::Source::Mouse: return InputSource::Mouse;
    case input::Source::Touch: return InputSource::Touch;
    case input::Source::Gamepad: return InputSource::Gamepad;
  }
  // Reached only if s holds none of the listed enumerators.
  return InputSource::None;
}

Value inputSourceValue(InputSource s) {
  switch (s) {
    case InputSource::Undefined: return Value();
    case InputSource::None: return Value("");
    case InputSource::Keyboard: return Value(input::sourceName(input::Source::Keyboard));
    case InputSource::Mouse: return Value(input::sourceName(input::Source::Mouse));
    case InputSource::Touch: return Value(input::sourceName(input::Source::Touch));
    case InputSource::Gamepad: return Value(input::sourceName(input::Source::Gamepad));
  }
  return Value();
}

}  // namespace fw::game
