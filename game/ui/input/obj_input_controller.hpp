#pragma once
// obj_input_controller: publishes the input source in use as uiGlobal.input_source, and
// hands the verb layer's cursor to the mouse or parks it when another source takes over.
// A placed singleton; it runs in the begin step so that every step and draw of the same
// frame sees the new source.
#include "engine/input/verbs.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/ui/input/input_globals.hpp"
#include "game/ui/ui_globals.hpp"

namespace fw::game {

// One begin step of the tracking: when the layer's current source differs from `source`,
// the mouse drives the cursor again for the keyboard (and mouse) source; for touch and
// the gamepad it stops driving it and the cursor goes to (-1, -1), off every widget, so
// nothing stays hovered. Then `source` becomes the new one.
void trackInputSource(input::Verbs& verbs, InputSource& source);

class obj_input_controller : public Instance {
  FW_OBJECT(obj_input_controller, Instance)
 public:
  void create() override;
  void beginStep() override;
  void cleanUp() override;
};

}  // namespace fw::game
