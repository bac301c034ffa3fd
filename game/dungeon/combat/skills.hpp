#pragma once
#include "game/dungeon/dungeon_globals.hpp"
// Passive skills of the dungeon player: skillsFunction_init fills dungeonGlobal.skillsFunction with
// the nine skill keys, each a function taking a level 1..5 that raises the dungeon player's
// bullet attributes (the dungeon player applies them when it exists).
namespace fw::game {

void skillsFunction_init();

}  // namespace fw::game
