#pragma once
// Registers the stamp fight's objects (the boss, its gloves, their cracks, the shadow
// drawers and the earlier fight's) and tags the boss for the floor builder: one of its
// room's enemies, asleep until the room is entered.
namespace fw::game {

void registerBossStampObjects();

}  // namespace fw::game
