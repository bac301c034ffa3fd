#pragma once
// The beat-fishing tables the game manager builds at the start of a run: the song table
// (global.testmusic) and the fish library (global.FishLibrary: fish kind ->
// [sprite, song, notes per bar, bite window in frames]).
namespace fw::game {

void load_music();
void load_Fish();

}  // namespace fw::game
