#pragma once
// The dungeon player's objects and the pickups, registered by the dungeon module.
namespace fw::game {

void registerDungeonPlayerObjects();

}  // namespace fw::game
