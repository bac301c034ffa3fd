// The post office's window: its rows, slots, bar and count buttons, its keys and its draw.
//
//   create -> init_buttons (rows), create_scrollable_bar, slots, count buttons, selection
//   step   -> inputStep: focus, goods scrolling, backpack moves, deals
//   rows and slots step themselves for the mouse (hover selects, a press acts)
#include "game/production/trade/obj_shop_PostOffice.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/input/devices.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/game/obj_game.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/localisation.hpp"
#include "game/core/persistence/local_data.hpp"
#include "game/production/trade/trade_rules.hpp"
#include "game/ui/hud/hud_text.hpp"
#include "game/production/hud_aside.hpp"
#include "game/ui/input/touch_layouts.hpp"
#include "game/ui/items/item_slots.hpp"
#include "game/ui/menus/backpack_selection.hpp"
#include "game/ui/menus/item_info.hpp"
#include "game/ui/menus/obj_mainMenu_backPack_block_hover.hpp"
#include "game/ui/ui_globals.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

namespace {

// Sprites are drawn at this scale, and sprite sizes are multiplied by it wherever a click area is
// worked out, so picture and hit area stay the same size.
constexpr double S = obj_shop_PostOffice::kArtScale;

// A negative sprite index means there is no picture, so callers can pass a failed lookup straight
// in and nothing is drawn.
void drawSprite(int sprite, double frame, double x, double y, double alpha = 1) {
  if (sprite >= 0) draw_sprite_ext(sprite, frame, x, y, S, S, 0, c_white, alpha);
}

// An Items cell as a number; nothing, with a debug line naming the item and the column,
// when it is missing or not a number.
std::optional<double> itemNumber(std::string_view id, const char* column) {
  // The cell can come back as something other than a number, and NaN or infinity would slip
  // through later comparisons and reach the money sums, so both checks stand before the value is
  // handed out.
  const Value v = LocalData_get_real(coreGlobal.Localdata_Items, Value(std::string(id)), Value(column));
  if (!v.isNumber() || !std::isfinite(v.real())) {
    log::debugf("Items.csv: item \"{}\", column {}: no number; the post office leaves it out", id, column);
    return std::nullopt;
  }
  return v.real();
}

// The item's picture, named by its "Sprite" cell, kept by the asking row or slot.
int itemSprite(std::string_view id, const KeptSpriteName& kept) {
  // A missing or empty name gives -4, which drawSprite skips.
  const Value name = LocalData_get_string(coreGlobal.Localdata_Items, Value(std::string(id)), Value("Sprite"));
  return name.isString() && !name.str().empty() ? kept.get(name.str()) : -4;
}

bool within(double d, double lo, double hi) { return d >= lo && d <= hi; }

// Turns this step's press into one of four moves. Angles run anticlockwise from right at 0, so up
// is 90 and down is 270. Both the pressed verb and the angle must agree: a diagonal of 45 falls
// between Right (up to 30) and Up (from 60) and gives no move.
std::optional<SelectMove> selectionMove(const input::Verbs& v) {
  const std::optional<double> dir = v.direction("Left_Select", "Right_Select", "Up_Select", "Down_Select");
  if (!dir) return std::nullopt;
  if (v.pressed("Down_Select") && within(*dir, 240, 300)) return SelectMove::Down;
  if (v.pressed("Up_Select") && within(*dir, 60, 120)) return SelectMove::Up;
  // Right needs two ranges because the angle wraps: 350 and 10 both lie within 30 degrees of it.
  if (v.pressed("Right_Select") && (within(*dir, 0, 30) || within(*dir, 330, 360))) return SelectMove::Right;
  if (v.pressed("Left_Select") && within(*dir, 150, 210)) return SelectMove::Left;
  return std::nullopt;
}

bool rightPressed() {
  const input::Devices* d = input::Devices::currentPtr();
  return d && d->mouse().pressed(input::mouse::Right);
}

// Layout, interface pixels.
constexpr double kShopX = 120, kShopY = 84;
// Rows touch each other: the fourth starts at 108 + 3 * 96 = 396 and ends at 492, which is also
// where the scroll bar ends (108 + 384). Change the row height and the bar height together.
constexpr double kRowX = 136, kRowY = 108, kRowH = 96;
constexpr double kBarX = 580, kBarY = 108, kBarW = 20, kBarH = 384;
constexpr double kPackX = 640, kPackY = 84, kPackH = 564;
constexpr double kSlotX = 688, kSlotY = 164, kSlotDX = 72, kSlotDY = 80;
constexpr double kDetailX = 120, kDetailY = 500, kDetailW = 504, kDetailH = 124;

}  // namespace

// --- goods rows ------------------------------------------------------------------------------

obj_button_shop_scrollable::obj_button_shop_scrollable() {
  width = 440;
  height = 96;
}

// The window is looked up by id at each use and not kept as a pointer, so a row that outlives it
// gets null and does nothing.
obj_shop_PostOffice* obj_button_shop_scrollable::owner() const { return runtime().get<obj_shop_PostOffice>(window); }

// Rows are reused as the list scrolls, so everything shown is cleared before the early return;
// otherwise a row past the end of the goods would keep the previous item's name, price and
// picture.
void obj_button_shop_scrollable::init_function(const std::string& id) {
  itemID = id;
  price = 0;
  nameText.clear();
  itemSprite = -4;
  if (id.empty()) return;
  price = itemNumber(id, "ShopPrice").value_or(0);
  nameText = itemNameOf(id);
  // The full qualification is needed: inside the class the field itemSprite hides the free
  // function of the same name.
  itemSprite = ::fw::game::itemSprite(id, itemSpriteName);
}

// A row stays selected while the backpack has the focus, so the highlight also asks for
// activation_shop. During a deal both the background and the frame change picture to mark the row
// being bought.
void obj_button_shop_scrollable::draw_function() const {
  const obj_shop_PostOffice* w = owner();
  if (!w || itemID.empty()) return;
  const bool focused = selected && w->activation_shop;
  drawSprite(keptSprite<"spr_button_shopPostOffice_bg">(), focused && w->activation_detail ? 1 : 0, x + 8, y + 8);
  drawSprite(itemSprite, 0, x + 16, y + 16);
  hudDrawText(x + 96, y + 48, nameText, hudTextStyle(0.6, 0x000000, HAlign::Left, VAlign::Middle));
  hudDrawText(x + 400, y + 44, std::to_string(static_cast<long long>(price)),
              hudTextStyle(0.7, c_red, HAlign::Centre, VAlign::Middle));
  if (focused) drawSprite(keptSprite<"spr_shopPostOffice_farme">(), w->activation_detail ? 2 : 0, x, y);
}

void obj_button_shop_scrollable::step() {
  obj_shop_PostOffice* w = owner();
  // Cleared before the early returns, so a row does not stay hovered once a deal opens or the
  // focus moves away.
  hover = false;
  if (!w || !w->activation || !w->activation_shop || w->activation_detail || ui_input_blocked()) return;
  if (w->holdingStack() || itemID.empty()) return;
  hover = point_in_rectangle(ui_cursor_x(), ui_cursor_y(), x, y, x + width, y + height);
  // Only a change of row selects, because selectRow refills the detail area and counts the
  // backpack again.
  if (hover && !selected) w->selectRow(index);
}

// --- backpack slots --------------------------------------------------------------------------

obj_button_shop::obj_button_shop() {
  width = 64;
  height = 64;
}

obj_shop_PostOffice* obj_button_shop::owner() const { return runtime().get<obj_shop_PostOffice>(window); }

// Copies one backpack slot into this button. The copy does not follow the backpack by itself, so
// code that changes the backpack has to call this again, or rereadSlots for the whole grid.
void obj_button_shop::init_function() {
  const ItemSlots& pack = uiGlobal.PlayerBackpack;
  // The smaller of the two counts guards the indexing below: with 18 unlocked slots but a backpack
  // holding 12 entries, slots 12 to 17 count as locked.
  const int slots = std::min(static_cast<int>(uiGlobal.CountPlayerBackpack), static_cast<int>(pack.size()));
  unlock = index < slots;
  itemID.clear();
  itemCount = 0;
  itemSprite = -4;
  sellable = false;
  if (unlock && !pack[static_cast<std::size_t>(index)].empty()) {
    const ItemSlot& s = pack[static_cast<std::size_t>(index)];
    itemID = s.id;
    itemCount = s.count;
    itemSprite = ::fw::game::itemSprite(s.id, itemSpriteName);
    const std::optional<double> sell = itemNumber(s.id, "SellPrice");
    // A price of 0 still counts as sellable; a negative or unreadable one does not, and the slot
    // is then drawn at half opacity.
    sellable = sell && *sell != -1 && *sell >= 0;
  }
  // The bin is tested first because it also counts as locked while its index is beyond the
  // unlocked slots. After that come locked slots, the top row of six, and the rest.
  frame = isBin() ? 4 : !unlock ? 2 : index < 6 ? 0 : 1;
}

void obj_button_shop::draw_function() const {
  const obj_shop_PostOffice* w = owner();
  if (!w) return;
  const bool focused = selected && w->activation_backPack;
  drawSprite(keptSprite<"spr_button_shop_bg">(), focused && w->activation_detail ? 3 : frame, x, y);
  if (!itemID.empty()) {
    drawSprite(itemSprite, 0, x, y, sellable ? 1 : 0.5);
    hudDrawItemCount(x + 56, y + 52, itemCount);
  }
  if (focused) drawSprite(keptSprite<"spr_shop_farme">(), w->activation_detail ? 2 : 0, x - 8, y - 8);
}

// Makes this the one selected slot: the whole grid is cleared first, then the window's column and
// row are set to match, since selectedSlot finds the slot by those and not by the flag.
void obj_button_shop::select() {
  obj_shop_PostOffice* w = owner();
  if (!w) return;
  if (!unlock && !(isBin() && w->holdingStack())) return;
  for (const auto& column : w->backpackGrid)
    for (InstanceId other : column)
      if (auto* o = runtime().get<obj_button_shop>(other)) o->selected = false;
  selected = true;
  w->selectedX_backpack = gridX;
  w->selectedY_backpack = gridY;
  w->init_detail(itemID);
}

// One press does one of five things, depending on hand and slot: throw away at the bin, pick up,
// merge into the same item, put down in an empty slot, or swap with a different item. After each
// change to the backpack the slot is reread, so its fields match before they are used again.
void obj_button_shop::click() {
  obj_shop_PostOffice* w = owner();
  if (!w) return;
  ItemSlots& pack = uiGlobal.PlayerBackpack;
  obj_mainMenu_backPack_block_hover* held = heldStackOf(w->id());
  if (!unlock) {
    if (isBin() && held && held->itemDumpable) held->instance_destroy();
    return;
  }
  if (!held) {
    if (itemID.empty() || !itemMaxStack(itemID)) return;
    const std::string id = itemID;
    const int count = itemCount;
    // The hand is filled before the slot is emptied. If no held stack can be made, the backpack
    // has not been touched and nothing is lost.
    if (!makeHeldStack(*w, id, count)) return;
    deleteItem_pos(pack, index, count);
    init_function();
    return;
  }
  if (itemID == held->itemID) {
    // The slot fills up to MaxStack from the hand; the hand keeps the rest.
    const std::optional<int> maxStack = itemMaxStack(itemID);
    if (!maxStack) return;
    // With a MaxStack of 99, a slot of 95 and 10 in the hand, 4 move over and 6 stay held. A slot
    // already at or above its limit gives 0, so nothing moves.
    const int moved = std::clamp(*maxStack - itemCount, 0, held->itemCount);
    if (moved > 0) addItem_pos(pack, held->itemID, index, moved);
    init_function();
    held->itemCount -= moved;
    if (held->itemCount <= 0) held->instance_destroy();
    return;
  }
  if (itemID.empty()) {
    addItem_pos(pack, held->itemID, index, held->itemCount);
    init_function();
    // The reread slot tells whether the item went in: it carries the held id on success and is
    // still empty otherwise.
    if (itemID != held->itemID) return;  // refused: still held
    held->instance_destroy();
    w->init_detail(itemID);
    return;
  }
  // Hand and slot swap their stacks.
  if (!itemMaxStack(held->itemID)) return;
  // Kept aside because init_function overwrites both fields with the stack put down, and the hand
  // still needs the old ones.
  const std::string otherId = itemID;
  const int otherCount = itemCount;
  // The slot is emptied before the held stack goes in, so the two different items do not meet in
  // one slot.
  deleteItem_pos(pack, index, otherCount);
  addItem_pos(pack, held->itemID, index, held->itemCount);
  init_function();
  held->itemID = otherId;
  held->itemCount = otherCount;
  held->init_function();
  w->init_detail(itemID);
}

void obj_button_shop::click_right() {
  obj_shop_PostOffice* w = owner();
  if (!w || !unlock || itemID.empty()) return;
  // Rounds down, so the slot keeps the larger part: from 5, 2 go to the hand and 3 stay.
  int half = itemCount / 2;
  if (half <= 0) return;  // a stack of 1 cannot be split
  const std::optional<int> maxStack = itemMaxStack(itemID);
  if (!maxStack) return;
  obj_mainMenu_backPack_block_hover* held = heldStackOf(w->id());
  if (!held) {
    if (!makeHeldStack(*w, itemID, half)) return;
  } else if (held->itemID == itemID) {
    // A hand never holds more than one stack's worth.
    half = std::min(half, *maxStack - held->itemCount);
    if (half <= 0) return;
    held->itemCount += half;
  } else {
    return;
  }
  // Reached only once the hand has the items, so exactly the amount it gained leaves the slot.
  deleteItem_pos(uiGlobal.PlayerBackpack, index, half);
  init_function();
}

// Opens a sell deal for this slot; no item or money moves until settle.
void obj_button_shop::shop_function() {
  obj_shop_PostOffice* w = owner();
  if (!w || !unlock || itemID.empty() || !sellable) return;
  w->openSell(*this);
}

void obj_button_shop::step() {
  obj_shop_PostOffice* w = owner();
  hover = false;
  if (!w || !w->activation || !w->activation_backPack || w->activation_detail || ui_input_blocked()) return;
  hover = point_in_rectangle(ui_cursor_x(), ui_cursor_y(), x, y, x + width, y + height);
  if (!hover) return;
  if (!selected) select();
  // The left button is tested first, so pressing both in one step does the whole-stack action
  // only.
  if (ui_left_pressed())
    click();
  else if (rightPressed())
    click_right();
}

// --- bar and frame kinds -----------------------------------------------------------------------

namespace {

// The post office's scroll sprites and borders, on its bar and on the frame kind beside it.
template <typename Kind>
void postOfficeScroll(Kind& k) {
  k.sprite_scroll_bar_bg = keptSprite<"spr_shopPostOffice_scroll_bar_bg">();
  k.sprite_scroll_bar = keptSprite<"spr_shopPostOffice_scroll_bar">();
  k.sprite_scroll_bar_arrow_up = keptSprite<"spr_shopPostOffice_scroll_bar_arrow_up">();
  k.sprite_scroll_bar_arrow_down = keptSprite<"spr_shopPostOffice_scroll_bar_arrow_down">();
  k.scroll_bar_bg_border = 4;
  k.scroll_bar_border = 4;
  k.scroll_bar_arrow_border = 0;
}

}  // namespace

obj_scrollable_bar_shop::obj_scrollable_bar_shop() { postOfficeScroll(*this); }

// Works out activation before the base step runs, so the base sees this step's state. The bar
// rests during a deal and while a stack is held, which keeps the rows from moving under an open
// purchase.
void obj_scrollable_bar_shop::step() {
  auto* w = runtime().get<obj_shop_PostOffice>(parent);
  activation = w && w->activation && w->activation_shop && !w->activation_detail && !w->holdingStack();
  par_scrollable_bar::step();
}

obj_scrollable_frame_shop::obj_scrollable_frame_shop() { postOfficeScroll(*this); }

void obj_scrollable_frame_shop::step() {
  // Takes the first post office window it finds, where the bar goes by its parent id.
  const auto* w = runtime().first<obj_shop_PostOffice>();
  activation = w && w->activation && w->activation_shop && !w->activation_detail;
  par_scrollable_frame_list::step();
}

// --- the window --------------------------------------------------------------------------------

bool obj_shop_PostOffice::holdingStack() const { return heldStackOf(id()) != nullptr; }

obj_button_shop* obj_shop_PostOffice::slotAt(int column, int row) const {
  return runtime().get<obj_button_shop>(blockAt(column, row));
}

obj_button_shop* obj_shop_PostOffice::selectedSlot() const { return slotAt(selectedX_backpack, selectedY_backpack); }

// Gives null for a row out of range or an instance that is gone, so callers test the result and
// not the index.
obj_button_shop_scrollable* obj_shop_PostOffice::rowAt(int row) const {
  if (row < 0 || row >= static_cast<int>(buttonShopList.size())) return nullptr;
  return runtime().get<obj_button_shop_scrollable>(buttonShopList[static_cast<std::size_t>(row)]);
}

// Takes a snapshot: stock and description are worked out here and only drawn later. After the
// backpack changes this has to run again for the stock number to be right.
void obj_shop_PostOffice::init_detail(const std::string& itemId) {
  detailItemID = itemId;
  detailStock = itemId.empty() ? 0 : itemCounts(uiGlobal.PlayerBackpack, itemId);
  detailDescription = itemId.empty() ? std::string() : itemDescribeOf(itemId);
}

// The first call makes the row instances; later calls only refill them from buttonShopOffset.
// Changing the offset therefore needs this call, followed by selectRow, because the detail area
// reads its item from the refilled row.
void obj_shop_PostOffice::init_buttons() {
  for (int r = 0; r < kGoodsRows; ++r) {
    if (static_cast<int>(buttonShopList.size()) <= r) {
      auto* row = runtime().get<obj_button_shop_scrollable>(runtime().instance_create_depth(
          kRowX, kRowY + r * kRowH, depth - 1, obj_button_shop_scrollable::objectIndex()));
      if (!row) return;
      row->window = id();
      row->index = r;
      buttonShopList.push_back(row->id());
    }
    // Row r shows goods number offset + r: with an offset of 9, the rows show 9 to 12. A number
    // past the end gives an empty id and a blank row.
    const int item = buttonShopOffset + r;
    if (auto* row = rowAt(r)) row->init_function(item < static_cast<int>(goods.size()) ? goods[static_cast<std::size_t>(item)] : "");
  }
  // Keeps the bar's handle in step when the offset was changed by the keys and not by the bar
  // itself.
  if (auto* b = runtime().get<par_scrollable_bar>(bar)) {
    b->page = buttonShopOffset;
    b->barY = b->page * b->pageHeight;
  }
}

// Sets the flag on every row in one pass, so at most one is selected, then shows that row's item.
void obj_shop_PostOffice::selectRow(int row) {
  for (int r = 0; r < static_cast<int>(buttonShopList.size()); ++r)
    if (auto* b = rowAt(r)) b->selected = r == row;
  selectedInd_shop = row;
  if (auto* b = rowAt(row)) init_detail(b->itemID);
}

// Both flags are set together, here and in focusBackpack, which keeps the focus on one panel.
// Selecting the remembered row again brings its item back into the detail area.
void obj_shop_PostOffice::focusShop() {
  activation_shop = true;
  activation_backPack = false;
  selectRow(selectedInd_shop);
}

void obj_shop_PostOffice::focusBackpack() {
  activation_shop = false;
  activation_backPack = true;
  if (auto* s = selectedSlot()) init_detail(s->itemID);
}

// Starts a purchase with a count of 0. The upper bound comes from the money, the price and the
// room in the backpack at this moment, and settle checks room and money again.
void obj_shop_PostOffice::openBuy(const obj_button_shop_scrollable& row) {
  if (row.itemID.empty()) return;
  dealBuy = true;
  detailPrice = row.price;
  detailItemCountMax = buyBound(uiGlobal.money, row.price, itemCapacity(uiGlobal.PlayerBackpack, row.itemID));
  detailItemCount = 0;
  activation_detail = true;
}

void obj_shop_PostOffice::openSell(const obj_button_shop& slot) {
  const std::optional<double> price = itemNumber(slot.itemID, "SellPrice");
  if (!price || *price < 0) return;  // -1: the post office does not take it
  dealBuy = false;
  detailPrice = *price;
  // Limited by the stack in this one slot and by the fixed ceiling of 99, even if other slots hold
  // more of the item.
  detailItemCountMax = std::min(sellBound(slot.itemCount), detailItemCountMax_basic);
  detailItemCount = 0;
  activation_detail = true;
}

// The bound and the direction of the deal are left as they are, since openBuy and openSell set
// both before a new deal starts.
void obj_shop_PostOffice::endDeal() {
  detailItemCount = 0;
  detailPrice = 0;
  activation_detail = false;
}

void obj_shop_PostOffice::countFunction(int which) {
  if (!activation_detail) return;
  if (which == 0) detailItemCount = countUp(detailItemCount, detailItemCountMax);
  if (which == 1) detailItemCount = countLeft(detailItemCount);
  if (which == 2) detailItemCount = countRight(detailItemCount, detailItemCountMax);
}

// Carries out the open deal, then closes it. A count of 0, or a check that fails, returns early
// and leaves the deal open. The selection cannot move during a deal, because rows, slots and the
// bar rest while activation_detail is set, so the selected row or slot is still the one the deal
// was opened on.
void obj_shop_PostOffice::settle() {
  if (!activation_detail || detailItemCount <= 0) return;
  const int count = detailItemCount;
  if (dealBuy) {
    const obj_button_shop_scrollable* row = rowAt(selectedInd_shop);
    if (!row || row->itemID.empty()) return;
    // Room and money are both checked before either changes: 3 items at 50 need space for 3 and
    // 150 in money, or nothing happens.
    if (itemCapacity(uiGlobal.PlayerBackpack, row->itemID) < count || uiGlobal.money < count * detailPrice) return;
    addItem(uiGlobal.PlayerBackpack, row->itemID, count);
    uiGlobal.money -= count * detailPrice;
  } else {
    const obj_button_shop* slot = selectedSlot();
    if (!slot || slot->itemCount < count) return;
    deleteItem_pos(uiGlobal.PlayerBackpack, slot->index, count);
    uiGlobal.money += count * detailPrice;
  }
  // The slots are reread before the detail area is refreshed, as the sell case below takes its
  // item from the slot. Selling the whole stack leaves that slot empty, which clears the
  // description.
  rereadSlots();
  init_detail(detailItemID);
  if (!dealBuy)
    if (auto* s = selectedSlot()) init_detail(s->itemID);
  // Comes last because the count and price are zeroed here, and the money sums above need them.
  endDeal();
}

void obj_shop_PostOffice::rereadSlots() {
  for (const auto& column : backpackGrid)
    for (InstanceId s : column)
      if (auto* b = runtime().get<obj_button_shop>(s)) b->init_function();
  moneyBackpack = uiGlobal.money;
}

void obj_shop_PostOffice::scrolled(int by) {
  buttonShopOffset = std::clamp(buttonShopOffset + by, 0, goodsLastOffset(static_cast<int>(goods.size())));
  // The selection follows its goods item when that is still on show.
  const int row = selectedInd_shop - by;
  if (row >= 0 && row < kGoodsRows) selectedInd_shop = row;
  init_buttons();
  selectRow(selectedInd_shop);
}

// Builds the window in dependent steps: the goods list first, as the bar and the rows are sized
// and filled from it, then the bar, so that init_buttons can set its page, then the slots and the
// first selection.
void obj_shop_PostOffice::create() {
  depth = kDepth;
  for (const char* id : kPostOfficeGoods) {
    const std::optional<double> price = itemNumber(id, "ShopPrice");
    if (!price || *price <= 0 || !itemMaxStack(id)) continue;  // cannot be sold here: a debug line said why
    goods.emplace_back(id);
  }
  moneyBackpack = uiGlobal.money;
  // One default id per goods item, not real rows: only kGoodsRows row instances exist, and they
  // are refilled as the list moves.
  std::vector<InstanceId> listed(goods.size());
  bar = create_scrollable_bar(obj_scrollable_bar_shop::objectIndex(), kBarX, kBarY, kBarW, kBarH, listed, kGoodsRows,
                              1, id());
  if (auto* b = runtime().get<par_scrollable_bar>(bar)) {
    b->depth = depth - 1;
    // Both callbacks hold a bare pointer to this window; cleanUp destroys the bar along with it.
    b->scrollable_down_function = [this] { scrolled(+1); };
    b->scrollable_up_function = [this] { scrolled(-1); };
  }
  init_buttons();
  for (int r = 0; r < kGridHei; ++r)
    for (int c = 0; c < kGridWid; ++c) {
      auto* s = runtime().get<obj_button_shop>(runtime().instance_create_depth(
          kSlotX + c * kSlotDX, kSlotY + r * kSlotDY, depth - 1, obj_button_shop::objectIndex()));
      if (!s) continue;
      s->window = id();
      s->gridX = c;
      s->gridY = r;
      // Slots are numbered row by row while backpackGrid is stored by column: column 2 of row 1 is
      // slot 1 * 6 + 2 = 8, and the last cell, column 5 of row 4, is 29, the bin.
      s->index = r * kGridWid + c;
      s->init_function();
      backpackGrid[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] = s->id();
    }
  countButtons = {ShopCountButton{keptSprite<"spr_button_shpoPostOffice_countTop">(),
                                  keptSprite<"spr_button_shpo_countTop">(), 496, 520, 0},
                  ShopCountButton{keptSprite<"spr_button_shpoPostOffice_countLeft">(),
                                  keptSprite<"spr_button_shpo_countLeft">(), 480, 568, 1},
                  ShopCountButton{keptSprite<"spr_button_shpoPostOffice_countRight">(),
                                  keptSprite<"spr_button_shpo_countRight">(), 592, 568, 2}};
  if (auto* s = slotAt(0, 0)) s->select();
  // Has to follow the slot's selection. Both fill the detail area and the last one wins, so the
  // window opens with the first goods item shown, matching the starting focus.
  selectRow(0);

  // The pause protocol; the HUD, the task bar and the money counter make way.
  modal_open();
  if (auto* game = runtime().first<obj_game>()) game->pauseable = false;
  hudAside_.hide(runtime());
  touchSelected_ = touch_menu_open();
}

void obj_shop_PostOffice::step() {
  // Once Back has cleared activation, input is ignored for the few frames until the alarm removes
  // the window.
  if (activation && !ui_input_blocked()) inputStep();
}

// Handles input in layers. An open deal takes everything and returns. Otherwise, with empty hands,
// focus changes and closing come first, and then the keys go to the panel that has the focus.
void obj_shop_PostOffice::inputStep() {
  const input::Verbs* v = input::Verbs::currentPtr();
  if (!v) return;
  const bool held = holdingStack();
  if (activation_detail) {
    // Returns at once, so one press ends the deal without also closing the window.
    if (v->pressed("Back")) {
      endDeal();
      return;
    }
    if (const std::optional<SelectMove> m = selectionMove(*v)) {
      if (*m == SelectMove::Up) countFunction(0);
      if (*m == SelectMove::Right) countFunction(2);
      if (*m == SelectMove::Left) countFunction(1);
    }
    if (v->pressed("Interact")) {
      settle();
      return;
    }
    // The count buttons take a click while a deal is open.
    if (ui_left_pressed())
      for (const ShopCountButton& b : countButtons) {
        const int spr = b.spriteShop;
        // If a sprite is missing, 8 art pixels stand in, giving a 32 by 32 click area.
        const double w = (spr >= 0 ? sprite_get_width(spr) : 8) * S, h = (spr >= 0 ? sprite_get_height(spr) : 8) * S;
        if (point_in_rectangle(ui_cursor_x(), ui_cursor_y(), b.x, b.y, b.x + w, b.y + h)) countFunction(b.which);
      }
    return;
  }
  // With a stack in the hand neither the focus nor the window can be left, so the stack has to be
  // put down or binned first.
  if (!held) {
    if (ui_left_pressed()) {
      const double cx = ui_cursor_x(), cy = ui_cursor_y();
      const int shopBg = keptSprite<"spr_shopPostOffice_bg">(), packBg = keptSprite<"spr_shop_bg">();
      // The fallback sizes keep the panels clickable without their pictures: 126 * 4 = 504 wide
      // and 103 * 4 = 412 high for the goods.
      const double sw = (shopBg >= 0 ? sprite_get_width(shopBg) : 126) * S;
      const double sh = (shopBg >= 0 ? sprite_get_height(shopBg) : 103) * S;
      const double pw = (packBg >= 0 ? sprite_get_width(packBg) : 130) * S;
      if (point_in_rectangle(cx, cy, kShopX, kShopY, kShopX + sw, kShopY + sh) && !activation_shop) focusShop();
      if (point_in_rectangle(cx, cy, kPackX, kPackY, kPackX + pw, kPackY + kPackH) && !activation_backPack)
        focusBackpack();
    }
    if (v->pressed("InHand_Left")) focusShop();
    if (v->pressed("InHand_Right")) focusBackpack();
    if (v->pressed("Back")) {
      activation = false;
      alarm[0] = kCloseFrames;
      return;
    }
  }
  const std::optional<SelectMove> move = selectionMove(*v);
  if (activation_shop) {
    const int n = static_cast<int>(goods.size());
    if (move == SelectMove::Down || move == SelectMove::Up) {
      const GoodsView to = move == SelectMove::Down ? goodsDown({buttonShopOffset, selectedInd_shop}, n)
                                                    : goodsUp({buttonShopOffset, selectedInd_shop}, n);
      const bool paged = to.offset != buttonShopOffset;
      buttonShopOffset = to.offset;
      // Rows are refilled only when the list really moved, and before selectRow, which would
      // otherwise show the item the row held until now.
      if (paged) init_buttons();
      selectRow(to.row);
    }
    if (v->pressed("Ing_Add"))
      if (auto* row = rowAt(selectedInd_shop)) openBuy(*row);
    return;
  }
  // With keyboard and mouse the slot under the pointer is selected in the slot's own step, so
  // direction keys move the selection for other input sources only.
  if (move && !isKeyboardOrMouse(uiGlobal.input_source)) {
    const int lastSlot = static_cast<int>(uiGlobal.CountPlayerBackpack) - 1;
    const GridCell to = backpackSelectionMove({selectedX_backpack, selectedY_backpack}, *move, held, lastSlot);
    if (auto* s = slotAt(to.column, to.row)) s->select();
    if (auto* h = heldStackOf(id())) h->init = false;
  }
  if (v->pressed("Interact"))
    if (auto* s = selectedSlot()) s->click();
  if (v->pressed("Ing_Clear"))
    if (auto* s = selectedSlot()) s->click_right();
  // Asks again and does not use the value from the start of the step, because the click above may
  // have just picked up a stack, and no sale may open while one is held.
  if (v->pressed("Ing_Add") && !holdingStack())
    if (auto* s = selectedSlot()) s->shop_function();
}

void obj_shop_PostOffice::alarmEvent(int n) {
  if (n == 0) instance_destroy();
}

// Later calls paint over earlier ones: panels come before their rows and slots, and the boxes
// before the numbers written in them.
void obj_shop_PostOffice::drawGui() {
  drawSprite(keptSprite<"spr_shopPostOffice_bg">(), 0, kShopX, kShopY);
  drawSprite(keptSprite<"spr_tag_shopPostOffice">(), activation_shop ? 1 : 0, kShopX + 196, kShopY + 8);
  for (int r = 0; r < static_cast<int>(buttonShopList.size()); ++r)
    if (auto* row = rowAt(r)) row->draw_function();
  drawSprite(keptSprite<"spr_shop_bg">(), 0, kPackX, kPackY);
  drawSprite(keptSprite<"spr_tag_shop">(), activation_backPack ? 1 : 0, kPackX + 204, kPackY + 8);
  for (const auto& column : backpackGrid)
    for (InstanceId s : column)
      if (auto* b = runtime().get<obj_button_shop>(s)) b->draw_function();
  if (auto* b = runtime().get<par_scrollable_bar>(bar)) b->draw_function();
  if (activation_shop)
    drawSprite(keptSprite<"spr_shopPostOffice_detail">(), 0, kDetailX, kDetailY);
  else
    drawSprite(keptSprite<"spr_shop_detail">(), 0, kDetailX, kDetailY);
  if (!detailItemID.empty())
    hudDrawText(152, 524, detailDescription, hudTextStyle(0.5, 0x000000, HAlign::Left, VAlign::Top, 312));
  drawSprite(keptSprite<"spr_shop_stockBG">(), 0, 296, 644);
  drawSprite(keptSprite<"spr_shop_moneyBG">(), 0, 484, 644);
  drawSprite(keptSprite<"spr_shop_countBG">(), 0, 500, 560);
  // The count buttons stay visible outside a deal but use their other frame, as they react only
  // while one is open.
  for (const ShopCountButton& b : countButtons)
    drawSprite(activation_shop ? b.spriteShop : b.spriteBackpack, activation_detail ? 0 : 1, b.x, b.y);
  drawTexts();
  drawHints();
  draw_set_colour(c_white);
}

void obj_shop_PostOffice::drawTexts() const {
  hudDrawText(976, 144, loc("shop_money_label") + std::to_string(static_cast<long long>(moneyBackpack)),
              hudTextStyle(0.6, 0x000000, HAlign::Left, VAlign::Middle));
  if (!detailItemID.empty())
    hudDrawText(346, 642, std::to_string(detailStock), hudTextStyle(0.7, 0x000000, HAlign::Centre, VAlign::Middle));
  // Shows the running total, such as 50 * 3 = 150. endDeal zeroes both factors, so it reads 0
  // outside a deal.
  hudDrawText(534, 642, std::to_string(static_cast<long long>(detailPrice * detailItemCount)),
              hudTextStyle(0.7, 0x000000, HAlign::Centre, VAlign::Middle));
  hudDrawText(542, 576, std::to_string(detailItemCount), hudTextStyle(0.9, 0x000000, HAlign::Centre, VAlign::Middle));
}

void obj_shop_PostOffice::drawHints() const {
  const input::Verbs* v = input::Verbs::currentPtr();
  const std::string family = v ? v->gamepadFamily() : std::string();
  const InputSource src = uiGlobal.input_source;
  // Column per input family: keyboard and mouse, touch, PlayStation (and any other pad),
  // Xbox, Switch.
  int col = 2;
  if (isKeyboardOrMouse(src))
    col = 0;
  else if (src == InputSource::Touch)
    col = 1;
  else if (family == "xbox one" || family == "xbox 360")
    col = 3;
  else if (family == "switch")
    col = 4;
  struct Hint {
    int glyphs[5];
    const char* key;
  };
  const Hint hints[] = {
      {{keptSprite<"spr_vk_Esc">(), keptSprite<"spr_gp_face1_xbox">(), keptSprite<"spr_gp_face1_ps">(),
        keptSprite<"spr_gp_face1_xbox">(), keptSprite<"spr_gp_face1_switch">()},
       "hud_guide_PSCon_exit"},
      {{keptSprite<"spr_vk_F">(), keptSprite<"spr_gp_face2_xbox">(), keptSprite<"spr_gp_face2_ps">(),
        keptSprite<"spr_gp_face2_xbox">(), keptSprite<"spr_gp_face2_switch">()},
       "hud_guide_PSCon_select"},
      {{keptSprite<"spr_vk_Z">(), keptSprite<"spr_gp_face4_xbox">(), keptSprite<"spr_gp_face4_ps">(),
        keptSprite<"spr_gp_face4_xbox">(), keptSprite<"spr_gp_face4_switch">()},
       "hud_guide_PSCon_buy/Sell"},
      {{keptSprite<"spr_vk_QE">(), keptSprite<"spr_gp_shoulderlr_xbox">(), keptSprite<"spr_gp_shoulderlr_ps">(),
        keptSprite<"spr_gp_shoulderlr_xbox">(), keptSprite<"spr_gp_shoulderlr_switch">()},
       "hud_guide_PSCon_selectCategory"},
      {{keptSprite<"spr_vk_Direction">(), keptSprite<"spr_gp_stickl_xbox">(), keptSprite<"spr_gp_stickl_ps">(),
        keptSprite<"spr_gp_stickl_xbox">(), keptSprite<"spr_gp_stickl_switch">()},
       "hud_guide_PSCon_move"},
  };
  // Hints are laid out from right to left: each one is drawn against this edge, and its returned
  // width plus a gap of 10 moves the edge for the next. The first entry therefore ends up furthest
  // right.
  double right = coreGlobal._gui_W - 20;
  for (const Hint& h : hints) {
    // The direction glyph of the keyboard column is drawn at full scale, all others at half.
    const double glyphScale = (col == 0 && h.glyphs[0] == keptSprite<"spr_vk_Direction">()) ? 1 : 0.5;
    const double w = draw_notification_guide(h.key, h.glyphs[col], 0.5, glyphScale, right, coreGlobal._gui_H - 5);
    right -= w + 10;
  }
}

// Undoes the opening steps of create. The flag lets it run once only, so the modal state is not
// closed twice for a single opening.
void obj_shop_PostOffice::give_back() {
  if (restored_) return;
  restored_ = true;
  modal_close();
  if (auto* game = runtime().first<obj_game>()) game->pauseable = true;
  hudAside_.restore(runtime());
  touch_menu_close(touchSelected_);
}

// Destroys everything the window created, since rows, slots and bar are separate instances that
// would otherwise remain in the room.
void obj_shop_PostOffice::cleanUp() {
  give_back();
  for (InstanceId r : buttonShopList)
    if (Instance* i = runtime().find(r)) i->instance_destroy();
  buttonShopList.clear();
  if (Instance* b = runtime().find(bar)) b->instance_destroy();
  for (auto& column : backpackGrid)
    for (InstanceId& s : column) {
      if (Instance* i = runtime().find(s)) i->instance_destroy();
      s = InstanceId();
    }
  // A stack can only be in the hand while the window is open; should the window go with
  // one (the room left under it), it goes back where it fits.
  if (auto* held = heldStackOf(id())) {
    addItem(uiGlobal.PlayerBackpack, held->itemID, held->itemCount);
    held->instance_destroy();
  }
}

void openPostOffice() {
  Runtime* rt = Runtime::currentPtr();
  // The check for an existing window keeps a second one from taking the pause and hiding the HUD
  // again on top of the first.
  if (!rt || rt->exists(obj_shop_PostOffice::objectIndex())) return;
  rt->instance_create_layer(0, 0, "Instances", obj_shop_PostOffice::objectIndex());
}

}  // namespace fw::game
