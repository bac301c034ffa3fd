#include "game/ui/hud/item_bar_refresh.hpp"

namespace fw::game {

namespace {
std::function<void(int)>& handler() {
  static std::function<void(int)> h;
  return h;
}
}  // namespace

void itemBarButton_update(int slotIndex) {
  if (slotIndex < 0 || slotIndex > 5) return;  // only the six bar slots have buttons
  if (handler()) handler()(slotIndex);
}

void setItemBarRefreshHandler(std::function<void(int)> h) { handler() = std::move(h); }

}  // namespace fw::game
