// The grinder's panel, its three button kinds and the count picker.
//
//   obj_grinding            create: pauseable off, the grid made by a refresh; step: the
//                           selection verbs, F on the selected button, Escape to close;
//                           alarm 0: the buttons and the panel go; clean-up: pauseable on
//   obj_grinding_*_button   init_function reads what the cell shows; draw_function draws it
//                           (the panel calls it); click_function acts
//   obj_grinding_selectCount the picker: the panel is off while it is open
#include "game/production/processing/obj_grinding.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/game/obj_game.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/localisation.hpp"
#include "game/core/persistence/local_data.hpp"
#include "game/production/processing/grinding.hpp"
#include "game/production/processing/processing_timers.hpp"
#include "game/production/production_globals.hpp"
#include "game/ui/hud/hud_text.hpp"
#include "game/production/hud_aside.hpp"
#include "game/ui/items/item_slots.hpp"
#include "game/ui/ui_globals.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

namespace {

constexpr double S = obj_grinding::kArtScale;
constexpr Colour kGrey = 8421504;

// Looked up afresh on every call, so no pointer to a destroyed panel is kept. Callers must handle
// null, which also covers the time when no runtime exists.
obj_grinding* panel() {
  Runtime* rt = Runtime::currentPtr();
  return rt ? rt->first<obj_grinding>() : nullptr;
}

obj_grinding_selectCount* picker() {
  Runtime* rt = Runtime::currentPtr();
  return rt ? rt->first<obj_grinding_selectCount>() : nullptr;
}

// A CSVtest cell of an item's row, "" when missing.
std::string itemCell(std::string_view id, const char* column) {
  const Value v = LocalData_get_string(coreGlobal.Localdata, Value(std::string(id)), Value(column));
  return v.isString() ? v.str() : std::string();
}

// The item's picture, named by its "sprite" cell and kept by the asking button.
int itemSprite(std::string_view id, const KeptSpriteName& kept) {
  // An item with no sprite name gets -4; drawSprite skips negative indexes, so nothing is drawn
  // for it.
  const std::string name = itemCell(id, "sprite");
  return name.empty() ? -4 : kept.get(name);
}

// The data holds localisation keys where a name is expected; any other text is shown as it is.
std::string itemName(std::string_view id) {
  const std::string name = itemCell(id, "name");
  return localisation().hasKey(name) ? loc(name) : name;
}

// The horizontal scale is separate so that the progress bar can shrink in width while its height
// stays at S.
void drawSprite(int sprite, double frame, double x, double y, Colour c = c_white, double xs = S) {
  if (sprite >= 0) draw_sprite_ext(sprite, frame, x, y, xs, S, 0, c, 1);
}

// A button centred on (cx, cy) whatever its sprite's origin; a look the sprite has no frame
// for shows its last frame.
void drawCentred(int sprite, int frame, double cx, double cy) {
  if (sprite < 0) return;
  const double w = sprite_get_width(sprite), h = sprite_get_height(sprite);
  // With two frames, a request for frame 2 shows frame 1. The inner max keeps the index at 0 for a
  // sprite that reports no frames.
  const int f = std::min(frame, std::max(0, sprite_get_number(sprite) - 1));
  // Adding the origin's distance from the middle cancels it out: a sprite 20 wide with its origin
  // at the left edge is drawn at cx - 10 * S, one with a centred origin at cx.
  drawSprite(sprite, f, cx + (sprite_get_xoffset(sprite) - w / 2) * S, cy + (sprite_get_yoffset(sprite) - h / 2) * S);
}

}  // namespace

// --- the grid ------------------------------------------------------------------------------

bool grindingCellHasButton(int column, int row) {
  // Out-of-range cells answer false here, which lets buttonAt and select take unchecked
  // coordinates without indexing outside the grid.
  if (column < 0 || column >= kGrindingColumns || row < 0 || row >= kGrindingRows) return false;
  // Row 1 of the first three columns is the gap between the queue above and the products below.
  return !(row == 1 && column < 3);
}

GridCell grindingSelectionMove(GridCell from, SelectMove move) {
  GridCell c = from;
  // The second modulo is for steps below zero, since % keeps the sign: with n = 9, -1 becomes -1 +
  // 9 = 8, while 9 becomes 0.
  auto wrap = [](int v, int n) { return ((v % n) + n) % n; };
  switch (move) {
    case SelectMove::Right:
    case SelectMove::Left: {
      const int step = move == SelectMove::Right ? 1 : -1;
      c.column = wrap(c.column + step, kGrindingColumns);
      // The empty row leads up to the queue field above it.
      for (int guard = 0; !grindingCellHasButton(c.column, c.row) && guard < 64; ++guard) {
        if (c.row == 1)
          c.row = 0;
        else
          c.column = wrap(c.column + step, kGrindingColumns);
      }
      break;
    }
    case SelectMove::Down:
    case SelectMove::Up: {
      const int step = move == SelectMove::Down ? 1 : -1;
      c.row = wrap(c.row + step, kGrindingRows);
      // In the first three columns this jumps the gap: down from row 0 passes row 1 and stops at
      // row 2, in the same column.
      for (int guard = 0; !grindingCellHasButton(c.column, c.row) && guard < 8; ++guard)
        c.row = wrap(c.row + step, kGrindingRows);
      break;
    }
  }
  return c;
}

// --- buttons ---------------------------------------------------------------------------------

obj_grinding_button::obj_grinding_button() {
  width = obj_grinding::kFieldW;
  height = obj_grinding::kFieldW;
  // j is the column and i the row, the order select expects. The selected test keeps a resting
  // cursor from selecting the same button again.
  hover_function = [this] {
    if (auto* p = panel(); p && !selected) p->select(j, i);
  };
}

// The fields are cleared before the checks, so an index of -1 or an emptied slot leaves no trace
// of the item shown before.
void obj_grinding_button::readSlot(const ItemSlots& store) {
  itemID.clear();
  itemCount = 0;
  itemSprite = -4;
  if (index < 0 || index >= static_cast<int>(store.size())) return;
  const ItemSlot& s = store[static_cast<std::size_t>(index)];
  if (s.empty()) return;
  itemID = s.id;
  itemCount = s.count;
  // The full qualification is needed because the member itemSprite hides the function of the same
  // name.
  itemSprite = ::fw::game::itemSprite(s.id, itemSpriteName);
}

void obj_grinding_button::draw_function() const {
  if (!shows()) return;
  drawSprite(itemSprite, 0, x, y);
  if (itemCount > 0) hudDrawItemCount(x + 56, y + 56, itemCount);
}

obj_grinding_processing_button::obj_grinding_processing_button() {
  // A click cancels the whole entry, not one unit. grinding_delete refreshes the panel before it
  // returns, so this button may already show another entry by then.
  click_function = [this] {
    if (shows() && live()) grinding_delete(index);
  };
}

void obj_grinding_processing_button::init_function() {
  const auto& q = productionGlobal.grinding;
  itemID.clear();
  itemCount = 0;
  itemSprite = -4;
  productName.clear();
  productSprite = -4;
  if (index < 0 || index >= static_cast<int>(q.size())) return;
  // The table and the count are taken before the recipe is read, so an entry whose row does not
  // read still has its count.
  table = q[static_cast<std::size_t>(index)].table;
  itemCount = q[static_cast<std::size_t>(index)].count;
  const std::optional<ProcessingTable> t = processingTableOf(table);
  if (!t) return;
  itemID = t->material;
  itemSprite = ::fw::game::itemSprite(t->material, itemSpriteName);
  // The entries behind the head are not being ground and need no product, time or timer.
  if (index != 0) return;
  processingTime = t->processingTime;
  productName = itemName(t->product);
  productSprite = ::fw::game::itemSprite(t->product, productSpriteName);
  // Looked up without [], so showing the panel cannot create a timer entry.
  const auto all = productionGlobal.processingTimer_all.find("grinding");
  if (all != productionGlobal.processingTimer_all.end() && all->second.count(0)) {
    const ProcessingTimer& timer = all->second.at(0);
    // progress works from these copies, so a timer that is paused, resumed or replaced shows after
    // the next refresh.
    remainder = timer.remainder;
    endTime = timer.endTime;
    endDay = timer.endDay;
  }
}

double obj_grinding_processing_button::progress() const {
  // A unit that takes no time counts as finished, which also avoids dividing by zero.
  if (processingTime <= 0) return 1;
  // A remainder other than -1 is the time left on a paused timer. Otherwise the time left runs
  // from now to the end, across days if need be: an end at 100 tomorrow, seen 50 before today's
  // end, leaves 150. With a processingTime of 600 that is (600 - 150) / 600 = 0.75.
  const double left = remainder != -1
                          ? remainder
                          : (endDay - coreGlobal.GameDays) * kProcessingDay + endTime - coreGlobal.GameTime;
  return std::clamp((processingTime - left) / processingTime, 0.0, 1.0);
}

void obj_grinding_processing_button::draw_function() const {
  if (!shows()) return;
  drawSprite(itemSprite, 0, x, y);
  hudDrawItemCount(x + 14, y + 12, itemCount);
  if (index != 0) return;
  // The bar grows from its left edge, as progress scales the width alone: at 0.75 it is three
  // quarters of its full width.
  drawSprite(keptSprite<"spr_gringing_bar">(), 0, obj_grinding::barX() + 4, obj_grinding::barY() + 4, c_white,
             progress() * S);
  drawSprite(productSprite, 0, obj_grinding::productX(), obj_grinding::productY());
  hudDrawText(obj_grinding::productX() + 32, obj_grinding::productY() + 60 + 24, productName,
              hudTextStyle(0.6, 0x000000, HAlign::Centre, VAlign::Middle));
}

obj_grinding_materials_button::obj_grinding_materials_button() {
  click_function = [this] {
    if (!itemID.empty() && live()) grinding_open_select_count(index);
  };
}

void obj_grinding_materials_button::init_function() { readSlot(uiGlobal.warehouse_grinding_materials); }

obj_grinding_products_button::obj_grinding_products_button() {
  // Moves as much of the slot as the backpack can take: with 10 products and room for 6, 6 go over
  // and 4 stay in the slot.
  click_function = [this] {
    if (itemID.empty() || !live()) return;
    ItemSlots& pack = uiGlobal.PlayerBackpack;
    const int room = itemCapacity(pack, itemID);
    const int moved = std::min(room, itemCount);
    if (moved < itemCount) log::debugf("背包空间不足");
    if (moved > 0) {
      // The id is copied first, so adding to the backpack does not depend on what this button
      // shows once its slot has been reduced.
      const std::string id = itemID;
      deleteItem_pos(uiGlobal.warehouse_grinding_products, index, moved);
      addItem(pack, id, moved);
    }
    // The space just freed may let a paused head go on. This comes before the refresh, so the
    // queue button copies the resumed timer and not the paused one.
    grinding_check_products();
    grinding_get_message();
  };
}

void obj_grinding_products_button::init_function() { readSlot(uiGlobal.warehouse_grinding_products); }

void obj_grinding_products_button::draw_function() const {
  if (!shows()) return;
  // Products turn grey while the button does not take input, for example behind the count picker.
  const Colour tint = live() ? c_white : kGrey;
  drawSprite(itemSprite, 0, x, y, tint);
  if (itemCount > 0) hudDrawItemCount(x + 56, y + 56, itemCount);
}

// --- the panel -------------------------------------------------------------------------------

double obj_grinding::cellX(int column, int row) {
  (void)row;
  // The left three columns are 108 apart and the materials columns 84: column 2 is at 356, column
  // 4 at 760.
  if (column < 3) return 140 + column * 108.0;
  return 676 + (column - 3) * 84.0;
}

double obj_grinding::cellY(int column, int row) {
  // Product rows count from row 2, so row 3 is at 440 + 86 = 526. In the materials columns row 2
  // is at 120 + 168 = 288.
  if (column < 3) return row == 0 ? 120 : 440 + (row - 2) * 86.0;
  return 120 + row * 84.0;
}

double obj_grinding::barX() {
  const int bg = keptSprite<"spr_gringing_barBG">();
  // Without the background sprite a width of 288 is assumed, which puts the bar (400 - 288) / 2 =
  // 56 to the right of the panel's edge.
  const double w = bg >= 0 ? sprite_get_width(bg) * S : 288;
  return kPanelX + (400 - w) / 2;
}

obj_grinding_button* obj_grinding::buttonAt(int column, int row) const {
  if (!grindingCellHasButton(column, row)) return nullptr;
  // The grid holds ids, not pointers, so a button that no longer exists comes back as null.
  return runtime().get<obj_grinding_button>(grinding_button[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)]);
}

// Creates the buttons that are missing and re-reads the rest, so the same call builds the grid at
// first and updates it later. Instances are kept between refreshes, and with them the selection.
void obj_grinding::refresh() {
  const auto& q = productionGlobal.grinding;
  for (int c = 0; c < kGrindingColumns; ++c)
    for (int r = 0; r < kGrindingRows; ++r) {
      if (!grindingCellHasButton(c, r)) continue;
      obj_grinding_button* b = buttonAt(c, r);
      if (!b) {
        const int kind = c >= 3   ? obj_grinding_materials_button::objectIndex()
                         : r == 0 ? obj_grinding_processing_button::objectIndex()
                                  : obj_grinding_products_button::objectIndex();
        b = runtime().get<obj_grinding_button>(runtime().instance_create_depth(cellX(c, r), cellY(c, r), depth - 1, kind));
        if (!b) continue;
        // A button made while the panel is switched off starts switched off too.
        b->activation = activation;
        grinding_button[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] = b->id();
      }
      b->i = r;
      b->j = c;
      b->selected = c == selectedX && r == selectedY;
      int index = -1;
      if (c >= 3) {
        // Materials fill six columns row by row: column 5 in row 1 shows slot 6 + 5 - 3 = 8.
        index = r * 6 + c - 3;
        const ItemSlots& s = uiGlobal.warehouse_grinding_materials;
        if (index >= static_cast<int>(s.size()) || s[static_cast<std::size_t>(index)].empty()) index = -1;
      } else if (r == 0) {
        index = c < static_cast<int>(q.size()) ? c : -1;
      } else {
        // Products fill three columns starting at row 2: column 1 in row 3 shows slot 3 + 1 = 4.
        index = (r - 2) * 3 + c;
        const ItemSlots& s = uiGlobal.warehouse_grinding_products;
        if (index >= static_cast<int>(s.size()) || s[static_cast<std::size_t>(index)].empty()) index = -1;
      }
      // The index must be set before init_function, which reads its slot or queue entry through
      // it; -1 stands for an empty cell.
      b->index = index;
      if (index >= 0) {
        b->init_function();
      } else {
        b->itemID.clear();
        b->itemCount = 0;
      }
    }
}

void obj_grinding::setButtonsActive(bool on) {
  for (auto& column : grinding_button)
    for (InstanceId b : column)
      if (auto* button = runtime().get<obj_grinding_button>(b)) button->activation = on;
}

void obj_grinding::select(int column, int row) {
  // A cell without a button is refused before the old selection is cleared, so the selection
  // cannot be lost.
  if (!grindingCellHasButton(column, row)) return;
  if (auto* old = buttonAt(selectedX, selectedY)) old->selected = false;
  selectedX = column;
  selectedY = row;
  if (auto* now = buttonAt(column, row)) now->selected = true;
}

void obj_grinding::close() {
  // A second call must not set the alarm again, which would put off the closing.
  if (closing_) return;
  closing_ = true;
  activation = false;
  // Input stops at once, while the panel and its buttons stay in place until alarm 0 removes them.
  setButtonsActive(false);
  alarm[0] = kCloseFrames;
}

void obj_grinding::create() {
  // Set before refresh, which places the buttons at depth - 1, in front of the panel.
  depth = kDepth;
  if (auto* game = runtime().first<obj_game>()) game->pauseable = false;
  // The clock runs on behind the panel, but the HUD would sit over it: the head's bar
  // shows the time that matters here.
  hudAside_.hide(runtime());
  auto move = [this](SelectMove m) {
    // The target is worked out from the selection at the time of the key press, so a selection
    // made by hovering is where the keys carry on from.
    const GridCell to = grindingSelectionMove({selectedX, selectedY}, m);
    select(to.column, to.row);
  };
  right_function = [move] { move(SelectMove::Right); };
  left_function = [move] { move(SelectMove::Left); };
  down_function = [move] { move(SelectMove::Down); };
  up_function = [move] { move(SelectMove::Up); };
  interact_function = [this] {
    obj_grinding_button* b = buttonAt(selectedX, selectedY);
    // The button's own activation is tested as well, since the picker switches the buttons off
    // while it is open.
    if (b && b->activation && !ui_input_blocked() && b->click_function) b->click_function();
  };
  back_function = [this] { close(); };
  refresh();
}

void obj_grinding::step() { par_page::step(); }

void obj_grinding::alarmEvent(int n) {
  if (n != 0) return;
  destroyButtons();
  instance_destroy();
}

// Runs from the alarm and again from cleanUp. Clearing the ids makes the second run find nothing,
// and cleanUp still removes the buttons if the panel goes without its alarm.
void obj_grinding::destroyButtons() {
  for (auto& column : grinding_button)
    for (InstanceId& b : column) {
      if (Instance* i = runtime().find(b)) i->instance_destroy();
      b = InstanceId();
    }
}

void obj_grinding::drawGui() {
  drawSprite(keptSprite<"spr_grinding_bg">(), 0, kPanelX, kPanelY);
  drawSprite(keptSprite<"spr_grinding_bg_materials">(), 0, kMaterialsX, kMaterialsY);
  drawSprite(keptSprite<"spr_gringing_barBG">(), 0, barX(), barY());
  drawSprite(keptSprite<"spr_grinding_field_bg">(), 0, productX(), productY());
  const int field = keptSprite<"spr_grinding_field_bg">();
  // The panel draws the buttons itself, which fixes the order: the field first, its contents on
  // top, and the selection frame over both after the loop.
  for (int c = 0; c < kGrindingColumns; ++c)
    for (int r = 0; r < kGrindingRows; ++r)
      if (obj_grinding_button* b = buttonAt(c, r)) {
        drawSprite(field, 0, b->x, b->y);
        b->draw_function();
      }
  if (obj_grinding_button* b = buttonAt(selectedX, selectedY))
    drawSprite(keptSprite<"spr_grinding_field_selected">(), 0, b->x, b->y);
  draw_set_colour(c_white);
}

// Undoes what create changed outside the panel: pausing is allowed again and the HUD returns to
// the state hide found.
void obj_grinding::cleanUp() {
  destroyButtons();
  if (auto* game = runtime().first<obj_game>()) game->pauseable = true;
  hudAside_.restore(runtime());
}

// --- refresh -------------------------------------------------------------------------------

void grinding_get_message() {
  // The queue functions call this whether or not the grinder is open, so a missing panel or picker
  // is simply passed over.
  if (obj_grinding* p = panel()) p->refresh();
  if (obj_grinding_selectCount* s = picker()) s->init_function();
}

// --- the count picker ------------------------------------------------------------------------

void grinding_open_select_count(int slot) {
  Runtime* rt = Runtime::currentPtr();
  // One picker at a time: a second would switch the panel off again and compete for the same keys.
  if (!rt || picker()) return;
  auto* s = rt->get<obj_grinding_selectCount>(rt->instance_create_depth(
      obj_grinding::kPickerX, obj_grinding::kPickerY, obj_grinding_selectCount::kDepth,
      obj_grinding_selectCount::objectIndex()));
  if (!s) return;
  // The slot has to be known before init_function, which reads the item and its limit from it.
  s->slot = slot;
  s->init_function();
}

void obj_grinding_selectCount::create() {
  depth = kDepth;
  // The grinder's panel and its buttons wait while the picker is open.
  if (obj_grinding* p = panel()) {
    p->activation = false;
    p->setButtonsActive(false);
  }
  count = 0;
  maximum = 0;
  current_button = 0;
  activation = true;
  // Left and right mark their arrow as the current button as well as changing the count, so a
  // confirm afterwards queues the chosen count.
  right_function = [this] {
    current_button = 3;
    more();
  };
  left_function = [this] {
    current_button = 2;
    less();
  };
  down_function = [this] { current_button = 1; };
  up_function = [this] { current_button = 0; };
  interact_function = [this] {
    // Button 0 is the maximum button; the count field and both arrows confirm the chosen count.
    if (current_button == 0)
      queueMaximum();
    else
      queueCount();
  };
  back_function = [this] { close(); };
}

// Also runs on a refresh while the picker is open, so the limit follows the stock and the queue.
// With 17 pieces at 5 a unit, a maxStack of 10 and a queue capacity of 2, maximum is min(3, 10, 2)
// = 2. An empty slot or an unreadable recipe gives 0, and then nothing can be queued.
void obj_grinding_selectCount::init_function() {
  const ItemSlots& store = uiGlobal.warehouse_grinding_materials;
  itemID.clear();
  table.clear();
  maximum = 0;
  if (slot >= 0 && slot < static_cast<int>(store.size()) && !store[static_cast<std::size_t>(slot)].empty()) {
    const ItemSlot& s = store[static_cast<std::size_t>(slot)];
    itemID = s.id;
    table = itemCell(s.id, "grindable");
    if (const std::optional<ProcessingTable> t = processingTableOf(table)) {
      // Each unit takes n pieces: the slot makes count / n whole units.
      maximum = std::min({s.count / t->n, t->maxStack, processing_capacity("grinding", table)});
      maximum = std::max(0, maximum);
    }
  }
  // A chosen count is lowered to a shrunken limit, 5 becoming 3 when 3 is the new maximum, but is
  // not raised when the limit grows.
  count = std::min(count, maximum);
}

void obj_grinding_selectCount::queueMaximum() {
  // close clears activation, so a second press during the closing frames cannot queue the units
  // twice.
  if (maximum <= 0 || !activation) return;
  // grinding_add refreshes this picker before it returns when units were queued, so table, maximum
  // and count may have changed by the next line.
  grinding_add(table, maximum);
  close();
}

void obj_grinding_selectCount::queueCount() {
  if (count <= 0 || !activation) return;
  grinding_add(table, count);
  close();
}

void obj_grinding_selectCount::close() {
  if (!activation) return;
  activation = false;
  // The panel stays switched off until the alarm fires, so a press in these frames does not act on
  // the buttons behind.
  alarm[0] = kCloseFrames;
}

void obj_grinding_selectCount::alarmEvent(int n) {
  if (n != 0) return;
  // The panel may have been removed in the meantime; the picker then just destroys itself.
  if (obj_grinding* p = panel()) {
    p->activation = true;
    p->setButtonsActive(true);
  }
  instance_destroy();
}

int obj_grinding_selectCount::buttonSprite(int b) const {
  switch (b) {
    case 0: return keptSprite<"spr_grinding_button_maxCount">();
    case 1: return keptSprite<"spr_button_selectCoun_count">();
    case 2: return keptSprite<"spr_button_selectCount_arrow_left">();
    default: return keptSprite<"spr_button_selectCount_arrow_right">();
  }
}

// Gives the button's centre, which overButton and drawCentred both build on. The first two buttons
// follow the picker's own width, the arrows stand at fixed distances from its left edge.
double obj_grinding_selectCount::buttonX(int b) const {
  const int own = keptSprite<"spr_grinding_selectCount">();
  const double w = own >= 0 ? sprite_get_width(own) : 60;
  switch (b) {
    case 0: return x + w / 2 * S;
    case 1: return x + (w - 1) / 2 * S;
    case 2: return x + 32;
    default: return x + 204;
  }
}

double obj_grinding_selectCount::buttonY(int b) const {
  const int own = keptSprite<"spr_grinding_selectCount">();
  const double h = own >= 0 ? sprite_get_height(own) : 40;
  // The maximum button sits a quarter of the way down, the other three share a line at 0.7: for a
  // height of 40, that is 10 and 28 sprite pixels before scaling.
  return y + h * (b == 0 ? 0.25 : 0.7) * S;
}

bool obj_grinding_selectCount::overButton(int b, double px, double py) const {
  const int spr = buttonSprite(b);
  // The hit area is centred just as drawCentred places the picture, so it matches whatever the
  // sprite's origin. A missing sprite counts as 10 by 10.
  const double w = (spr >= 0 ? sprite_get_width(spr) : 10) * S, h = (spr >= 0 ? sprite_get_height(spr) : 10) * S;
  const double cx = buttonX(b), cy = buttonY(b);
  return point_in_rectangle(px, py, cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2);
}

void obj_grinding_selectCount::step() {
  if (fresh_) {
    fresh_ = false;  // the press that opened it has done its work
    return;
  }
  par_page::step();
  // Tested after the page's step, because a key handled there may already have confirmed or closed
  // the picker.
  if (!activation || ui_input_blocked()) return;
  const double px = ui_cursor_x(), py = ui_cursor_y();
  for (int b = 0; b < 4; ++b) {
    if (!overButton(b, px, py)) continue;
    current_button = b;
    // Hovering alone moves the current button, and the search goes on to the next one. After a
    // click the loop ends, so one press triggers one button.
    if (!ui_left_pressed()) continue;
    switch (b) {
      case 0: queueMaximum(); break;
      case 1: queueCount(); break;
      case 2: less(); break;
      default: more(); break;
    }
    break;
  }
}

void obj_grinding_selectCount::drawGui() {
  const int own = keptSprite<"spr_grinding_selectCount">();
  drawSprite(own, 0, x, y);
  const double px = ui_cursor_x(), py = ui_cursor_y();
  for (int b = 0; b < 4; ++b) {
    // Frame 2 is the look while closing, 1 under the cursor and 0 otherwise; drawCentred falls
    // back to the last frame for sprites with fewer.
    const int frame = !activation ? 2 : overButton(b, px, py) ? 1 : 0;
    drawCentred(buttonSprite(b), frame, buttonX(b), buttonY(b));
  }
  const double w = own >= 0 ? sprite_get_width(own) : 60;
  hudDrawText(x + w / 2 * S, buttonY(1), std::to_string(count),
              hudTextStyle(1, 0x000000, HAlign::Centre, VAlign::Middle));
  const int marker = keptSprite<"spr_button_selectCount_selected">();
  // The arrows have no marker of their own: with one of them current it stands on the count, which
  // is what a confirm would queue.
  if (current_button == 0)
    drawCentred(marker, 0, buttonX(0), buttonY(0));
  else
    drawCentred(marker, 0, x + w / 2 * S, buttonY(1));
  draw_set_colour(c_white);
}

}  // namespace fw::game
