#pragma once
// Run state of the interface kit: the input source in use, the HUD flags, the item slot
// arrays and the currencies. The stores are made by obj_item_controller from the save.
#include <string>

#include "engine/core/value.hpp"
#include "engine/vars/registry.hpp"
#include "game/ui/input/input_globals.hpp"

namespace fw::game {

// input_source (InputGlobals): the input source in use, written by obj_input_controller.
struct UiGlobals : InputGlobals {
  // HUD flags (true once obj_HUD exists; screens that take over the display clear them).
  bool HUD = true;
  bool HUD_taskbar = true;
  bool display_keyNotic = false;

  // Item slot arrays: -1 (empty) or [item id, count].
  double CountPlayerBackpack = 18;
  Value PlayerBackpack;
  Value warehouse_grinding_products;
  Value warehouse_grinding_materials;
  Value inventory_furniture;  // furniture id -> owned count (the save's record itself)
  double money = 500;
  double souls = 0;

  // Item bar selection and use.
  double itemBarSelectedIndex = 0;
  Value useFunction = Value(-1);
  bool itemBar_withGrid = false;

  void bind(VarRegistry& r);
};

extern UiGlobals uiGlobal;

}  // namespace fw::game
