#pragma once
// obj_beveragesShop_0_pendingTable: the pick-up cart, 2 columns x 3 rows of drinks
// (businessDay.pendingTable). A finished drink in hand goes into the first free cell (rows
// from the top, each row from the left), filed under the menu recipe that has its picture;
// with empty hands Interact opens the slot menu, in which the directions move the selection
// (wrapping; read before Interact in the same step) and Interact takes the drink back into
// the hands (or just closes on an empty cell); Back closes. Every change refreshes the
// orderable slots and gives the waiter its next job.
#include <array>

#include "engine/runtime/named.hpp"
#include "engine/runtime/object.hpp"
#include "game/core/entity/par_entity.hpp"
#include "game/shop/business/business_day.hpp"

namespace fw::game {

class obj_beveragesShop_0_pendingTable : public par_entity {
  FW_OBJECT(obj_beveragesShop_0_pendingTable, par_entity)
 public:
  void create() override;
  void step() override;
  void endStep() override;
  void draw() override;
  void cleanUp() override;
  void interactive_event() override;

  // Puts the finished drink in hand on the cart; false when the cart is full (it stays in hand).
  bool putDown();
  // The slot menu in the world (the overlay calls it while `menu` is set).
  void drawMenu();

  FW_FIELD(bool, menu, false);
  FW_FIELD(double, selectedX, 0);
  FW_FIELD(double, selectedY, 0);
  FW_FIELD(double, gridWidth, 2);
  FW_FIELD(double, gridHeight, 3);
  FW_FIELD(bool, menuOpened, false);  // the Interact that opened the menu is not read by it
  static constexpr int cellSize = 16, spriteSize = 64;
  static constexpr int surfWidth = 124, surfHeight = 188;
  static constexpr double drawX = -15.5, drawY = -47;
  static constexpr double topDrawX = 0, topDrawY = 10;
  static constexpr double cupLeft = -3, cupTop = -4, cupWidth = 6, cupHeight = 4;
  int surface = -1;

 private:
  void closeMenu();

  // Each cart cell's drink picture, kept with the name it was found for (row by row).
  std::array<KeptSpriteName, BusinessDay::kCartRows * BusinessDay::kCartColumns> cellPictures_;
};

}  // namespace fw::game
