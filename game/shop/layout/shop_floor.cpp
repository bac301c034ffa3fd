/*
 * Keeps a list of pieces, two cell maps and a comfort sum in step with one another. A candidate
 * gets its covered cells from makePiece, is judged by check, and enters through place, which
 * writes chair_map and comfort first and layout_map second; lift undoes all of these. Since place
 * does not test anything itself, callers run check beforehand, while load puts saved pieces down
 * unchecked.
 */
#include "game/shop/layout/shop_floor.hpp"

#include <algorithm>
#include <cmath>

namespace fw::game {

namespace {

// Adding 4 after the remainder keeps negative turns in 0..3: -1 gives 3, and 6 gives 2.
int reduced(int quarterTurns) { return ((quarterTurns % 4) + 4) % 4; }

bool onFloor(int c, int r) { return c >= 0 && c < kShopFloorColumns && r >= 0 && r < kShopFloorRows; }

// slot() answers by reference, so its off-floor answer needs an object that outlives the call.
const std::optional<ChairSlot> kNoSlot;

}  // namespace

FloorPiece makePiece(const FurnitureRow& row, int dir, int grid_x, int grid_y) {
  FloorPiece p;
  p.row = row;
  p.dir = dir;
  p.grid_x = grid_x;
  p.grid_y = grid_y;
  p.box = turnedBox(row.width, row.height, dir);
  // Measured on the turned box, so the centre follows the direction: a box 3 cells wide puts it 24
  // right of the left edge.
  p.x = kShopCell * grid_x + 8.0 * p.box.w;
  p.y = kShopCell * grid_y + 8.0 * p.box.h;
  if (row.isTable()) {
    p.furnitureBlocks = coveredCells(row.withChairSprite(), dir, p.box);
    p.furnitureBlocks_desk = coveredCells(row.collisionSprite, dir, p.box);
  } else {
    p.furnitureBlocks = coveredCells(row.collisionSprite, dir, p.box);
  }
  return p;
}

ShopFloor::ShopFloor()
    : layout_map(kShopFloorColumns, kShopFloorRows, kCellFree), chair_map(kShopFloorColumns, kShopFloorRows) {}

const std::optional<ChairSlot>& ShopFloor::slot(int c, int r) const {
  return onFloor(c, r) ? chair_map.at(c, r) : kNoSlot;
}

// The pointer reaches into pieces_, so a later place, lift or load can leave it dangling.
const FloorPiece* ShopFloor::piece(PieceKey key) const {
  for (const FloorPiece& p : pieces_)
    if (p.key == key) return &p;
  return nullptr;
}

double ShopFloor::comfortValueScale(double comfortMax) const {
  if (comfortMax <= 0) return 0;
  return std::clamp(comfortValue_ / comfortMax, 0.0, 1.0);
}

void ShopFloor::load(const Value& record) {
  *this = ShopFloor();
  // Chairs wait because a table put down after its chair would overwrite the chair's slot entry
  // and stamp its cell as an empty slot.
  std::vector<FloorPiece> chairs;
  for (const LayoutEntry& e : readLayoutRecord(record, furnitureSizes(), "layout editor")) {
    const std::optional<FurnitureRow> row = furnitureRowQuiet(e.id);
    if (!row) continue;
    FloorPiece p = makePiece(*row, e.dir, e.grid_x, e.grid_y);
    p.x = e.x;  // where the saved piece stands, as the rooms show it
    p.y = e.y;
    if (row->isChair()) chairs.push_back(std::move(p));
    else place(std::move(p));
  }
  for (FloorPiece& chair : chairs) place(std::move(chair));
}

// There is no early exit: after a failure the remaining cells still get fresh marks. Uncovered
// cells stay negative, so the same candidate can be moved and checked again.
bool ShopFloor::check(FloorPiece& candidate) const {
  bool placeable = true;
  PieceKey tableMet = kNoPiece;
  const bool chair = candidate.row.isChair();
  CellMarks& marks = candidate.furnitureBlocks;
  for (int j = 0; j < marks.height(); ++j)
    for (int i = 0; i < marks.width(); ++i) {
      if (marks.at(i, j) < 0) continue;
      const int c = candidate.grid_x + i, r = candidate.grid_y + j;
      bool passes = false;
      if (onFloor(c, r)) {
        if (chair) {
          const std::optional<ChairSlot>& s = chair_map.at(c, r);
          // The slot's facing is reduced before comparing with degrees: facing 5 becomes 1, so the
          // chair must have dir 90. The first passing cell fixes the table, and a chair spanning
          // two tables' slots fails.
          passes = layout_map.at(c, r) == kCellSlot && s && candidate.dir == reduced(s->facing) * 90 &&
                   (tableMet == kNoPiece || s->table == tableMet);
          if (passes && tableMet == kNoPiece) tableMet = s->table;
        } else {
          passes = layout_map.at(c, r) == kCellFree;
        }
      }
      marks.at(i, j) = passes ? 1 : 0;
      placeable = placeable && passes;
    }
  return placeable;
}

void ShopFloor::init(const FloorPiece& p) {
  comfortValue_ += p.row.comfort;
  if (p.row.isTable()) {
    for (const SeatOffset& seat : parseSeats(p.row.seatCell, p.row.id)) {
      const TurnedSeat t = turnSeatOffset(seat, p.dir);
      // floor() rather than a plain cast keeps seats beyond the left edge off the grid: -0.5
      // becomes -1, where truncation would give column 0. With grid_x 4, box.w 3 and rx -1, 4.5
      // gives column 4.
      const int c = static_cast<int>(std::floor(p.grid_x + p.box.w / 2.0 + t.rx));
      const int r = static_cast<int>(std::floor(p.grid_y + p.box.h / 2.0 + t.ry));
      if (onFloor(c, r)) chair_map.at(c, r) = ChairSlot{t.facing, p.key, kNoPiece};
    }
  } else if (p.row.isChair()) {
    for (int j = 0; j < p.furnitureBlocks.height(); ++j)
      for (int i = 0; i < p.furnitureBlocks.width(); ++i) {
        const int c = p.grid_x + i, r = p.grid_y + j;
        if (p.furnitureBlocks.at(i, j) >= 0 && onFloor(c, r) && chair_map.at(c, r)) chair_map.at(c, r)->chair = p.key;
      }
  }
}

void ShopFloor::layout_beveragesShop_update(const FloorPiece& p) {
  const auto stamp = [&](const CellMarks& marks, int code) {
    for (int j = 0; j < marks.height(); ++j)
      for (int i = 0; i < marks.width(); ++i) {
        const int c = p.grid_x + i, r = p.grid_y + j;
        if (marks.at(i, j) >= 0 && onFloor(c, r)) layout_map.at(c, r) = code;
      }
  };
  if (p.row.isTable()) {
    // Desk cells go last: stamped first, any that the full shape also covers would be turned back
    // into slots.
    stamp(p.furnitureBlocks, kCellSlot);
    stamp(p.furnitureBlocks_desk, kCellTaken);
  } else {
    stamp(p.furnitureBlocks, kCellTaken);
  }
}

PieceKey ShopFloor::place(FloorPiece piece) {
  // The key is set before init, which copies it into the slots.
  piece.key = nextKey_++;
  init(piece);
  layout_beveragesShop_update(piece);
  pieces_.push_back(std::move(piece));
  return pieces_.back().key;
}

// An unknown key changes nothing and gives an empty list; otherwise the lifted piece comes first
// and its chairs follow.
std::vector<FloorPiece> ShopFloor::lift(PieceKey key) {
  std::vector<FloorPiece> removed;
  const auto at = std::find_if(pieces_.begin(), pieces_.end(), [&](const FloorPiece& p) { return p.key == key; });
  if (at == pieces_.end()) return removed;
  FloorPiece p = std::move(*at);
  pieces_.erase(at);
  std::vector<PieceKey> chairs;
  for (int j = 0; j < p.furnitureBlocks.height(); ++j)
    for (int i = 0; i < p.furnitureBlocks.width(); ++i) {
      const int c = p.grid_x + i, r = p.grid_y + j;
      if (p.furnitureBlocks.at(i, j) < 0 || !onFloor(c, r)) continue;
      if (p.row.isChair()) {
        layout_map.at(c, r) = kCellSlot;
        if (chair_map.at(c, r) && chair_map.at(c, r)->chair == p.key) chair_map.at(c, r)->chair = kNoPiece;
      } else {
        layout_map.at(c, r) = kCellFree;
        if (p.row.isTable() && chair_map.at(c, r)) {
          // Chair keys are gathered before reset() wipes the slot naming them. They are kept as
          // keys because each erase from pieces_ shifts positions.
          if (chair_map.at(c, r)->chair != kNoPiece) chairs.push_back(chair_map.at(c, r)->chair);
          chair_map.at(c, r).reset();
        }
      }
    }
  comfortValue_ -= p.row.comfort;
  removed.push_back(std::move(p));
  for (PieceKey chairKey : chairs) {
    const auto c = std::find_if(pieces_.begin(), pieces_.end(), [&](const FloorPiece& q) { return q.key == chairKey; });
    if (c == pieces_.end()) continue;  // already gone (a chair across two of this table's slots)
    comfortValue_ -= c->row.comfort;
    removed.push_back(std::move(*c));
    pieces_.erase(c);
  }
  return removed;
}

Value ShopFloor::write(double comfortMax, double& comfort) const {
  // The inner max keeps the upper bound from falling below 0, which std::clamp requires. A sum of
  // 130 with a maximum of 100 writes 100, while comfortValue_ stays 130.
  comfort = std::clamp(comfortValue_, 0.0, std::max(0.0, comfortMax));
  std::vector<LayoutEntry> entries;
  entries.reserve(pieces_.size());
  for (const FloorPiece& p : pieces_) entries.push_back(LayoutEntry{"", p.row.id, p.x, p.y, p.grid_x, p.grid_y, p.dir, p.box});
  return writeLayoutRecord(entries);
}

}  // namespace fw::game
