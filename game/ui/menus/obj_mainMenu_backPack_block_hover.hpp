#pragma once
// obj_mainMenu_backPack_block_hover: the stack held in the hand over a grid of item blocks,
// the book's backpack page or the post office's buy-and-sell window (its `parent`, a
// BlockGridOwner). At most one exists; its items are in no store while it is held.
//
// Drawn in the interface at its owner's depth - 2, alpha 0.8: at the cursor with the
// keyboard-and-mouse source; otherwise snapped half a block (32, 32) past the selected
// block, again whenever the selection moves (init cleared).
#include <string>

#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

class obj_mainMenu_backPack_block_hover : public Instance {
  FW_OBJECT(obj_mainMenu_backPack_block_hover, Instance)
 public:
  static constexpr double kArtScale = 4;

  obj_mainMenu_backPack_block_hover() { image_alpha = 0.8; }

  FW_FIELD(InstanceId, parent);
  FW_FIELD(std::string, itemID, "");
  FW_FIELD(int, itemCount, 0);
  FW_FIELD(int, itemSprite, -4);
  FW_FIELD(bool, itemDumpable, false);
  FW_FIELD(double, countX, 56);
  FW_FIELD(double, countY, 56);
  FW_FIELD(double, itemX, -1);
  FW_FIELD(double, itemY, -1);
  FW_FIELD(bool, init, false);

  // After itemID is set: the sprite named by the item's "Sprite" cell and whether its
  // "Dumpable" cell says 1.
  void init_function();
  void draw() override {}
  void drawGui() override;
};

// A held stack over `owner`'s grid at the owner's depth - 2 (nullptr when none could be made).
obj_mainMenu_backPack_block_hover* makeHeldStack(const Instance& owner, const std::string& itemId, int count);
// The held stack over this owner, if any.
obj_mainMenu_backPack_block_hover* heldStackOf(InstanceId owner);

}  // namespace fw::game
