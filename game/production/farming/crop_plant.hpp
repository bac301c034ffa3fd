#pragma once
// crop_plant: plants a crop of `cropId` on the farm cell at (x, y) of the current room and
// takes one seed from backpack slot `slot`. Only with a seed in the slot, on a worked cell
// of an unlocked plot that holds no crop, and for a crop row that has stages; otherwise
// nothing happens and the seed stays.
//
// The new crop shows its seedling frame and is not ripe until the room next starts (its
// growth is checked then).
#include <string_view>

namespace fw::game {

void crop_plant(double x, double y, std::string_view cropId, int slot);

}  // namespace fw::game
