#pragma once
// obj_mainMenu_backPack_block: one of the 30 blocks of the backpack page, a 6 x 5 grid on
// the book's left page. Rows 0 to 2 are the backpack's 18 slots (row 0 the item bar);
// rows 3 and 4 are locked, but for index 29, the bin.
//
// A button (par_button) owned by the book: live while the book takes input and the page is
// shown (its own activation, on in state "0"). The mouse on a live block selects it; a left
// press picks up, puts down, merges, swaps or bins (click_function), a right press splits
// (click_function_right). Every change to the backpack goes through addItem_pos and
// deleteItem_pos, so the item bar and the quest listeners follow at once; no item is ever
// lost or made here: a stack the backpack cannot take back (its item has no usable
// "MaxStack") is never picked up.
//
// Background frames: 0 the item-bar row, 1 other slots, 2 locked, 3 the bin.
#include <string>

#include "engine/runtime/object.hpp"
#include "game/ui/widgets/par_button.hpp"

namespace fw::game {

class obj_mainMenu;

class obj_mainMenu_backPack_block : public par_button {
  FW_OBJECT(obj_mainMenu_backPack_block, par_button)
 public:
  static constexpr double kArtScale = 4;
  static constexpr int kBinIndex = 29;

  obj_mainMenu_backPack_block();

  FW_FIELD(InstanceId, book);  // the book that made it
  FW_FIELD(int, gridX, -1);
  FW_FIELD(int, gridY, -1);
  FW_FIELD(int, index, -1);  // slot of the backpack: 6 gridY + gridX
  FW_FIELD(bool, unlock, false);
  FW_FIELD(std::string, itemID, "");  // "" for an empty slot
  FW_FIELD(int, itemCount, 0);
  FW_FIELD(int, itemSprite, -4);
  FW_FIELD(int, frame, 2);  // background frame
  std::string itemName, itemDescribe;  // the item's texts, localised
  double countX = 56, countY = 56;
  double farmeX = -8, farmeY = -8;

  bool isBin() const { return index == kBinIndex; }
  bool holds() const { return unlock && !itemID.empty(); }

  // Re-reads slot `index` of the backpack.
  void init_function();
  // Face hook: background, item and selection frame at the block's place on the page whose
  // corner is (pLeft, pUp) on the surface.
  void draw_function(double pLeft, double pUp) const;
  // The count in interface space, bottom right of the block.
  void draw_function_onBook() const;
  // Selects this block: an unlocked one, or the bin while a stack is held.
  void select();
  void click();
  void click_right();

  void step() override;

 private:
  obj_mainMenu* owner() const;
};

}  // namespace fw::game
