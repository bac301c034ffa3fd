#pragma once
// Pictures of the shop's drinks: shopGlobal.FinishRecipes (every recipe's picture in table
// order) and shopGlobal.RecipeSprite (drink-in-hand key -> picture). A drink in hand is keyed by
// the four-digit numbers of its ingredients joined by "+", the cup first
// ("0000+0003+0001+0002").
#include <string>
#include <vector>
#include "game/shop/shop_globals.hpp"

namespace fw::game {

void FinishRecipes_get();
void RecipeSprite_load();

// The drink-in-hand key of a list of ingredient ids ("Ingredient_0003" -> "0003").
std::string recipeKey(const std::vector<std::string>& ingredientIds);

}  // namespace fw::game
