#pragma once
// Starting a cutscene from anywhere (dialogue scripts, quest actions): the chain becomes
// the current one and the wipe takes the player to the room whose host plays it.
#include "engine/core/value.hpp"
#include "game/core/globals.hpp"

namespace fw::game {

// room: a room index, or a room name (searched from the first room on). Any other kind of
// value does nothing; a room that does not exist, or a chain the tables lack, is a debug
// line and nothing. Otherwise selects the chain (get_cutscene), sets coreGlobal.target_room
// and starts the wipe unless one runs. cutscene and chain are texts (a whole number also names a chain: 0 is "0").
void start_cutscene(const Value& cutscene, const Value& chain, const Value& room);

}  // namespace fw::game
