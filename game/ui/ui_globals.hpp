#pragma once
// Run state of the interface kit: the input source in use, the HUD flags, the item slot
// arrays and the currencies. The stores are made by obj_item_controller from the save.
#include <string>
#include <vector>

#include "engine/core/value.hpp"
#include "engine/runtime/ids.hpp"
#include "engine/vars/registry.hpp"
#include "game/ui/input/input_globals.hpp"
#include "game/ui/items/item_slot.hpp"

namespace fw::game {

// input_source (InputGlobals): the input source in use, written by obj_input_controller.
struct UiGlobals : InputGlobals {
  // HUD flags (true once obj_HUD exists; screens that take over the display clear them).
  bool HUD = true;
  bool HUD_taskbar = true;
  bool display_keyNotic = false;
  // The toasts on screen, oldest first (story/notification stacks them). The HUD makes the
  // list afresh when it is created; each toast leaves it in its clean-up.
  std::vector<InstanceId> noticList;

  // Item stores (items/item_slot.hpp); no slots until the item controller builds them and
  // after it releases them. Scripts and dumps see arrays of -1 and [item id, count].
  double CountPlayerBackpack = 18;
  ItemSlots PlayerBackpack;
  ItemSlots warehouse_grinding_products;
  ItemSlots warehouse_grinding_materials;
  Value inventory_furniture;  // furniture id -> owned count (the save's record itself)
  double money = 500;
  double souls = 0;

  // Item bar selection and use (the HUD's six buttons; see hud/obj_button_itemBar.hpp).
  std::vector<InstanceId> ItemBarButtons;  // by slot index, made and freed by the HUD
  double itemBarSelectedIndex = 0;
  // -1 (no use), or [use function, its arguments ...]: what Interact does with nothing in
  // reach; element 0 is a function of ItemBar_functions.
  Value useFunction = Value(-1);
  bool itemBar_withGrid = false;
  Value ItemBar_functions;  // "useTools", "plant": built once, by the HUD's first item bar

  void bind(VarRegistry& r);
};

extern UiGlobals uiGlobal;

}  // namespace fw::game
