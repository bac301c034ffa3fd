#pragma once

namespace fw::game {

// The lighting's objects: the town's and the indoor lighting, light entities and lamps, the
// dungeon's light hosts, and the silhouette pass.
void registerLightingObjects();

}  // namespace fw::game
