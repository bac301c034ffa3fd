#pragma once
// Registers the room exits (obj_roomchage.hpp).
namespace fw::game {
void registerExitObjects();
}
