/*
 * Keeps the stack in the hand as its own instance, tied to its owner only by the parent id:
 * makeHeldStack sets that id and heldStackOf searches by it. Callers change itemID and itemCount
 * directly, so init_function must run again after each change of itemID, as in a swap. The store
 * is untouched here; the caller moves the items.
 */
#include "game/ui/menus/obj_mainMenu_backPack_block_hover.hpp"

#include "engine/gfx/draw.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/ui/hud/hud_text.hpp"
#include "game/ui/menus/block_grid.hpp"
#include "game/ui/menus/item_info.hpp"
#include "game/ui/ui_globals.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

void obj_mainMenu_backPack_block_hover::init_function() {
  itemSprite = itemSpriteOf(itemID);
  itemDumpable = itemDumpableOf(itemID);
}

void obj_mainMenu_backPack_block_hover::drawGui() {
  if (isKeyboardOrMouse(uiGlobal.input_source)) {
    itemX = ui_cursor_x();
    itemY = ui_cursor_y();
    // Forces a fresh snap to the selected block once the input source is no longer keyboard and
    // mouse.
    init = false;
  } else if (!init) {
    // Half a block past the selected block's corner.
    auto* owner = dynamic_cast<BlockGridOwner*>(runtime().find(parent));
    // Without an owner or a selected block, init stays false: the old position is kept and the
    // lookup repeats at the next draw.
    if (owner) {
      if (const Instance* block = runtime().find(owner->selectedBlockId())) {
        itemX = block->x + owner->backpackBlockWidth / 2;
        itemY = block->y + owner->backpackBlockWidth / 2;
        init = true;
      }
    }
  }
  if (itemSprite >= 0) draw_sprite_ext(itemSprite, 0, itemX, itemY, kArtScale, kArtScale, 0, c_white, image_alpha);
  draw_set_alpha(image_alpha);
  hudDrawItemCount(itemX + countX, itemY + countY, itemCount);
  // Alpha is global draw state, so later drawing would stay translucent without this.
  draw_set_alpha(1);
  draw_set_colour(c_white);
}

obj_mainMenu_backPack_block_hover* makeHeldStack(const Instance& owner, const std::string& itemId, int count) {
  Runtime& r = owner.runtime();
  auto* held = r.get<obj_mainMenu_backPack_block_hover>(
      r.instance_create_depth(0, 0, owner.depth - 2, obj_mainMenu_backPack_block_hover::objectIndex()));
  if (!held) return nullptr;
  held->parent = owner.id();
  held->itemID = itemId;
  held->itemCount = count;
  held->init_function();
  return held;
}

obj_mainMenu_backPack_block_hover* heldStackOf(InstanceId owner) {
  obj_mainMenu_backPack_block_hover* found = nullptr;
  rt().each<obj_mainMenu_backPack_block_hover>([&](obj_mainMenu_backPack_block_hover& h) {
    if (!found && h.parent == owner) found = &h;
  });
  return found;
}

}  // namespace fw::game
