#pragma once
// BlockGridOwner: what a screen with a grid of item blocks offers the held stack
// (obj_mainMenu_backPack_block_hover): the blocks by column and row, the selected column
// and row, and the side of a block. The book's backpack page is one; the post office's
// buy-and-sell window is the other.
#include <array>

#include "engine/runtime/ids.hpp"

namespace fw::game {

struct BlockGridOwner {
  static constexpr int kGridWid = 6, kGridHei = 5;

  virtual ~BlockGridOwner() = default;

  int backpackGridWid = kGridWid, backpackGridHei = kGridHei;
  double backpackBlockWidth = 64;
  // Block instances by [column][row]; -4 where none was made.
  std::array<std::array<InstanceId, kGridHei>, kGridWid> backpackGrid{};
  int selectedX_backpack = 0, selectedY_backpack = 0;

  InstanceId blockAt(int column, int row) const {
    if (column < 0 || column >= kGridWid || row < 0 || row >= kGridHei) return InstanceId();
    return backpackGrid[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
  }
  InstanceId selectedBlockId() const { return blockAt(selectedX_backpack, selectedY_backpack); }
};

}  // namespace fw::game
