#pragma once
// The item bar: six buttons at the bottom centre of the HUD showing the first six backpack
// slots. One slot is always selected; its item decides what the town player's Interact does
// with nothing in reach (uiGlobal.useFunction) and whether the player shows the farm cell in
// front of it (uiGlobal.itemBar_withGrid).
//
// Where it works: not in room_Dungeon, room_beveragesShop_0_preparation or room_myroom, and
// only while the HUD flag and the HUD's activation are set and neither a dialogue box nor
// the room wipe is on screen. Keys 1 to 6 (raw keys) pick a slot with the keyboard source;
// any other source steps with "InHand_Left" then "InHand_Right" (both in one frame: no
// change). A click picks a slot also while the game is paused.
//
// Items table cells read: "Sprite" (the picture), "UseFunction" ("-1", or "name:arg:arg"
// with name "useTools" or "plant"), "WithGrid" (1: works on the farm cell).
#include <span>
#include <string>
#include <string_view>

#include "engine/core/value.hpp"
#include "game/ui/widgets/par_button.hpp"

namespace fw::game {

class obj_button_itemBar : public par_button {
  FW_OBJECT(obj_button_itemBar, par_button)
 public:
  static constexpr double kSize = 64;
  static constexpr double kCountX = 56, kCountY = 56;  // the count's centre from the top-left

  obj_button_itemBar();

  FW_FIELD(int, index, 0);        // backpack slot 0 .. 5
  FW_FIELD(std::string, itemID);  // "" for an empty slot
  FW_FIELD(double, itemCount, 0);
  FW_FIELD(int, sprite, -4);      // the item's picture

  bool hasItem() const { return !itemID.empty(); }
  void init_function();      // re-reads backpack slot `index`
  void click_function();     // selects this slot (a selected slot stays as it is)
  void useFunction_update();  // the selected item's use and grid flag
  void draw_function() const;

  void step() override;  // replaces the base's: the pause does not stop a click
};

// Rooms where the bar is neither drawn nor usable.
bool itemBar_hiddenIn(std::string_view room);

// The bar's place in the interface: bar (354, 604) 572 x 116; slot i at (398 + 84 i, 644).
double itemBar_x(double guiW);
double itemBar_y(double guiH);
double itemBar_buttonX(int i, double guiW);
double itemBar_buttonY(double guiH);

// The six buttons and their refresh hook (the HUD's create) and their end (its clean-up).
void itemBar_build(InstanceId hud);
void itemBar_release();
// The HUD's step: the keys that pick a slot (the caller has checked the pause).
void itemBar_keys(bool hudActive);
// The HUD's interface draw: the background, then each button.
void itemBar_draw();

// The use functions by name ("useTools", "plant"), each passing its arguments on to the
// module that does the work (contracts/services.hpp).
const Value& itemBarFunctions();
// The selected slot's use for an item id (the "UseFunction" cell parsed, element 0 replaced
// by the function of that name): -1 when it has none or the cell is not usable.
Value itemUseOf(std::string_view itemId);
// Runs uiGlobal.useFunction (element 0 with the further elements); false when it is -1.
bool itemBar_use();

// The selected slot after the pad's or touch's step verbs: left first, then right.
int itemBar_stepped(int selected, bool left, bool right);

}  // namespace fw::game
