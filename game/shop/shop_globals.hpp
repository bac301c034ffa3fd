#pragma once
// Run state of the shop: reputation, the floor layout and its comfort, the recipes and
// ingredients in use, the day's plan and results, favourability and its levels. Seeded by
// the shop module from the save (shop/module.cpp) and by obj_levelManager.
#include <string>
#include <vector>

#include "engine/core/value.hpp"
#include "engine/vars/registry.hpp"

namespace fw::game {

struct ShopGlobals {
  double Reputation_beveragesShop = 0;
  double Reputation_level_beveragesShop = 1;
  double ComfortValue_max = 100;
  double ComfortValue = 0;
  Value FurnitureData_beveragesShop;           // the layout record as the save holds it
  std::vector<std::string> usableRecipe;
  std::vector<Value> optionalRecipe;           // the day's plan: empty or [recipe id, count]
  std::vector<std::string> usableIngredients;  // duplicates and order kept
  std::vector<Value> FinishRecipes;
  Value RecipeSprite = Value::record();        // drink-in-hand key -> sprite
  double score_yesterday_beveragesShop = 0;
  int last_room_beveragesShop = -4;
  bool open_beveragesShop = false;
  Value notic_addRecipe = Value(-4);  // a recipe name key whose "unlocked" toast is pending, or -4
  double UI_beveragesShop = 0;

  double favorability_beveragesShop = 0;
  double level_favorability_beveragesShop = 0;
  std::vector<double> exp_favorability_beveragesShop;  // the 21 thresholds, then 999999

  void bind(VarRegistry& r);
};

extern ShopGlobals shopGlobal;

}  // namespace fw::game
