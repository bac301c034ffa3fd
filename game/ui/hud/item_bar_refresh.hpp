#pragma once
// The item bar's refresh hook: the slot operations call itemBarButton_update(i) for every
// slot they change; the bar button with that index (0..5) re-reads its backpack slot, and
// the selected one its use function. The HUD's item bar sets the handler when it makes its
// buttons and clears it when it frees them; without a HUD a call does nothing.
#include <functional>

namespace fw::game {

void itemBarButton_update(int slotIndex);
void setItemBarRefreshHandler(std::function<void(int)> handler);

}  // namespace fw::game
