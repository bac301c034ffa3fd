#include "game/ui/hud/obj_button_itemBar.hpp"

#include <array>
#include <utility>


#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/input/devices.hpp"
#include "engine/input/keycodes.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/globals.hpp"
#include "game/core/persistence/local_data.hpp"
#include "game/ui/hud/hud_text.hpp"
#include "game/ui/hud/item_bar_refresh.hpp"
#include "game/ui/items/item_slot.hpp"
#include "game/ui/ui_globals.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

namespace {

constexpr int kSlots = 6;
constexpr double kBarW = 572, kBarH = 116;
constexpr double kFirstSlotX = 44, kSlotGap = 20, kSlotY = 40;

obj_button_itemBar* buttonAt(int i) {
  Runtime* rt = Runtime::currentPtr();
  if (!rt || i < 0 || i >= static_cast<int>(uiGlobal.ItemBarButtons.size())) return nullptr;
  return rt->get<obj_button_itemBar>(uiGlobal.ItemBarButtons[static_cast<std::size_t>(i)]);
}

ItemSlot backpackSlot(int i) {
  const ItemSlots& bp = uiGlobal.PlayerBackpack;
  if (i < 0 || static_cast<std::size_t>(i) >= bp.size()) return {};
  return bp[static_cast<std::size_t>(i)];
}

// Whether the HUD lets the bar act: its flag, its activation, no dialogue box, no wipe and
// a room where the bar is shown.
bool barLive(const obj_button_itemBar& button) {
  if (!uiGlobal.HUD || ui_input_blocked()) return false;
  if (itemBar_hiddenIn(button.runtime().roomName())) return false;
  return !resolveRef(button.parent_activation) || refActive(button.parent_activation);
}

}  // namespace

// --- the use functions -----------------------------------------------------------------------

const Value& itemBarFunctions() {
  if (!uiGlobal.ItemBar_functions.isRecord()) {
    Value fns = Value::record();
    for (const char* name : {"useTools", "plant"})
      fns.rec().set(name, Value::function(name, [name = std::string(name)](std::span<const Value> args) {
        useItem(name, args);
        return Value();
      }));
    uiGlobal.ItemBar_functions = fns;
  }
  return uiGlobal.ItemBar_functions;
}

Value itemUseOf(std::string_view itemId) {
  const DataTable& items = coreGlobal.Localdata_Items;
  const Value cell = LocalData_get_string(items, Value(itemId), Value("UseFunction"));
  if (!cell.isString() || cell.str() == "-1") return Value(-1);
  Value list = LocalData_string_to_array(cell);
  // "name:arg:arg" reads as one list; a cell with "|" as a list of lists, whose first
  // entry is taken.
  if (list.isArray() && !list.arr().empty() && list.arr().front().isArray()) list = list.arr().front();
  if (!list.isArray() || list.arr().empty() || !list.arr().front().isString()) {
    log::debugf("item bar: {} has the UseFunction \"{}\", which names no use function; the item has no use", itemId,
                cell.str());
    return Value(-1);
  }
  const Value fn = itemBarFunctions().get(list.arr().front().str());
  if (!fn.isFunction()) {
    log::debugf("item bar: {} names the use function \"{}\", which does not exist; the item has no use", itemId,
                list.arr().front().str());
    return Value(-1);
  }
  Array use = list.arr();
  use.front() = fn;
  return Value::arrayOf(std::move(use));
}

bool itemBar_use() {
  const Value& use = uiGlobal.useFunction;
  if (!use.isArray() || use.arr().empty() || !use.arr().front().isFunction()) return false;
  const Array& a = use.arr();
  a.front()(std::span<const Value>(a.data() + 1, a.size() - 1));
  return true;
}

int itemBar_stepped(int selected, bool left, bool right) {
  if (left) selected = (selected + kSlots - 1) % kSlots;
  if (right) selected = (selected + 1) % kSlots;
  return selected;
}

// --- places ------------------------------------------------------------------------------------

bool itemBar_hiddenIn(std::string_view room) {
  return room == "room_Dungeon" || room == "room_beveragesShop_0_preparation" || room == "room_myroom";
}

double itemBar_x(double guiW) { return (guiW - kBarW) / 2; }
double itemBar_y(double guiH) { return guiH - kBarH; }
double itemBar_buttonX(int i, double guiW) { return itemBar_x(guiW) + kFirstSlotX + i * (obj_button_itemBar::kSize + kSlotGap); }
double itemBar_buttonY(double guiH) { return itemBar_y(guiH) + kSlotY; }

// --- obj_button_itemBar --------------------------------------------------------------------------

obj_button_itemBar::obj_button_itemBar() {
  persistent = true;  // lives with the HUD
  width = kSize;
  height = kSize;
}

void obj_button_itemBar::init_function() {
  const ItemSlot slot = backpackSlot(index);
  if (slot.empty()) {
    itemID.clear();
    itemCount = 0;
    sprite = noone;
    return;
  }
  itemID = slot.id;
  itemCount = slot.count;
  const Value name = LocalData_get_string(coreGlobal.Localdata_Items, Value(itemID), Value("Sprite"));
  sprite = name.isString() ? assets().findQuiet(AssetKind::Sprite, name.str()) : noone;
  if (sprite < 0) {
    log::debugf("item bar: the picture \"{}\" of {} is not in the sprite set; the slot shows the stand-in",
                name.isString() ? name.str() : std::string(), itemID);
    sprite = keptSprite<"spr_item_unknown">();
  }
}

void obj_button_itemBar::click_function() {
  if (selected) return;
  for (int i = 0; i < kSlots; ++i)
    if (obj_button_itemBar* b = buttonAt(i)) b->selected = false;
  selected = true;
  uiGlobal.itemBarSelectedIndex = index;
  useFunction_update();
}

void obj_button_itemBar::useFunction_update() {
  if (!hasItem()) {
    uiGlobal.useFunction = Value(-1);
    uiGlobal.itemBar_withGrid = false;
    return;
  }
  uiGlobal.useFunction = itemUseOf(itemID);
  const Value grid = LocalData_get_real(coreGlobal.Localdata_Items, Value(itemID), Value("WithGrid"));
  if (!grid.isNumber() && LocalData_get_string(coreGlobal.Localdata_Items, Value(itemID), Value("WithGrid")).isString())
    log::debugf("item bar: the WithGrid cell of {} holds no number; counted as 0", itemID);
  uiGlobal.itemBar_withGrid = grid.isNumber() && grid.real() != 0;
}

void obj_button_itemBar::step() {
  tickPress();
  if (!activation || !barLive(*this)) {
    hover = false;
    return;
  }
  hover = point_in_rectangle(ui_cursor_x(), ui_cursor_y(), x, y, x + width, y + height);
  if (hover && ui_left_pressed()) click_function();
}

void obj_button_itemBar::draw_function() const {
  const int frame = selected ? keptSprite<"spr_itemBar_button_selected">() : keptSprite<"spr_itemBar_button">();
  if (frame >= 0) {
    draw_sprite_ext(frame, index, x, y, 4, 4, 0, c_white, 1);
  } else {
    const Colour c = draw_get_colour();
    draw_set_colour(selected ? make_colour_rgb(255, 216, 102) : make_colour_rgb(241, 223, 196));
    draw_roundrect_ext(x, y, x + width, y + height, 8, 8, false);
    draw_set_colour(c);
  }
  if (!hasItem()) return;
  if (sprite >= 0) draw_sprite_ext(sprite, 0, x, y, 4, 4, 0, c_white, 1);
  hudDrawItemCount(x + kCountX, y + kCountY, itemCount);
}

// --- the bar ---------------------------------------------------------------------------------

void itemBar_build(InstanceId hud) {
  Runtime* rt = Runtime::currentPtr();
  if (!rt) return;
  itemBarFunctions();
  uiGlobal.useFunction = Value(-1);
  uiGlobal.itemBar_withGrid = false;
  uiGlobal.ItemBarButtons.clear();
  for (int i = 0; i < kSlots; ++i) {
    auto* b = rt->create<obj_button_itemBar>(itemBar_buttonX(i, coreGlobal._gui_W), itemBar_buttonY(coreGlobal._gui_H));
    if (!b) continue;
    b->index = i;
    b->parent_activation = hud;
    b->init_function();
    uiGlobal.ItemBarButtons.push_back(b->id());
  }
  setItemBarRefreshHandler([](int slot) {
    obj_button_itemBar* b = buttonAt(slot);
    if (!b) return;
    b->init_function();
    if (b->selected) b->useFunction_update();
  });
  uiGlobal.itemBarSelectedIndex = 0;
  if (obj_button_itemBar* first = buttonAt(0)) first->click_function();
}

void itemBar_release() {
  setItemBarRefreshHandler({});
  if (Runtime* rt = Runtime::currentPtr())
    for (InstanceId id : uiGlobal.ItemBarButtons) rt->destroy(id);
  uiGlobal.ItemBarButtons.clear();
}

void itemBar_keys(bool hudActive) {
  Runtime* rt = Runtime::currentPtr();
  if (!rt || !uiGlobal.HUD || !hudActive || ui_input_blocked() || itemBar_hiddenIn(rt->roomName())) return;
  const int selected = static_cast<int>(uiGlobal.itemBarSelectedIndex);
  if (isKeyboardOrMouse(uiGlobal.input_source)) {
    const input::Devices* devices = input::Devices::currentPtr();
    if (!devices) return;
    for (int i = 0; i < kSlots; ++i)
      if (devices->keyboard().pressed(input::vk::digit(i + 1)))
        if (obj_button_itemBar* b = buttonAt(i)) b->click_function();
    return;
  }
  const input::Verbs* verbs = input::Verbs::currentPtr();
  if (!verbs) return;
  const bool left = verbs->pressed("InHand_Left"), right = verbs->pressed("InHand_Right");
  if (!left && !right) return;
  // Each verb clicks its neighbour in turn, as two clicks would.
  int now = selected;
  if (left) {
    now = itemBar_stepped(now, true, false);
    if (obj_button_itemBar* b = buttonAt(now)) b->click_function();
  }
  if (right) {
    now = itemBar_stepped(now, false, true);
    if (obj_button_itemBar* b = buttonAt(now)) b->click_function();
  }
}

void itemBar_draw() {
  const int bg = keptSprite<"spr_itemBar_bg">();
  if (bg >= 0) draw_sprite_ext(bg, 0, itemBar_x(coreGlobal._gui_W), itemBar_y(coreGlobal._gui_H), 4, 4, 0, c_white, 1);
  for (int i = 0; i < kSlots; ++i)
    if (const obj_button_itemBar* b = buttonAt(i)) b->draw_function();
}

}  // namespace fw::game
