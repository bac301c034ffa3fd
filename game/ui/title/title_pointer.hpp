#pragma once
// Where the player points on the title, in room coordinates. The title's buttons and link
// stand in the room (they ride along with the drifting view), so the pointer is carried
// from the interface layer through the view camera of view 0.
//
// Two pointers reach the title: the verb layer's cursor (the mouse; it parks off screen
// when a pad or a finger takes over, so a resting mouse does not fight the selection
// keys) and, on a touch screen, a finger that touched down this frame: a tap hovers and
// presses in one go.
#include <optional>

namespace fw::game {

struct RoomPoint {
  double x = 0, y = 0;
};

// An interface point (1280 x 720) in room coordinates through view 0's camera.
RoomPoint title_gui_to_room(double guiX, double guiY);

// The verb layer's cursor in room coordinates.
RoomPoint title_cursor_room();

// A finger that touched down this frame, in room coordinates (the first one found).
std::optional<RoomPoint> title_tap_room();

// The left mouse button went down this frame.
bool title_left_pressed();

// The x of view 0's camera (room pixels): what the title's buttons are placed from.
double title_view_x();

}  // namespace fw::game
