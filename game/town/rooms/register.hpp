#pragma once
// Registers the player's room: its controllers, the side view's anchor and the furniture.
namespace fw::game {
void registerMyRoomObjects();
}
