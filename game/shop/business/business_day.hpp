#pragma once
// The state of one business day in room_beveragesShop_0: made by the shop controller's
// create event (resetBusinessDay) and dropped by its clean-up, so nothing of it survives the
// day. Customers, the employee, the stations and the cart read and write it; the registry
// shows it under the names below so that dumps and scripts see the day.
//
//   Seats                 usable seats [x, y, dir]; dir in quarter turns (read modulo 4)
//   seatCurrentList       indices into Seats of the taken ones
//   cusCurrentList        customers not graded yet, in arrival order (instance ids)
//   cusList_order         the order queue, in line order
//   cusList_wait          the wait line of standing customers, in line order
//   patientlyCount        how many of the wait line show their patience (4)
//   carryIngredients      the drink in the player's hands: ingredient ids, the cup first
//   ingredientSpr         its picture (asset name), "" for none (-4 in dumps)
//   finishProduct         the picture is a menu recipe's
//   ingredients           today's toppings for the topping box
//   pendingTable          the pick-up cart, 2 columns x 3 rows: 0 or {id, sprite, ingredients}
//   recipeIndexs          plan slots customers may still order
//   completedRecipes(_profit)  drinks served right and money per plan slot (5 = house drink)
//   completedRecipesID    recipe ids served right, in serving order
// The older guests of room_beveragesShop keep their own seat forms beside Seats:
//   Seat                  the desks' seat record: seat number -> seat, leaving and approach
//                         points (from the room's obj_desk markers)
//   deskSeatCurrentList   seat numbers of it that are taken
//   SeatChairs            the room's obj_chair instances, in creation order
//   chairCurrentList      indices into SeatChairs of the taken ones
//   maxQueuesH            places in the front line before the line turns down the x-260 column
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/grid/path_grid.hpp"
#include "engine/runtime/ids.hpp"
#include "engine/vars/registry.hpp"

namespace fw::game {

struct Seat {
  double x = 0, y = 0;
  int dir = 0;  // quarter turns, not reduced
  friend bool operator==(const Seat&, const Seat&) = default;
};

// One entry of the desks' seat record: where to sit, where to stand up to leave, and where
// to walk first when the seat is reached from behind.
struct DeskSeat {
  int number = 0;  // 1 to N
  double seatX = 0, seatY = 0, leaveX = 0, leaveY = 0, approachX = 0, approachY = 0;
};

// A finished drink standing on the cart.
struct CartDrink {
  std::string id;      // the menu recipe whose picture it has
  std::string sprite;  // its picture
  std::vector<std::string> ingredients;
};

struct BusinessDay {
  static constexpr int kCartColumns = 2, kCartRows = 3;
  static constexpr int kHouseSlot = 5;

  std::vector<Seat> Seats;
  std::vector<int> seatCurrentList;
  std::vector<InstanceId> cusCurrentList, cusList_order, cusList_wait;
  int patientlyCount = 4;
  PathGrid aStarMap_beveragesShop, aStarMap_beveragesShop_employee;

  std::vector<std::string> carryIngredients;
  std::string ingredientSpr;
  bool finishProduct = false;

  std::vector<std::string> ingredients;
  std::array<std::optional<CartDrink>, kCartColumns * kCartRows> pendingTable;
  std::vector<int> recipeIndexs;
  std::array<double, 6> completedRecipes{}, completedRecipes_profit{};
  std::vector<std::string> completedRecipesID;

  std::vector<DeskSeat> deskSeats;  // "Seat" by name; by seat number, ascending
  std::vector<int> deskSeatCurrentList;
  std::vector<InstanceId> SeatChairs;
  std::vector<int> chairCurrentList;
  int maxQueuesH = 6;

  std::optional<CartDrink>& cart(int column, int row) {
    return pendingTable[static_cast<std::size_t>(row * kCartColumns + column)];
  }
  // The first free cell, rows from the top, each row from the left; -1 when the cart is full.
  int firstFreeCell() const;
  bool carrying() const { return !carryIngredients.empty(); }
  bool seatTaken(int index) const;
  void freeSeat(int index);
  // The desk seat of that number, or nullptr.
  const DeskSeat* deskSeat(int number) const;
};

extern BusinessDay businessDay;

// A fresh day (everything empty, the cart cleared).
void resetBusinessDay();
void bindBusinessDay(VarRegistry& r);

}  // namespace fw::game
