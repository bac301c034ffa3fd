/*
 * Defines the shared uiGlobal object and ties its fields to names in a variable registry.
 */
#include "game/ui/ui_globals.hpp"

#include <tuple>

namespace fw::game {

UiGlobals uiGlobal;

// The registry receives field addresses and a captured this, so the object has to stay in place
// for as long as its bindings are used.
void UiGlobals::bind(VarRegistry& r) {
  r.bindReadOnly("input_source", [this] { return inputSourceValue(input_source); });
  r.bind("HUD", &HUD);
  r.bind("HUD_taskbar", &HUD_taskbar);
  r.bind("display_keyNotic", &display_keyNotic);
  r.bind("CountPlayerBackpack", &CountPlayerBackpack);
  // A store set by name takes an array, slot for slot at the store's own size.
  for (auto [name, store, size] : {std::tuple{"warehouse_grinding_products", &warehouse_grinding_products, 6},
                                   std::tuple{"warehouse_grinding_materials", &warehouse_grinding_materials, 24}})
    r.bindCustom(
        name, [store] { return slotsToValue(*store); },
        [store, name, size](const Value& v) {
          // The store is replaced only after the conversion succeeds; otherwise it keeps its slots
          // and the setter answers false.
          auto slots = slotsFromValue(v, name, static_cast<std::size_t>(size));
          if (slots) *store = std::move(*slots);
          return slots.has_value();
        });
  r.bind("itemBarSelectedIndex", &itemBarSelectedIndex);
  r.bind("useFunction", &useFunction);
  r.bind("itemBar_withGrid", &itemBar_withGrid);
}

}  // namespace fw::game
