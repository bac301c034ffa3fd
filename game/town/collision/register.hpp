#pragma once

namespace fw::game {

// The ramps, the footbridge triggers and the turntable fixture.
void registerCollisionObjects();

}  // namespace fw::game
