#pragma once
// Character sprites hold four rows of equal length, one per facing, in the order right, up,
// left, down. These helpers turn a facing into a row and step a row's frames; every mover of
// the game that shows such a sheet (the town player, shopkeepers, customers, the employee,
// cutscene actors, the courier, the dungeon player) uses them, so that every facing shows
// the same row everywhere.
#include "engine/runtime/instance.hpp"

namespace fw::game {

// The row of a facing in degrees (0 right, 90 up, 180 left, 270 down): the nearest
// multiple of 90, a diagonal exactly between two rows taking the sideways one (45 and 315
// show right, 135 and 225 left), 360 the same as 0.
int facingRow(double direction);

// Frames per row of a sprite (its frame count / 4; 0 for a sprite with fewer than 4).
int rowLength(int sprite);

// Shows frame localImage + row * length of the instance's sprite, then advances localImage by
// the sprite's frames per second / 60 times the frame-time factor. When it reaches the row's
// length it starts again at 0 and the answer is true (the row's cycle wrapped). The frame is
// set before the advance: the one shown this step is the one reached at the previous step.
bool update_sprite(Instance& in, double direction, double& localImage);

}  // namespace fw::game
