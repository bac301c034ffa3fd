// The floor's editable pieces, the two ghosts and the outline marker of the layout editor.
#include <cmath>

#include "engine/collision/instance_collision.hpp"
#include "engine/collision/instance_shape.hpp"
#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/input/devices.hpp"
#include "engine/input/keycodes.hpp"
#include "engine/runtime/named.hpp"
#include "game/core/audio/sfx.hpp"
#include "game/core/globals.hpp"
#include "game/shop/layout/furniture_inventory.hpp"
#include "game/shop/layout/obj_layout_beveragesShop.hpp"
#include "game/ui/input/input_globals.hpp"
#include "game/ui/input/select_verbs.hpp"
#include "game/ui/ui_globals.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

namespace {

constexpr double kOffGrid = -9999;

// Null when there are no input devices; the helpers below then report position 0 and no press.
const input::Mouse* roomMouse() {
  input::Devices* d = input::Devices::currentPtr();
  return d ? &d->mouse() : nullptr;
}
double mouseRoomX() { return roomMouse() ? roomMouse()->roomX() : 0; }
double mouseRoomY() { return roomMouse() ? roomMouse()->roomY() : 0; }
bool rightPressed() { return roomMouse() && roomMouse()->pressed(input::mouse::Right); }
bool rKeyPressed() {
  input::Devices* d = input::Devices::currentPtr();
  return d && d->keyboard().pressed(input::vk::letter('R'));
}

// Where a new ghost starts: at the pointer for the mouse and touch, far off otherwise (it
// snaps to the cursor cell on its first step).
void ghostStart(double& x, double& y) {
  const InputSource s = uiGlobal.input_source;
  if (obj_layout_beveragesShop::keyboardMouse() || s == InputSource::Touch) {
    x = mouseRoomX();
    y = mouseRoomY();
  } else {
    x = y = kOffGrid;
  }
}

// Puts covered cells back to 0, the failing mark, and leaves -1 alone, so the piece's pattern
// survives while the result of an earlier check is forgotten.
void clearMarks(CellMarks& m) {
  for (int j = 0; j < m.height(); ++j)
    for (int i = 0; i < m.width(); ++i)
      if (m.at(i, j) >= 0) m.at(i, j) = 0;
}

// An empty name gives -4; the draws of the ghost and the outline skip a sprite below 0.
int spriteNamed(const std::string& name) { return name.empty() ? -4 : widget_sprite(name); }

void drawFailingCells(const FloorPiece& p, double x, double y) {
  const int blocks = keptSprite<"spr_layout_blocks">();
  if (blocks < 0) return;
  // x and y are the centre of the box, so half its size, 8 pixels per cell, leads back to the
  // top-left corner.
  const double left = x - 8 * p.box.w, top = y - 8 * p.box.h;
  const CellMarks& m = p.furnitureBlocks;
  for (int j = 0; j < m.height(); ++j)
    for (int i = 0; i < m.width(); ++i)
      if (m.at(i, j) >= 0) draw_sprite(blocks, 3, left + 16 * i, top + 16 * j);
}

}  // namespace

obj_layout_beveragesShop* layoutEditor() { return rt().first<obj_layout_beveragesShop>(); }

// --- the editable piece ----------------------------------------------------------------------

void obj_layout_furniture::init_function() {
  // pieceKey must be set before this call, because what follows is copied from the floor's piece
  // under that key. An unknown key leaves the instance as it was.
  obj_layout_beveragesShop* ed = layoutEditor();
  const FloorPiece* p = ed ? ed->floor().piece(pieceKey) : nullptr;
  if (!p) return;
  furnitureID = p->row.id;
  furnitureType = p->row.typeName;
  direction = p->dir;
  grid_x = p->grid_x;
  grid_y = p->grid_y;
  width = p->box.w;
  height = p->box.h;
  image_index = p->dir / 90;
  image_speed = 0;
  sprite_index = spriteNamed(p->row.sprite);
  mask_index = spriteNamed(p->row.collisionSprite);
  ed->syncComfort();
}

void obj_layout_furniture::step() {
  obj_layout_beveragesShop* ed = layoutEditor();
  // Cleared before the early return, so a piece stops being outlined as soon as a ghost exists or
  // the UI blocks input.
  hover = false;
  if (!ed || !activation || ed->ghostExists() || ui_input_blocked()) return;
  if (obj_layout_beveragesShop::keyboardMouse())
    hover = collision_point(mouseRoomX(), mouseRoomY(), id(), true) == id();
  else
    hover = ed->selected_furniture == id();
  if (!hover) return;
  if ((obj_layout_beveragesShop::keyboardMouse() && ui_left_pressed()) || verbPressed("Interact")) furniture_pickup();
}

void obj_layout_furniture::endStep() {
  // Lower on screen draws in front: the bottom edge of the collision shape.
  depth = -bbox_bottom(*this);
}

void obj_layout_furniture::draw() {
  if (hover)
    if (auto* outline = rt().first<obj_layout_drawOutline>()) {
      outline->sprite = sprite_index.get();
      outline->index = image_index;
      outline->xx = x;
      outline->yy = y;
    }
  draw_self();
}

void obj_layout_furniture::furniture_pickup() {
  obj_layout_beveragesShop* ed = layoutEditor();
  if (!ed) return;
  double gx = 0, gy = 0;
  ghostStart(gx, gy);
  auto* ghost = rt().create<obj_layout_furniture_hover_single>(gx, gy, "Instances");
  // init_function looks the row up by furnitureID, so the id is assigned first. The ghost starts
  // at direction 0 whatever way the lifted piece faced.
  ghost->furnitureID = furnitureID;
  ghost->direction = 0;
  ghost->init_function();
  ed->activation = false;
  // The floor releases the cells; a table's chairs leave with it. Each removed piece goes
  // back to stock whole.
  const std::vector<FloorPiece> removed = ed->floor().lift(pieceKey);
  // Chair instances are collected by id and destroyed after the walk, so the instances are not
  // changed while each is going through them. The walk over removed starts at 1 because this piece
  // is destroyed separately below.
  std::vector<InstanceId> chairs;
  for (std::size_t i = 1; i < removed.size(); ++i)
    rt().each<obj_layout_furniture>([&](obj_layout_furniture& o) {
      if (o.pieceKey == removed[i].key) chairs.push_back(o.id());
    });
  for (InstanceId c : chairs) rt().destroy(c);
  rt().destroy(id());
  play_sfx(keptSound<"sfx_UI_select">());
}

// Stock is refilled here and not in furniture_pickup, which would otherwise count pieces twice. A
// table lifted with two chairs destroys three instances and so returns three pieces.
void obj_layout_furniture::destroyEvent() {
  // Lifted or taken with its table (the floor has already let it go): back to stock.
  inventory_return(uiGlobal.inventory_furniture, furnitureID, 1);
  if (obj_layout_beveragesShop* ed = layoutEditor()) {
    if (ed->selected_furniture == id()) ed->selected_furniture = InstanceId(noone);
    ed->syncComfort();
  }
}

// --- the ghosts ------------------------------------------------------------------------------

void obj_layout_furniture_hover::create() {
  depth = -99999;
  // Remembered so that step can ignore input during the frame in which the ghost was made.
  bornFrame_ = rt().frame();
}

// Rebuilds the ghost from furnitureID, direction and its grid cell, at the start and again after
// each turn. It ends with placeable false, so a snap must follow, whose runCheck decides whether
// the piece fits.
void obj_layout_furniture_hover::init_function() {
  const std::optional<FurnitureRow> row = furnitureRow(furnitureID);
  if (!row) {
    log::debugf("layout editor: no furniture row {} for a piece in hand", furnitureID);
    rt().destroy(id());
    return;
  }
  furnitureType = row->typeName;
  const int dir = turnDirection(static_cast<int>(direction), 0);
  piece_ = makePiece(*row, dir, static_cast<int>(grid_x), static_cast<int>(grid_y));
  clearMarks(piece_.furnitureBlocks);
  width = piece_.box.w;
  height = piece_.box.h;
  sprite_index = spriteNamed(row->sprite);
  mask_index = spriteNamed(row->collisionSprite);
  image_index = dir / 90;
  image_speed = 0;
  placeable = false;
}

void obj_layout_furniture_hover::runCheck() {
  obj_layout_beveragesShop* ed = layoutEditor();
  // The floor is handed only piece_, so the ghost's cell is copied into it first; otherwise the
  // check would judge the previous position.
  piece_.grid_x = static_cast<int>(grid_x);
  piece_.grid_y = static_cast<int>(grid_y);
  placeable = ed && ed->floor().check(piece_);
  adsorb = true;
}

void obj_layout_furniture_hover::offGrid() {
  // A cell of -1 also makes place() return early, so a placement still waiting on its alarm is
  // dropped if the pointer leaves the floor.
  grid_x = grid_y = -1;
  clearMarks(piece_.furnitureBlocks);
  placeable = false;
  adsorb = false;
}

void obj_layout_furniture_hover::snapMouse(double mx, double my) {
  if (!point_in_rectangle(mx, my, kShopFloorX, kShopFloorY, kShopFloorX + 16 * kShopFloorColumns,
                          kShopFloorY + 16 * kShopFloorRows)) {
    x = mx;
    y = my;
    offGrid();
    return;
  }
  // Returns the box's first cell and sets out to its centre. An even size centres on the nearest
  // cell edge: size 2 at 20 pixels from the origin gives centre 16 and cell 0, at 28 it gives 32
  // and cell 1. An odd size centres on the middle of the pointed cell: size 3 at 20 gives centre
  // 24 and cell 0.
  const auto axis = [](double m, double origin, int size, double& out) {
    int c = static_cast<int>(std::floor((m - origin) / 16));
    const double o = (m - origin) - 16.0 * c;
    if (size % 2 == 0) {
      if (o >= 8) out = m + 16 - o;
      else {
        c -= 1;
        out = m - o;
      }
    } else {
      out = m - o + 8;
    }
    return c - ((size + size % 2) / 2 - 1);
  };
  double nx = 0, ny = 0;
  grid_x = axis(mx, kShopFloorX, piece_.box.w, nx);
  grid_y = axis(my, kShopFloorY, piece_.box.h, ny);
  x = nx;
  y = ny;
  runCheck();
}

void obj_layout_furniture_hover::snapCursor(int gx, int gy) {
  // The cursor names a whole cell, so an even size has no nearer edge to choose and centres on the
  // cell's far edge. For cell 3, size 2 gives centre 64 and first cell 3; size 3 gives centre 56
  // and first cell 2.
  const auto axis = [](int g, double origin, int size, double& out) {
    if (size % 2 == 0) {
      out = origin + (g + 1) * 16.0;
      return g - (size / 2 - 1);
    }
    out = origin + (g + 0.5) * 16.0;
    return g - (size - 1) / 2;
  };
  double nx = 0, ny = 0;
  grid_x = axis(gx, kShopFloorX, piece_.box.w, nx);
  grid_y = axis(gy, kShopFloorY, piece_.box.h, ny);
  x = nx;
  y = ny;
  runCheck();
}

void obj_layout_furniture_hover::turn(int delta) {
  direction = turnDirection(static_cast<int>(direction), delta);
  // A turn can change the box and its covered cells, so the piece is made anew. Clearing init
  // afterwards has the cursor branch of step snap it again.
  init_function();
  init = false;
}

void obj_layout_furniture_hover::step() {
  obj_layout_beveragesShop* ed = layoutEditor();
  if (!ed) return;
  // The press that made this ghost is not one of its own.
  const bool input = rt().frame() != bornFrame_;
  if (obj_layout_beveragesShop::keyboardMouse()) {
    snapMouse(mouseRoomX(), mouseRoomY());
    init = false;
    if (!input) return;
    // The second snap is needed within the same step: turning leaves placeable false, and the
    // press tested below would be lost.
    if (ui_wheel_up() > 0) turn(90), snapMouse(mouseRoomX(), mouseRoomY());
    else if (ui_wheel_down() > 0 || rKeyPressed()) turn(-90), snapMouse(mouseRoomX(), mouseRoomY());
    if ((ui_left_pressed() || verbPressed("Interact")) && placeable) alarm[0] = 5;
    if (rightPressed() || verbPressed("Back")) alarm[1] = 1;
    return;
  }
  // Without a pointer the ghost snaps only while init is false, not on every step.
  if (!init) {
    snapCursor(ed->selected_grid_x, ed->selected_grid_y);
    init = true;
  }
  adsorb = true;
  if (!input) return;
  if (verbPressed("InHand_Left")) turn(90);
  else if (verbPressed("InHand_Right")) turn(-90);
  // Catches a turn made just above, so that Interact is judged on the turned piece.
  if (!init) {
    snapCursor(ed->selected_grid_x, ed->selected_grid_y);
    init = true;
  }
  if (verbPressed("Interact") && placeable) alarm[0] = 5;
  if (verbPressed("Back")) alarm[1] = 1;
}

void obj_layout_furniture_hover::alarmEvent(int n) {
  // Dropping the ghost leaves the stock alone, since a piece is taken from it only once place()
  // succeeds.
  if (n == 1) {
    rt().destroy(id());
    return;
  }
  if (n == 0) place();
}

void obj_layout_furniture_hover::place() {
  obj_layout_beveragesShop* ed = layoutEditor();
  if (!ed || grid_x < 0 || grid_y < 0) return;
  // The ghost may have moved or turned since the press: a placement that no longer passes
  // is dropped rather than stamped over taken cells.
  if (!ed->floor().check(piece_)) {
    placeable = false;
    return;
  }
  // A copy goes to the floor, because the ghost may stay in hand and needs its own piece_ for the
  // next placement. The copy's position is relative to the floor's corner.
  FloorPiece put = piece_;
  put.x = x - kShopFloorX;
  put.y = y - kShopFloorY;
  const PieceKey key = ed->floor().place(std::move(put));
  auto* made = rt().create<obj_layout_furniture>(x, y, "Instances");
  // The floor has to hold the piece and the key has to be set before init_function, which finds
  // its data through that key.
  made->pieceKey = key;
  made->activation = true;
  made->init_function();
  inventory_delete(uiGlobal.inventory_furniture, furnitureID, 1);
  play_sfx(keptSound<"sfx_UI_select">());
  // Outside lifting, the ghost stays while stock remains: with 3 held, the first placement leaves
  // 2 and the ghost continues.
  if (lifting() || inventory_count(uiGlobal.inventory_furniture, furnitureID) <= 0) {
    rt().destroy(id());
    return;
  }
  init = false;
  // The floor now holds the piece just put down, so the ghost's cells are checked again at once.
  runCheck();
}

void obj_layout_furniture_hover::draw() {
  // Blocks are drawn only off the floor, where offGrid has reset the marks, so every covered cell
  // shows one.
  if (!adsorb) drawFailingCells(piece_, x, y);
  if (sprite_index < 0) return;
  shader_set_outline(1, c_white, 1);
  // The angle stays 0 because image_index already carries the direction.
  draw_sprite_ext(sprite_index, image_index, x, y, 1, 1, 0, c_white, 1);
  shader_reset();
}

// Repeats the picture that a hovered piece stores here from its own draw.
void obj_layout_drawOutline::draw() {
  if (sprite < 0) return;
  // The outline shader scales the ring by the draw's alpha, so the picture is drawn whole; it
  // lands on the piece's own pixels, which it only repeats.
  shader_set_outline(1, c_white, 1);
  draw_sprite_ext(sprite, index, xx, yy, 1, 1, 0, c_white, 1);
  shader_reset();
}

}  // namespace fw::game
