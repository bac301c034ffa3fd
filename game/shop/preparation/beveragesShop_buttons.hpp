#pragma once
// The preparation room's four shop buttons (par_button_beveragesShop.hpp has their common
// rule):
//
//   obj_button_beveragesShop_selectRecipes   "Ing_Clear" (C); opens the day's recipe plan.
//       Press: the others inactive, guide_startBusiness set, the game manager's pauseable
//       cleared, the menu sound. Last frame (only while still active): obj_selectRecipes and
//       obj_selectRecipes_menu made at (0, 0), the panel's machine to "moveOut"; the button
//       waits inactive until the panel hands the buttons back.
//   obj_button_beveragesShop_startBusiness   "Ing_Add" (Z); opens the shop. Locked once the
//       day's business is done, or after 18:30 outside the guide (during the guide the room
//       has no exits, so a time lock could strand the player there). Press, with the open-shop
//       sound in every case: during the guide before its second visit, or outside it before
//       the plan was opened today, the manager's "…_firstday8" and nothing else; otherwise the
//       animation, and beveragesShop_start() at its last frame.
//   obj_button_beveragesShop_interior        "InHand_Right" from any source but the keyboard,
//       or a click; to the layout editor's room (target point (-1, -1) while a town player
//       exists). Locked, from its creation, while the guide runs and the day is not worked.
//   obj_button_beveragesShop_recipe          the recipe book: drawn dark grey, never reacts.
//
// Depths: the open-shop button -100001, the others -10001.
#include "game/shop/preparation/par_button_beveragesShop.hpp"

namespace fw::game {

class obj_button_beveragesShop_selectRecipes : public par_button_beveragesShop {
  FW_OBJECT(obj_button_beveragesShop_selectRecipes, par_button_beveragesShop)
 public:
  obj_button_beveragesShop_selectRecipes();
  void onPress() override;

 protected:
  bool pressVerb() const override;
  void action() override;
};

class obj_button_beveragesShop_startBusiness : public par_button_beveragesShop {
  FW_OBJECT(obj_button_beveragesShop_startBusiness, par_button_beveragesShop)
 public:
  obj_button_beveragesShop_startBusiness();
  void onPress() override;
  // Locked: the day is worked, or (outside the guide) past 18:30.
  static bool locked();

 protected:
  bool pressVerb() const override;
  void updateLock() override { unlock = !locked(); }
  void action() override;
};

class obj_button_beveragesShop_interior : public par_button_beveragesShop {
  FW_OBJECT(obj_button_beveragesShop_interior, par_button_beveragesShop)
 public:
  obj_button_beveragesShop_interior();
  void create() override;

 protected:
  bool pressVerb() const override;
  void action() override;
};

class obj_button_beveragesShop_recipe : public par_button_beveragesShop {
  FW_OBJECT(obj_button_beveragesShop_recipe, par_button_beveragesShop)
 public:
  obj_button_beveragesShop_recipe();
  void create() override;
  void step() override { selected = false; }
  void draw() override;
};

}  // namespace fw::game
