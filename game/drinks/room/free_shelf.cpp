// The free room's shelf: the grid of cells, the shelf blocks and slots, the ingredient tiles
// (drag and drop, the drop table) and the cup that opens the station.
#include <algorithm>

#include "engine/collision/instance_collision.hpp"
#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/named.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/core/audio/sfx.hpp"
#include "game/core/game/obj_game.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/localisation.hpp"
#include "game/drinks/drinks_globals.hpp"
#include "game/drinks/room/free_room.hpp"
#include "game/drinks/room/room_common.hpp"
#include "game/drinks/sim/obj_bartendingController.hpp"
#include "game/drinks/sim/recipe_data.hpp"
#include "game/shop/shop_globals.hpp"
#include "game/story/story_globals.hpp"
#include "game/town/player/obj_player.hpp"
#include "engine/input/verbs.hpp"
#include "game/ui/input/select_verbs.hpp"
#include "game/ui/ui_globals.hpp"
#include "game/ui/widgets/widget_input.hpp"
#include "game/ui/input/touch_layouts.hpp"

namespace fw::game {

// --- the grids ---------------------------------------------------------------------------------

namespace {

bool inGrid(int x, int y) { return x >= 0 && x < kFreeCols && y >= 0 && y < kFreeRows; }
// Cells are stored column by column: (0, 3) is index 3, (1, 0) is index 4 and the cup's (6, 3) is
// index 27, the last of 28.
std::size_t cellIndex(int x, int y) { return static_cast<std::size_t>(x * kFreeRows + y); }

InstanceId readCell(const std::vector<InstanceId>& g, int x, int y) {
  // The size test covers the time before freeGridsReset and after freeGridsFree, when the vector
  // is empty and an index inside the grid would still run past its end.
  if (!inGrid(x, y) || g.size() != static_cast<std::size_t>(kFreeCols * kFreeRows)) return kNoInstance;
  return g[cellIndex(x, y)];
}

void writeCell(std::vector<InstanceId>& g, int x, int y, InstanceId id) {
  if (!inGrid(x, y) || g.size() != static_cast<std::size_t>(kFreeCols * kFreeRows)) return;
  g[cellIndex(x, y)] = id;
}

}  // namespace

InstanceId freeTileAt(int x, int y) { return readCell(drinksGlobal.button_ingredient_free, x, y); }
void setFreeTile(int x, int y, InstanceId id) { writeCell(drinksGlobal.button_ingredient_free, x, y, id); }
InstanceId freeBlockAt(int x, int y) { return readCell(drinksGlobal.button_block_free, x, y); }
void setFreeBlock(int x, int y, InstanceId id) { writeCell(drinksGlobal.button_block_free, x, y, id); }

void freeGridsReset() {
  drinksGlobal.button_ingredient_free.assign(static_cast<std::size_t>(kFreeCols * kFreeRows), kNoInstance);
  drinksGlobal.button_block_free.assign(static_cast<std::size_t>(kFreeCols * kFreeRows), kNoInstance);
}

void freeGridsFree() {
  drinksGlobal.button_ingredient_free.clear();
  drinksGlobal.button_block_free.clear();
}

// A sideways move first wraps within its own row. Right from (2, 0) reads (3, 0) to (6, 0), then
// (0, 0) and (1, 0), and only then (2, 1). Reaching the start column again is what changes the
// row.
std::optional<FreeCell> freeScan(FreeMove move, FreeCell from, const std::function<bool(int, int)>& occupied) {
  const bool none = from.x < 0 || from.y < 0;
  const int col = none ? 0 : from.x;
  auto wrapX = [](int v) { return (v % kFreeCols + kFreeCols) % kFreeCols; };
  auto wrapY = [](int v) { return (v % kFreeRows + kFreeRows) % kFreeRows; };
  bool any = false;
  // With nothing occupied there is no landing cell even if `from` is valid, so the caller leaves
  // its selection alone.
  for (int x = 0; x < kFreeCols && !any; ++x)
    for (int y = 0; y < kFreeRows && !any; ++y) any = occupied(x, y);
  if (!any) return std::nullopt;
  if (move == FreeMove::right || move == FreeMove::left) {
    const int dx = move == FreeMove::right ? 1 : -1;
    // Off the row's end the scan goes on in the next row (down for Right, up for Left),
    // starting over at the start column.
    FreeCell c{none ? (dx > 0 ? 0 : kFreeCols - 1) : wrapX(from.x + dx), none ? 0 : from.y};
    for (int n = 0; n < kFreeCols * kFreeRows; ++n) {
      // Back at the start after the 27 other cells: none of them is occupied, so the selection
      // stays where it is.
      if (!none && c == from) return from;
      if (occupied(c.x, c.y)) return c;
      c.x = wrapX(c.x + dx);
      if (c.x == col) c.y = wrapY(c.y + dx);
    }
    return none ? std::nullopt : std::optional<FreeCell>(from);
  }
  const int dy = move == FreeMove::down ? 1 : -1;
  const int dx = dy;  // Down reads each row rightwards, Up leftwards
  // With nothing selected, Down begins at row 0 and Up at row 3, both at column 0. Up then reads
  // columns 0, 6, 5 and so on, so with slot 0 empty it finds the cup first.
  int row = none ? (dy > 0 ? 0 : kFreeRows - 1) : wrapY(from.y + dy);
  // The start row comes last, which lets a move land on its own cell when the other rows are
  // empty. Down from (2, 0) with only (1, 3) and (5, 3) filled below skips rows 1 and 2, reads row
  // 3 from column 2 and lands on (5, 3).
  for (int r = 0; r < kFreeRows; ++r, row = wrapY(row + dy))
    for (int k = 0; k < kFreeCols; ++k) {
      const int x = wrapX(col + dx * k);
      if (occupied(x, row)) return FreeCell{x, row};
    }
  return std::nullopt;
}

obj_bartending_makeStation_free* freeStation() { return rt().first<obj_bartending_makeStation_free>(); }
obj_bartending_free_ingredient* freeShelf() { return rt().first<obj_bartending_free_ingredient>(); }

bool freeStationPouring() {
  auto* s = freeStation();
  return s && s->StateMachine_makeStation.is(PanelState::activation);
}

namespace {

// The pour selection cleared without touching the drink.
void clearPour() {
  drinksGlobal.selected = Value(-4);
  if (auto* c = rt().first<obj_bartendingController>()) c->clearSelection();
}

// Null for an empty cell and also for the cup's cell, because the cup is not an ingredient tile.
obj_button_ingredient_free* tileAt(int x, int y) { return rt().get<obj_button_ingredient_free>(freeTileAt(x, y)); }

// A block's drop area: its sprite's box, or the 24 x 40 block standing on its place.
bool overBlock(const Instance& b, double mx, double my) {
  const int s = b.sprite_index;
  if (s >= 0) {
    // The instance's place is the sprite's origin, so the offset is taken off to get the top left
    // corner of the box.
    const double l = b.x - sprite_get_xoffset(s), t = b.y - sprite_get_yoffset(s);
    return point_in_rectangle(mx, my, l, t, l + sprite_get_width(s), t + sprite_get_height(s));
  }
  return point_in_rectangle(mx, my, b.x - 12, b.y - 40, b.x + 12, b.y);
}

template <typename Block>
Block* blockUnder(double mx, double my) {
  Block* found = nullptr;
  rt().each<Block>([&](Block& b) {
    // The first block met is kept, so a point yields at most one block.
    if (!found && overBlock(b, mx, my)) found = &b;
  });
  return found;
}

// A shelf block or a slot by handle: `f(instance, grid_x, grid_y, button)`.
template <typename F>
bool withBlock(InstanceId id, F f) {
  // The two block classes share no base class with these fields, so each is tried by cast. The
  // button is handed over by reference, which is how setBlockButton changes it; for any other
  // instance f is not run and the result is false.
  Instance* in = rt().find(id);
  if (auto* a = dynamic_cast<obj_bartending_ingredient_shelveRegion*>(in)) {
    f(*in, a->grid_x, a->grid_y, a->button);
    return true;
  }
  if (auto* b = dynamic_cast<obj_bartending_ingredient_selectRegion*>(in)) {
    f(*in, b->grid_x, b->grid_y, b->button);
    return true;
  }
  return false;
}

void setBlockButton(InstanceId block, InstanceId tile) {
  withBlock(block, [&](Instance&, auto&, auto&, auto& button) { button = tile; });
}

}  // namespace

// --- the shelf controller ------------------------------------------------------------------------

void obj_bartending_free_ingredient::create() {
  // The grids must be sized before buildShelf, since writes to an unsized grid are dropped and the
  // blocks would be missing from it.
  freeGridsReset();
  buildShelf();
  guideUI_1 = false;
  // These switches are global and outlive the room, so roomEnd has to set back each one changed
  // here.
  coreGlobal.timeFlow = false;
  uiGlobal.HUD = false;
  uiGlobal.HUD_taskbar = false;
  if (auto* g = rt().first<obj_game>()) g->pauseable = false;
  virtualButton_create_selected();
}

void obj_bartending_free_ingredient::buildShelf() {
  const auto& usable = shopGlobal.usableIngredients;
  const double stationDepth = freeStation() ? freeStation()->depth : kDepthStation;
  for (int i = 0; i < kFreeBlocks; ++i) {
    // Block 7 becomes column 2, row 1, and stands at x = 192 + 28 * 2 = 248 and y = 44 + 49 = 93.
    const int gx = i % 5, gy = i / 5;
    auto* block = rt().create<obj_bartending_ingredient_shelveRegion>(
        shelve_x + (width_block + shelve_x_interval) * gx, shelve_y + (height_block + shelve_y_interval) * gy,
        "Instances");
    block->grid_x = gx;
    block->grid_y = gy;
    // The block is recorded before its ingredient is looked at, so all ten blocks exist as targets
    // even when the list is short or an entry is skipped. Entries after the tenth get no tile.
    setFreeBlock(gx, gy, block->id());
    if (i >= static_cast<int>(usable.size())) continue;
    const std::string& id = usable[static_cast<std::size_t>(i)];
    if (id == "Ingredient_0009") continue;  // the shop's water: not a drink ingredient
    if (!isIngredientRow(id)) {
      log::debugf("usableIngredients entry {} ({}): no row of BeveragesShop_Ingredient.csv; shelf block {} stays empty",
                  i, id, i);
      continue;
    }
    auto* tile = rt().create<obj_button_ingredient_free>(block->x, block->y, "Instances");
    tile->depth = stationDepth - 1;  // just in front of the station
    tile->ingredientID = id;
    // init_function looks the row up by ingredientID, so the ID has to be set first.
    tile->init_function();
    if (tile->sprite < 0) {
      log::debugf("BeveragesShop_Ingredient.csv {}: no picture for its tile; shelf block {} stays empty", id, i);
      // The tile goes before standOn has run, so neither the block nor the grid holds a handle to
      // it.
      tile->instance_destroy();
      continue;
    }
    tile->standOn(block->id());
  }
  for (int i = 0; i < kFreeSlots; ++i) {
    // Slots are 26 pixels apart, from x = 175 for slot 0 to x = 305 for slot 5.
    auto* slot = rt().create<obj_bartending_ingredient_selectRegion>(
        selectRegion_x + (width_block + selectRegion_x_interval) * i, selectRegion_y, "Instances");
    slot->grid_x = i;
    slot->grid_y = 3;
    setFreeBlock(i, 3, slot->id());
  }
}

void obj_bartending_free_ingredient::deselectAll() {
  rt().each<obj_button_ingredient_free>([](obj_button_ingredient_free& t) { t.selected = false; });
  rt().each<obj_buttonCup_free>([](obj_buttonCup_free& c) { c.selected = false; });
}

void obj_bartending_free_ingredient::step() {
  if (!init) {
    init = true;
    rt().deactivateObject(obj_player::objectIndex());
    if (const int light = objects().findQuiet("obj_lighting"); light >= 0) rt().deactivateObject(light);
  }
  // guideUI_1 limits the dialogue to one opening per controller, and a running room transition
  // only delays it to a later step.
  if (storyGlobal.guide && !guideUI_1 && !room_transition_running()) {
    openDialogue("BeveragesShop_manager_firstday14");
    guideUI_1 = true;
  }
  // A tile being dragged sets active to false, so keys cannot move the selection or the tile until
  // drop sets it back.
  if (!active || ui_input_blocked()) return;
  const input::Verbs* v = input::Verbs::currentPtr();
  const std::optional<double> dir =
      v ? v->direction("Left_Select", "Right_Select", "Up_Select", "Down_Select") : std::nullopt;
  if (dir) {
    // A move needs both a fresh press and a direction inside that verb's sector. The chain allows
    // one move per step, with Right tested first.
    if (verbPressed("Right_Select") && inSelectSector("Right_Select", *dir)) move(FreeMove::right);
    else if (verbPressed("Left_Select") && inSelectSector("Left_Select", *dir)) move(FreeMove::left);
    else if (verbPressed("Down_Select") && inSelectSector("Down_Select", *dir)) move(FreeMove::down);
    else if (verbPressed("Up_Select") && inSelectSector("Up_Select", *dir)) move(FreeMove::up);
  }
  // Acts on release and after the move, so a move in the same step makes this work on the newly
  // selected cell.
  if (v && v->released("Interact")) interact();
}

void obj_bartending_free_ingredient::move(FreeMove m) {
  const auto to = freeScan(m, {select_index_x, select_index_y},
                           [](int x, int y) { return freeTileAt(x, y).valid(); });
  if (!to) return;
  deselectAll();
  select_index_x = to->x;
  select_index_y = to->y;
  Instance* occupant = rt().find(freeTileAt(to->x, to->y));
  if (auto* c = dynamic_cast<obj_buttonCup_free*>(occupant)) c->selected = true;
  if (auto* t = dynamic_cast<obj_button_ingredient_free*>(occupant)) {
    t->selected = true;
    // Landing on a slot tile while pouring makes it the pour at once. Landing on a shelf tile
    // leaves the current pour as it was.
    if (t->selected_drag && freeStationPouring()) t->click_function();
  }
  play_sfx("sfx_UI_hover");
}

void obj_bartending_free_ingredient::interact() {
  auto* t = tileAt(select_index_x, select_index_y);
  if (!t) return;  // nothing selected, or the cup (it answers the press itself)
  const int ox = t->grid_x, oy = t->grid_y;
  InstanceId target = kNoInstance;
  // A shelf tile goes to the leftmost empty slot. A slot tile goes to the first empty shelf block,
  // upper row first, which need not be the block it came from. If there is no room, target stays
  // unset and only the sound plays.
  if (!t->selected_drag) {
    for (int i = 0; i < kFreeSlots && !target.valid(); ++i)
      if (!freeTileAt(i, 3).valid()) target = freeBlockAt(i, 3);
  } else {
    for (int y = 0; y < 2 && !target.valid(); ++y)
      for (int x = 0; x < 5 && !target.valid(); ++x)
        if (!freeTileAt(x, y).valid() && freeBlockAt(x, y).valid()) target = freeBlockAt(x, y);
  }
  if (target.valid()) {
    // The old block and cell are emptied before standOn, which overwrites t->block and clears
    // nothing itself. In the other order the old block would keep naming a tile that has left.
    setBlockButton(t->block, kNoInstance);
    setFreeTile(ox, oy, kNoInstance);
    t->standOn(target);
    select_index_x = t->grid_x;
    select_index_y = t->grid_y;
    // A tile arriving in a slot becomes the pour. One going back to the shelf clears the pour,
    // even if another slot's ingredient was the one chosen.
    if (freeStationPouring()) {
      if (t->selected_drag) t->click_function();
      else clearPour();
    }
  }
  play_sfx("sfx_UI_hover");
}

void obj_bartending_free_ingredient::roomEnd() {
  // The town player was put to sleep on the first step: the same one wakes, standing, so the
  // next room finds it and adds no second player.
  rt().activateObject(obj_player::objectIndex());
  rt().each<obj_player>([](obj_player& p) { p.setState(obj_player::State::idle); });
  if (const int light = objects().findQuiet("obj_lighting"); light >= 0) rt().activateObject(light);
  coreGlobal.timeFlow = true;
  uiGlobal.HUD = true;
  uiGlobal.HUD_taskbar = true;
  if (auto* g = rt().first<obj_game>()) g->pauseable = true;
  virtualButton_create();
}

void obj_bartending_free_ingredient::cleanUp() { freeGridsFree(); }

// --- blocks --------------------------------------------------------------------------------------------

void obj_bartending_ingredient_shelveRegion::create() {
  sprite_index = keptSprite<"spr_bartending_shelveRegion">();
}

void obj_bartending_ingredient_selectRegion::create() {
  sprite_index = keptSprite<"spr_bartending_selectRegion">();
}

// --- tiles ---------------------------------------------------------------------------------------------

void obj_button_ingredient_free::create() {
  if (auto* s = freeStation()) depth = s->depth - 1;
}

// A liquid is drawn as its own picture and takes its size from it; other ingredients lie on a
// common background and take that size. The hover box in step is built from this width and height,
// so it fits the drawn body.
void obj_button_ingredient_free::init_function() {
  ingredientType = ingredientCell(ingredientID, "Type");
  name = ingredientCell(ingredientID, "Name");
  if (ingredientType == "Liquid") {
    sprite = spriteNamed(ingredientCell(ingredientID, "Sprite_Bartending"));
    width = sprite >= 0 ? sprite_get_width(sprite) : 0;
    height = sprite >= 0 ? sprite_get_height(sprite) : 0;
  } else {
    sprite = spriteNamed(ingredientCell(ingredientID, "Sprite"));
    const int bg = keptSprite<"spr_button_ingredient_background">();
    width = bg >= 0 ? sprite_get_width(bg) : 24;
    height = bg >= 0 ? sprite_get_height(bg) : 24;
  }
}

// The callers here check freeStationPouring first; this method does not test it.
void obj_button_ingredient_free::click_function() {
  drinksGlobal.selected = Value(ingredientID);
  if (auto* c = rt().first<obj_bartendingController>()) c->creat_ingredients();
}

// An ID that is neither a shelf block nor a slot leaves the tile unchanged. When the tile changes
// blocks, the caller must empty the old block and cell first.
void obj_button_ingredient_free::standOn(InstanceId blockId) {
  int gx = 0, gy = 0;
  double bx = 0, by = 0;
  if (!withBlock(blockId, [&](Instance& b, auto& bgx, auto& bgy, auto&) {
        gx = bgx;
        gy = bgy;
        bx = b.x;
        by = b.y;
      }))
    return;
  block = blockId;
  x = bx;
  y = by;
  grid_x = gx;
  grid_y = gy;
  selected_drag = grid_y == 3;
  // The block's button and the grid cell must name the same tile: drop looks up occupants through
  // the button, while key moves use the grid.
  setBlockButton(blockId, id());
  setFreeTile(grid_x, grid_y, id());
}

void obj_button_ingredient_free::step() {
  // The interface is drawn at four times room size, so a cursor at 800 is room x 200.
  const double mx = ui_mouse_x() / 4, my = ui_mouse_y() / 4;
  if (drag) {
    x = mx;
    // A tile's place is its bottom edge, so it is set below the cursor to keep the cursor
    // mid-tile. With height 24 that is 9 down, the middle of the 18 pixel hover box.
    y = my + 3 * height / 8;
  }
  if (!activation || ui_input_blocked()) {
    hover = false;
    return;
  }
  hover = point_in_rectangle(mx, my, x - 3 * width / 8, y - 3 * height / 4, x + 3 * width / 8, y);
  auto* shelf = freeShelf();
  // The press records this tile's cell as the selection, so key moves go on from here once the
  // drag ends.
  if (hover && ui_left_pressed()) {
    drag = true;
    obj_bartending_free_ingredient::deselectAll();
    selected = true;
    if (shelf) {
      shelf->select_index_x = grid_x;
      shelf->select_index_y = grid_y;
      shelf->active = false;
    }
    play_sfx("sfx_UI_hover");
  } else if (drag && hover && ui_left_released()) {
    // The tile was moved to the cursor earlier in this step, so hover still holds at release
    // however fast the cursor went.
    drop(mx, my);
  }
}

void obj_button_ingredient_free::drop(double mx, double my) {
  // The old place is copied now because standOn overwrites block, grid_x, grid_y and
  // selected_drag, and a swap needs the old block afterwards.
  const InstanceId self = id(), fromBlock = block;
  const int ox = grid_x, oy = grid_y;
  const bool fromSlot = selected_drag;
  const bool pouring = freeStationPouring();
  // Empties this tile's cell and block, then stands it and (for a swap) `other` anew.
  auto lift = [&] {
    setBlockButton(fromBlock, kNoInstance);
    setFreeTile(ox, oy, kNoInstance);
  };
  if (auto* slot = blockUnder<obj_bartending_ingredient_selectRegion>(mx, my)) {
    auto* other = rt().get<obj_button_ingredient_free>(slot->button);
    lift();
    // Dropped on its own slot, the tile finds itself here. No swap is made, and standOn below
    // refills what lift emptied.
    if (other && other->id() != self) {
      // The slot's tile takes the dragged tile's old place: a slot in a swap, else the
      // dragged tile's shelf block, where it becomes a shelf tile.
      setBlockButton(slot->id(), kNoInstance);
      // For A from shelf (1, 0) dropped on slot 2 holding B: lift empties (1, 0), B is removed
      // from (2, 3) and stands at (1, 0), then A takes (2, 3). Clearing after either standOn would
      // wipe a fresh record.
      setFreeTile(other->grid_x, other->grid_y, kNoInstance);
      other->standOn(fromBlock);
    }
    standOn(slot->id());
    if (pouring) click_function();
  } else if (auto* shelfBlock = blockUnder<obj_bartending_ingredient_shelveRegion>(mx, my)) {
    if (!fromSlot) {
      standOn(fromBlock);  // a shelf tile only goes back to its own block
    } else {
      // A slot tile may go to any shelf block; a tile already there moves into the slot left
      // behind.
      auto* other = rt().get<obj_button_ingredient_free>(shelfBlock->button);
      lift();
      if (other && other->id() != self) {
        setBlockButton(shelfBlock->id(), kNoInstance);
        setFreeTile(other->grid_x, other->grid_y, kNoInstance);
        other->standOn(fromBlock);
      }
      standOn(shelfBlock->id());
    }
    // Any drop on a shelf block clears the pour, including a shelf tile returning home. A tile
    // swapped into the slot is not chosen in its place.
    if (pouring) clearPour();
  } else {
    // Dropped on neither kind of block, the tile snaps back to its old place and the pour is
    // unchanged. Nothing was lifted, so the same records are simply written again.
    standOn(fromBlock);
  }
  if (auto* shelf = freeShelf()) {
    shelf->select_index_x = grid_x;
    shelf->select_index_y = grid_y;
    shelf->active = true;
  }
  drag = false;
}

void obj_button_ingredient_free::drawGui() {
  const bool liquid = ingredientType == "Liquid";
  const int bg = keptSprite<"spr_button_ingredient_background">();
  const int body = liquid ? sprite : bg;
  const double gx = x * 4, gy = y * 4;
  if (body >= 0) {
    // The body stands on the tile's place: bottom centre at scale 3.
    const double w = sprite_get_width(body) * 3.0, h = sprite_get_height(body) * 3.0;
    if (selected) shader_set_outline(1, c_white, 1, 0.5);
    // Adding the scaled origin makes the result independent of where the sprite's origin lies. A
    // 24 x 24 body on place (100, 80) has its box from (364, 248) to (436, 320) on the interface.
    draw_sprite_ext(body, 0, gx - w / 2 + sprite_get_xoffset(body) * 3, gy - h + sprite_get_yoffset(body) * 3, 3, 3,
                    0, c_white, 1);
    if (selected) shader_reset();
  }
  if (!liquid && sprite >= 0) {
    const double pw = sprite_get_width(sprite);
    // The picture is drawn at 1.5, so stepping back pw * 1.5 / 8 room pixels, times 4, is half its
    // drawn width and centres it. Its top is 53 interface pixels above the tile's place.
    draw_sprite_ext(sprite, 0, (x - pw * 1.5 / 8) * 4 + sprite_get_xoffset(sprite) * 1.5,
                    (y - 13.25) * 4 + sprite_get_yoffset(sprite) * 1.5, 1.5, 1.5, 0, c_white, 1);
  }
  // The name is hidden during a drag. It follows the cursor on hover, and for a tile selected by
  // keys it stands above the tile instead.
  if (drag || (!hover && !selected)) return;
  double ax = gx, ay = gy - (bg >= 0 ? sprite_get_height(bg) : 24) * 2.2;
  if (hover) {
    ax = ui_mouse_x();
    ay = ui_mouse_y();
  }
  draw_set_font(coreGlobal.Font);
  draw_set_halign(fa_center);
  draw_set_valign(fa_bottom);
  draw_set_colour(c_white);
  draw_text_transformed(ax, ay, loc(name), 0.8, 0.8, 0);
  // Alignment is shared drawing state, so it is put back to left and top for whatever draws text
  // next.
  draw_set_halign(fa_left);
  draw_set_valign(fa_top);
}

// --- the cup -----------------------------------------------------------------------------------------------

void obj_buttonCup_free::create() {
  depth = kDepthMenu + 10;  // in the world, behind the station
  if (sprite_index < 0) sprite_index = keptSprite<"spr_buttonCup_free">();
  // The shelf controller's create must have run already: before it the grid is unsized and this
  // write is dropped, and a later reset would wipe the cell.
  setFreeTile(kFreeCupX, kFreeCupY, id());
}

void obj_buttonCup_free::step() {
  hover = false;
  if (!activation || ui_input_blocked()) {
    selected = false;
    outlineWidth = 0;
    return;
  }
  const double mx = ui_mouse_x() / 4, my = ui_mouse_y() / 4;
  if (sprite_index >= 0 && collision_point(mx, my, id(), true) == id()) {
    // Tiles lose their selection and the shelf's cell becomes the cup's, so mouse and keys share
    // one selection and the next direction move starts from the cup.
    rt().each<obj_button_ingredient_free>([](obj_button_ingredient_free& t) { t.selected = false; });
    if (auto* shelf = freeShelf()) {
      shelf->select_index_x = kFreeCupX;
      shelf->select_index_y = kFreeCupY;
    }
    selected = true;
  }
  outlineWidth = selected ? 1 : 0;
  if (selected && (ui_left_pressed() || verbPressed("Interact"))) open();
}

void obj_buttonCup_free::open() {
  if (auto* s = freeStation()) s->StateMachine_makeStation.change(PanelState::moveOut);
  activation = false;
  selected = false;
  outlineWidth = 0;
  play_sfx_layered("sfx_selection_cup");
  // With its cell empty the cup drops out of the direction scan, so keys reach only tiles while
  // the station is open. The shelf's selected cell stays (6, 3), and the Interact release that
  // follows the opening press finds no tile there.
  setFreeTile(kFreeCupX, kFreeCupY, kNoInstance);
}

void obj_buttonCup_free::draw() {
  if (sprite_index < 0) return;
  if (outlineWidth > 0) shader_set_outline(outlineWidth, c_white, 1, 0.3);
  draw_sprite_ext(sprite_index, image_index, x, y, 1, 1, 0, c_white, 1);
  if (outlineWidth > 0) shader_reset();
}

}  // namespace fw::game
