#pragma once
namespace fw::game {

// Registers the language controller.
void registerLanguageObjects();

}  // namespace fw::game
