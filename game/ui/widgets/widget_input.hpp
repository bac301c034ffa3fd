#pragma once
// What every interface widget asks before and while it takes input: whether the dialogue box
// or the room wipe blocks it, where the pointers are, whether the left button went down this
// frame, and which instance an owner reference names.
//
// Two pointers exist on the interface layer. Buttons and bars hover with the verb layer's
// cursor (it parks off screen when a pad takes over); scroll frames, their rows and the text
// field read the mouse itself. Both are in interface coordinates.
//
// The dialogue box and the wipe belong to other parts of the game; they are looked up by
// object name so the widgets do not depend on their headers.
#include <string_view>

#include "engine/runtime/runtime.hpp"

namespace fw::game {

// An instance of obj_textbox exists.
bool dialogue_box_open();
// An instance of obj_transition exists.
bool room_transition_running();
// Either of the two: widgets take no input while one is on screen.
bool ui_input_blocked();

// The verb layer's cursor (0, 0 without a verb layer).
double ui_cursor_x();
double ui_cursor_y();
// The mouse of the run's devices in interface coordinates (0, 0 without devices).
double ui_mouse_x();
double ui_mouse_y();
// Left mouse button edges and state of this frame.
bool ui_left_pressed();
bool ui_left_released();
bool ui_left_held();
// Wheel notches of this frame: how many turns down (towards the player) and up.
int ui_wheel_down();
int ui_wheel_up();

// Rectangle test with its edges included.
inline bool point_in_rectangle(double px, double py, double x1, double y1, double x2, double y2) {
  return px >= x1 && px <= x2 && py >= y1 && py <= y2;
}

// Owner references. A reference holds an instance id, an object index (the object then
// stands for its first instance) or -4 for none.
inline InstanceId refToObject(int objectIndex) { return InstanceId(objectIndex < 0 ? noone : objectIndex); }
// The instance a reference names, or nullptr when it names nothing alive.
Instance* resolveRef(InstanceId ref);

// An instance that owns widgets (a window, the book, the HUD, a panel): its buttons read its
// activation and hover every step through these, not by the fields' names.
class WidgetOwner {
 public:
  virtual bool ownerActive() const = 0;
  virtual bool ownerHovered() const { return true; }

 protected:
  ~WidgetOwner() = default;
};
// The referenced owner's activation and hover; false when the reference names nothing. An
// instance that is not a WidgetOwner (one made from data) answers its "activation" and
// "hover" variables by name, which the meter of by-name look-ups lists.
bool refActive(InstanceId ref);
bool refHovered(InstanceId ref);

// A sprite by asset name, -4 when the sprite set has none (the widgets then draw a
// fallback with shapes).
int widget_sprite(std::string_view name);
// Size of a sprite in sprite pixels; the fallback size when it does not exist.
double widget_sprite_width(int sprite, double fallback);
double widget_sprite_height(int sprite, double fallback);

}  // namespace fw::game
