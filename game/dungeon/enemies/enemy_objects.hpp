#pragma once
// Registers the enemies' objects (their parents first) and declares the floor builder's tags
// of the kinds placed from room prefabs.
namespace fw::game {

void registerEnemyObjects();

}  // namespace fw::game
