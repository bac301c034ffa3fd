#pragma once
// A card of the recipe catalogue and the catalogue's scroll bar.
//
// The card shows a learned recipe: its picture, price and how many more drinks of it are
// left after the plan (maxCount, the least over its consumables); grey when the backpack
// lacks one of its consumables, a mark when another slot already plans it. Hovering it (or
// moving onto it with the keys) selects it and shows its details; a click or Interact opens
// the count selector when it can be chosen: unlocked, in no other slot, a drink left.
//
// The bar pages the grid with the wheel or its knob, live only in grid mode.
#include <string>
#include <vector>

#include "engine/runtime/object.hpp"
#include "game/ui/widgets/par_button.hpp"
#include "game/ui/widgets/par_scrollable_bar.hpp"

namespace fw::game {

class obj_button_selectRecipes_menu : public par_button {
  FW_OBJECT(obj_button_selectRecipes_menu, par_button)
 public:
  FW_FIELD(int, gridX, 0);
  FW_FIELD(int, gridY, 0);
  FW_FIELD(std::string, menuID, "");
  FW_FIELD(int, sprite, -4);
  FW_FIELD(std::string, price, "");
  FW_FIELD(bool, unlock, false);
  FW_FIELD(bool, inMenu, false);
  FW_FIELD(int, maxCount, -1);
  FW_FIELD(bool, Selected, false);
  FW_FIELD(InstanceId, parent);
  std::vector<std::string> ingredients_consumables;
  std::vector<int> count;  // remaining per consumable entry

  void create() override;
  void step() override;
  void drawGui() override {}  // the catalogue draws its cards in its own pass

  void init_function();
  void move_function(double bgX, double bgY);
  void draw_function(bool countMode, double frame) const;
  // Whether a click may open the count selector on it.
  bool choosable() const { return unlock && !inMenu && maxCount > 0; }
};

class obj_scrollable_bar_selectRecipes : public par_scrollable_bar {
  FW_OBJECT(obj_scrollable_bar_selectRecipes, par_scrollable_bar)
 public:
  void step() override;
};

}  // namespace fw::game
