#pragma once
// The trip into the dungeon that dialogue starts ("Go to work tonight?").
namespace fw::game {

// Travels to room_Dungeon (a town player keeps its facing and stands at (0, 0): the
// dungeon places its own player), starting the wipe unless one runs. Without a
// room_Dungeon: a debug line and no trip.
void dungeonGame_start();

}  // namespace fw::game
