/*
 * Follows the leading input source and acts only when it changes, writing the shared input_source
 * last. create sets that to None, a begin step may replace it, and cleanUp returns it to
 * Undefined.
 */
#include "game/ui/input/obj_input_controller.hpp"

namespace fw::game {

void trackInputSource(input::Verbs& verbs, InputSource& source) {
  std::vector<input::Source> inUse = verbs.sourcesInUse();
  // With no source in use the last published one stays.
  if (inUse.empty()) return;
  InputSource now = toInputSource(inUse.front());
  if (now == source) return;
  if (isKeyboardOrMouse(now)) {
    verbs.setMouseDrivesCursor(true);
  } else {
    verbs.setMouseDrivesCursor(false);
    verbs.setCursor(-1, -1);
  }
  source = now;
}

void obj_input_controller::create() { inputGlobals().input_source = InputSource::None; }

void obj_input_controller::beginStep() {
  if (input::Verbs* verbs = input::Verbs::currentPtr()) trackInputSource(*verbs, inputGlobals().input_source);
}

void obj_input_controller::cleanUp() { inputGlobals().input_source = InputSource::Undefined; }

}  // namespace fw::game
