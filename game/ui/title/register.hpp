#pragma once
namespace fw::game {

// Registers the title screen's objects, parents first: the controller, the title buttons,
// the store links, the controls text, the parallax mover, the settings panel with its
// buttons and volume sliders.
void registerTitleObjects();

}  // namespace fw::game
