#pragma once
namespace fw::game {

// Registers the compliance windows of the title (the privacy agreement).
void registerAccountObjects();

}  // namespace fw::game
