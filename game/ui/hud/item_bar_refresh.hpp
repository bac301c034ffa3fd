#pragma once
// The item bar's refresh hook: the slot operations call itemBarButton_update(i) for every
// slot they change; the bar button with that index (0..5) re-reads its backpack slot. The
// HUD's item bar registers the handler when it exists; until then a call does nothing.
#include <functional>

namespace fw::game {

void itemBarButton_update(int slotIndex);
void setItemBarRefreshHandler(std::function<void(int)> handler);

}  // namespace fw::game
