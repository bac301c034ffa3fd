#pragma once
// obj_beveragesShop_controller: the business day in room_beveragesShop_0, placed once in the
// room before the topping box (whose create event reads the day's toppings).
//
//   create     the chair map, the saved furniture, the seats from the tables' "Seat" cells,
//              the day's values, the lists, the two 8-pixel path grids, the carried drink
//              and the cart, the orderable plan slots, the day's totals, the waiter; the
//              HUD off (order matters: the chairs write into the map as they are made)
//   step       first step: the lighting off, the view fixed at (8, 8); the player put in
//              "beveragesShop" once no wipe is left; nothing more while paused; the clock
//              stopped at 22:00; spawning while the opening lasts; the end test; 180 frame
//              units after the shop is empty, the game paused and allSettlement() (once)
//   draw gui   the interact and move key hints while no settlement screen is up
//   room end   lighting, clock and HUD back on
//
// Phases: setup, arrival (until the wipe is gone), open (spawning), draining, ended, settled.
#include <string>
#include <vector>

#include "engine/core/grid.hpp"
#include "engine/core/random.hpp"
#include "engine/runtime/ids.hpp"
#include "engine/runtime/instance.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/object.hpp"
#include "game/shop/business/business_day.hpp"

namespace fw::game {

class obj_beveragesShop_controller : public Instance {
  FW_OBJECT(obj_beveragesShop_controller, Instance)
 public:
  obj_beveragesShop_controller() { depth = -999; }
  void create() override;
  void step() override;
  void draw() override {}
  void drawGui() override;
  void roomEnd() override;
  void cleanUp() override;

  // The carried drink's picture from its key; sets businessDay.finishProduct.
  std::string get_ingredientSpr();
  // The bubble of the drink in the player's hands (called by the shop overlay).
  void draw_bobaPlayer();
  // One spawn attempt and the next wait (also what the day's bench drives).
  void spawnAttempt();
  // The customers' and the waiter's path grids from the room as it stands.
  void buildGrids();

  Grid<InstanceId> chair_map{13, 4, kNoInstance};
  FW_FIELD(double, closingTime, 79200);
  FW_FIELD(double, totalTime, 0);  // seconds
  FW_FIELD(double, totalTimer, 0);  // frame units left
  FW_FIELD(double, cusCreatCD, 0);  // seconds
  FW_FIELD(double, cusCreatTimer, 0);
  FW_FIELD(double, lastCusCreatCD, 0);
  FW_FIELD(double, currentMax, 0);
  FW_FIELD(double, seatedRatio, 0);
  FW_FIELD(double, twoCustomersRatio, 0);
  FW_FIELD(double, cusCurrentMax_order, 6);
  FW_FIELD(double, cusCurrentMax_wait, 6);
  FW_FIELD(double, customerCount, 0);
  FW_FIELD(Value, enoughIngs, Value(-4));  // -4: to be worked out again; else the last answer
  FW_FIELD(bool, gameEnd, false);
  FW_FIELD(double, gameEndTimer, 180);
  FW_FIELD(bool, init, false);
  FW_FIELD(bool, deactivate, false);
  FW_FIELD(double, cusPosX, 260);
  FW_FIELD(double, cusPosY, 212);
  FW_FIELD(double, favorability, 0);
  FW_FIELD(double, basicFavorability, 100);
  FW_FIELD(double, turnover, 0);
  FW_FIELD(double, settlementCount, 0);
  FW_FIELD(bool, settled, false);  // the settlement screen was opened (once a day)
  FW_FIELD(InstanceId, employee);
  // The guests it makes, in turn: object names joined by "|" (a room's value; empty: the
  // live guest only). Read once as the controller is made.
  FW_FIELD(std::string, customer);
  // The objects `customer` names, and the next one's place.
  std::vector<int> customerObjects;
  std::size_t nextCustomer = 0;

  // enoughIngs as a flag once worked out.
  bool ingredientsLeft() const { return enoughIngs.isBool() && enoughIngs.truthy(); }
  bool ingredientsUnknown() const { return !enoughIngs.isBool(); }

 private:
  void buildFurniture();
  void readCustomerKinds();
  // Gives a new guest of any kind its order and look.
  void dressGuest(Instance& guest, bool seated, Random& dice);
  void deriveSeats();
  void arrive();

  // Sprites drawn each frame under names held at run time: the drink the player carries and
  // the two key hints' glyphs.
  KeptSpriteName carried_;
  KeptSpriteName interactGlyph_;
  KeptSpriteName moveGlyph_;
};

// The controller of the room, or nullptr outside a business day.
obj_beveragesShop_controller* shopController();
// Sets the controller's enoughIngs to enoughIngredients() (nothing without a controller).
void refreshEnoughIngredients();

}  // namespace fw::game
