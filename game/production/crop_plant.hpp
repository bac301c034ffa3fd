#pragma once
// crop_plant: plants a crop of `cropId` on the farm cell at (x, y) of the current room and
// takes one item from backpack slot `slot` when it does. Until the farm's soil and crops
// exist it plants nothing and says so in a debug line.
#include <string_view>

namespace fw::game {

void crop_plant(double x, double y, std::string_view cropId, int slot);

}  // namespace fw::game
