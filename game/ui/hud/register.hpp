#pragma once

namespace fw::game {

// The HUD's objects: obj_HUD, its item-bar buttons, the money counter and the guide arrow.
void registerHudObjects();

}  // namespace fw::game
