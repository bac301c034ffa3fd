#include "game/ui/ui_globals.hpp"

namespace fw::game {

UiGlobals uiGlobal;

void UiGlobals::bind(VarRegistry& r) {
  r.bindReadOnly("input_source", [this] { return inputSourceValue(input_source); });
  r.bind("HUD", &HUD);
  r.bind("HUD_taskbar", &HUD_taskbar);
  r.bind("display_keyNotic", &display_keyNotic);
  r.bind("CountPlayerBackpack", &CountPlayerBackpack);
  r.bind("warehouse_grinding_products", &warehouse_grinding_products);
  r.bind("warehouse_grinding_materials", &warehouse_grinding_materials);
  r.bind("itemBarSelectedIndex", &itemBarSelectedIndex);
  r.bind("useFunction", &useFunction);
  r.bind("itemBar_withGrid", &itemBar_withGrid);
}

}  // namespace fw::game
