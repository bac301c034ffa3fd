#pragma once
namespace fw::game {

// The message pop-ups and the dungeon pause menu, with what they offer the modules below:
// the message service and the pause menu's menu key.
void registerPopupObjects();

}  // namespace fw::game
