#include "game/ui/menus/backpack_selection.hpp"

#include "game/ui/menus/block_grid.hpp"

namespace fw::game {

namespace {
constexpr int kCols = BlockGridOwner::kGridWid, kRows = BlockGridOwner::kGridHei;
int wrapRow(int r) { return (r % kRows + kRows) % kRows; }
int indexOf(const GridCell& c) { return kCols * c.row + c.column; }
}  // namespace

GridCell backpackSelectionMove(GridCell c, SelectMove move, bool holding, int lastSlot) {
  switch (move) {
    case SelectMove::Down:
      c.row = wrapRow(c.row + 1);
      break;
    case SelectMove::Up:
      c.row = wrapRow(c.row - 1);
      break;
    case SelectMove::Right:
      if (++c.column >= kCols) {
        c.column = 0;
        c.row = wrapRow(c.row + 1);
      }
      break;
    case SelectMove::Left:
      if (--c.column < 0 || (c.row == kRows - 1 && indexOf(c) > lastSlot)) {
        c.column = kCols - 1;
        c.row = wrapRow(c.row - 1);
      }
      break;
  }
  const int step = (move == SelectMove::Down || move == SelectMove::Right) ? 1 : -1;
  // Past the last slot: the bin for a held stack on the last row, else on along the rows
  // (a whole round at most, should the backpack have no slots at all).
  for (int guard = 0; indexOf(c) > lastSlot && guard <= kRows; ++guard) {
    if (holding && c.row == kRows - 1) {
      c.column = kCols - 1;
      break;
    }
    c.row = wrapRow(c.row + step);
  }
  return c;
}

}  // namespace fw::game
