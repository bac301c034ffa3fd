#pragma once
// Pictures of the shop's drinks. A drink in the hands is the list of ingredient ids added so
// far, the cup first; its key is the part of each id after the first "_" (the whole id when
// it has none), joined by "+" ("0000+0003+0001+0002"). shopGlobal.RecipeSprite maps the 71
// keys the counter can make to their 48 pictures; any other key is a failed drink
// (spr_menu_failure). The picture is the drink's identity: it is finished when a menu
// recipe uses it (shopGlobal.FinishRecipes), and a hand-over is right when it equals the
// order's picture.
#include <string>
#include <vector>

#include "game/shop/shop_globals.hpp"

namespace fw::game {

inline constexpr const char* kFailureDrink = "spr_menu_failure";

// Every menu recipe's picture, in table order.
void FinishRecipes_get();
// Adds the 71 keys and their pictures to shopGlobal.RecipeSprite.
void RecipeSprite_load();

// The key of a list of ingredient ids ("Ingredient_0003" -> "0003").
std::string recipeKey(const std::vector<std::string>& ingredientIds);
// The picture of a drink: the table's entry for its key, else spr_menu_failure.
std::string drinkPicture(const std::vector<std::string>& ingredientIds);
// Whether a menu recipe uses this picture.
bool isFinishedPicture(const std::string& picture);

}  // namespace fw::game
