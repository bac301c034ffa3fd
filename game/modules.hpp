#pragma once
// The composition root: the game's modules in the order the game needs them, lowest first
// (each uses only those before it): core, ui, town, story, shop, drinks, production,
// dungeon, minigames, accounts.
namespace fw::game {

// Installs the list (core/module.hpp); start-up and tests call it before anything else.
void installGameModules();
// Every module's objects and registry entries, in module order.
void registerGameObjects();

}  // namespace fw::game
