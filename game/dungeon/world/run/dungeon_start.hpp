#pragma once
// The run's two ends: the trip into the dungeon (the day clock at 26:00, and dialogue's
// "Go to work tonight?") and the trip home after the summary or the game-over prompt.
namespace fw::game {

// Travels to room_Dungeon (a town player keeps its facing and stands at (0, 0): the
// dungeon places its own player), starting the wipe unless one runs. Without a
// room_Dungeon: a debug line and no trip.
void dungeonGame_start();

// Travels to room_myroom at (144, 120) facing right; the wipe leaving the dungeon for home
// ends the day.
void dungeonGame_exit();

}  // namespace fw::game
