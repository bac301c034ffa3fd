#pragma once
namespace fw::game {

// Registers every object of the game with the runtime's object registry (parents first).
void registerAllObjects();

}  // namespace fw::game
