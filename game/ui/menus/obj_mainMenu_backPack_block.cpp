#include "game/ui/menus/obj_mainMenu_backPack_block.hpp"

#include <algorithm>
#include <optional>

#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/input/devices.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/named.hpp"
#include "game/ui/hud/hud_text.hpp"
#include "game/ui/items/item_slots.hpp"
#include "game/ui/menus/item_info.hpp"
#include "game/ui/menus/obj_mainMenu.hpp"
#include "game/ui/menus/obj_mainMenu_backPack_block_hover.hpp"
#include "game/ui/ui_globals.hpp"

namespace fw::game {

namespace {

// Whether the backpack could take a stack of the item back: an item without a usable
// "MaxStack" is never lifted out of its slot, as no slot would accept it again.
bool storable(const std::string& id) {
  if (itemMaxStack(id)) return true;
  log::debugf("backpack page: \"{}\" stays in its slot; the backpack could not take it back", id);
  return false;
}

bool rightPressed() {
  const input::Devices* d = input::Devices::currentPtr();
  return d && d->mouse().pressed(input::mouse::Right);
}

}  // namespace

obj_mainMenu_backPack_block::obj_mainMenu_backPack_block() {
  width = 64;
  height = 64;
  activation = false;  // on only while the backpack page is shown
  hover_function = [this] {
    if (!selected) select();
  };
  click_function = [this] { click(); };
}

obj_mainMenu* obj_mainMenu_backPack_block::owner() const { return runtime().get<obj_mainMenu>(book); }

void obj_mainMenu_backPack_block::init_function() {
  const ItemSlots& pack = uiGlobal.PlayerBackpack;
  const int slots = std::min(static_cast<int>(uiGlobal.CountPlayerBackpack), static_cast<int>(pack.size()));
  unlock = index >= 0 && index < slots;
  itemID.clear();
  itemCount = 0;
  itemSprite = -4;
  itemName.clear();
  itemDescribe.clear();
  if (unlock) {
    const ItemSlot& s = pack[static_cast<std::size_t>(index)];
    if (!s.empty()) {
      itemID = s.id;
      itemCount = s.count;
      itemSprite = itemSpriteOf(s.id);
      itemName = itemNameOf(s.id);
      itemDescribe = itemDescribeOf(s.id);
    }
  }
  frame = isBin() ? 3 : !unlock ? 2 : index < 6 ? 0 : 1;
}

void obj_mainMenu_backPack_block::draw_function(double pLeft, double pUp) const {
  const double px = pLeft + 20 + 72.0 * gridX, py = pUp + 68 + 80.0 * gridY;
  const int bg = keptSprite<"spr_mainMenu_backpack_block_bg">();
  if (bg >= 0) draw_sprite_ext(bg, frame, px, py, kArtScale, kArtScale, 0, c_white, 1);
  if (holds() && itemSprite >= 0) draw_sprite_ext(itemSprite, 0, px, py, kArtScale, kArtScale, 0, c_white, 1);
  if (selected) {
    const int f = keptSprite<"spr_mainMenu_backpack_farme">();
    if (f >= 0) draw_sprite_ext(f, 0, px + farmeX, py + farmeY, kArtScale, kArtScale, 0, c_white, 1);
  }
}

void obj_mainMenu_backPack_block::draw_function_onBook() const {
  if (!holds() || itemCount <= 0) return;
  hudDrawItemCount(x + countX, y + countY, itemCount);
}

void obj_mainMenu_backPack_block::select() {
  obj_mainMenu* b = owner();
  if (!b) return;
  if (!unlock && !(isBin() && b->holdingStack())) return;
  for (const auto& column : b->backpackGrid)
    for (InstanceId other : column)
      if (auto* o = runtime().get<obj_mainMenu_backPack_block>(other)) o->selected = false;
  selected = true;
  b->selectedX_backpack = gridX;
  b->selectedY_backpack = gridY;
  b->backpackDetail_init(id());
}

void obj_mainMenu_backPack_block::click() {
  obj_mainMenu* b = owner();
  if (!b) return;
  ItemSlots& pack = uiGlobal.PlayerBackpack;
  obj_mainMenu_backPack_block_hover* held = heldStackOf(b->id());
  if (!unlock) {
    // Only the bin acts: a held stack that may be thrown away goes (its items left the
    // backpack when it was picked up).
    if (isBin() && held && held->itemDumpable) held->instance_destroy();
    return;
  }
  if (!held) {
    if (itemID.empty() || !storable(itemID)) return;
    const std::string id = itemID;
    const int count = itemCount;
    if (!makeHeldStack(*b, id, count)) return;
    deleteItem_pos(pack, index, count);
    init_function();
    return;
  }
  if (itemID == held->itemID) {
    // Merge: what fits under MaxStack goes into the slot, the rest stays in the hand. A
    // stack already above MaxStack has no room, so the hand never grows from it.
    const std::optional<int> maxStack = itemMaxStack(itemID);
    if (!maxStack) return;
    const int room = std::max(0, *maxStack - itemCount);
    if (room > 0) addItem_pos(pack, held->itemID, index, held->itemCount);
    init_function();
    held->itemCount -= room;
    if (held->itemCount <= 0) held->instance_destroy();
    return;
  }
  if (itemID.empty()) {
    addItem_pos(pack, held->itemID, index, held->itemCount);
    init_function();
    if (itemID != held->itemID) return;  // refused (a debug line said why): still held
    held->instance_destroy();
    b->backpackDetail_init(id());
    return;
  }
  // Swap the hand with the block.
  if (!storable(held->itemID)) return;
  const std::string otherId = itemID;
  const int otherCount = itemCount;
  deleteItem_pos(pack, index, otherCount);
  addItem_pos(pack, held->itemID, index, held->itemCount);
  init_function();
  held->itemID = otherId;
  held->itemCount = otherCount;
  held->init_function();
  b->backpackDetail_init(id());
}

void obj_mainMenu_backPack_block::click_right() {
  obj_mainMenu* b = owner();
  if (!b || !holds()) return;
  const int half = itemCount / 2;
  if (half <= 0) return;  // a stack of 1 cannot be split
  ItemSlots& pack = uiGlobal.PlayerBackpack;
  obj_mainMenu_backPack_block_hover* held = heldStackOf(b->id());
  if (!held) {
    if (!storable(itemID) || !makeHeldStack(*b, itemID, half)) return;
  } else if (held->itemID == itemID) {
    held->itemCount += half;  // the hand may hold more than MaxStack
  } else {
    return;
  }
  deleteItem_pos(pack, index, half);
  init_function();
}

void obj_mainMenu_backPack_block::step() {
  par_button::step();
  if (hover && rightPressed()) click_right();
}

}  // namespace fw::game
