#pragma once
// Moving the backpack page's selection with the selection verbs (pad and touch): from a
// block (column, row) of the 6 x 5 grid one step in a direction, skipping the locked rows,
// and, while a stack is held, stopping on the bin (column 5, row 4) when leaving the slots.
//
// With 18 slots and no stack held, Down from row 2 comes back to row 0 and Up from row 0
// goes to row 2 in the same column, Right from slot 17 goes to slot 0 and Left from slot 0
// to slot 17. With a stack held all four leave the slots for the bin; from the bin Up and
// Left go to slot 17, Down to slot 5 and Right to slot 0.
namespace fw::game {

enum class SelectMove { Down, Up, Right, Left };

struct GridCell {
  int column = 0, row = 0;
  friend bool operator==(const GridCell&, const GridCell&) = default;
};

// lastSlot: the highest slot index of the backpack (its slot count - 1).
GridCell backpackSelectionMove(GridCell from, SelectMove move, bool holding, int lastSlot);

}  // namespace fw::game
