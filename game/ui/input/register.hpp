#pragma once
// Registers the input objects (obj_input_controller, obj_cursor and the touch controls'
// host obj_virtualButton) with the object registry, so rooms can place them by name.
namespace fw::game {
void registerInputObjects();
}
