#pragma once
#include "game/minigames/minigames_globals.hpp"
// The beat-fishing tables the game manager builds at the start of a run: the song table
// (minigamesGlobal.testmusic) and the fish library (minigamesGlobal.FishLibrary: fish kind ->
// [sprite, song, notes per bar, bite window in frames]).
namespace fw::game {

void load_music();
void load_Fish();

}  // namespace fw::game
