#pragma once
// What the recipe plan reads of the recipe and ingredient tables, and of the backpack.
// Cells that are missing give neutral answers ("" and empty lists); a recipe that cannot be
// shown on a card (no "Sprite" naming a sprite, or no "Price") is one debug line naming the
// table, the row and the column, and is left out of the catalogue.
//
//   recipe rows      "Type", "Sprite", "Name", "Describe", "Price" (shown as written),
//                    "Ingredients" (the cup, then up to eight cup positions, empties kept),
//                    "Ingredients_Consumables" (one id per unit one drink uses)
//   ingredient rows  "ItemID" (the backpack item), "Type" ("Bottom" bounds Max),
//                    "Sprite_Icon", "Name"
#include <map>
#include <string>
#include <vector>

#include "game/shop/plan/plan_rules.hpp"

namespace fw::game {

inline constexpr int kCupPositions = 8;  // bottom, bottom, liquid, liquid, lid x4

std::string planRecipeCell(const std::string& recipe, const char* column);
std::string planIngredientCell(const std::string& ingredient, const char* column);
bool isPlanRecipeRow(const std::string& recipe);

// Whether the recipe's card can be drawn: a picture that exists and a price. Says why not
// in one debug line (once per recipe and run of the process).
bool recipeShowable(const std::string& recipe);

// The catalogue's list: the recipe table's rows in table order that are learned
// (shopGlobal.usableRecipe), are not the house recipe, are of type "MilkTea" and can be shown.
std::vector<std::string> catalogueRecipes();

// The shown recipe's cup positions: its "Ingredients" cell after the cup, empty entries
// kept in place, at most eight.
std::vector<std::string> recipePositions(const std::string& recipe);
// One id per unit one drink uses ("Ingredient_0003|" is one boba per drink).
std::vector<std::string> planConsumables(const std::string& recipe);

// The backpack's total of the item behind an ingredient (0 for an unknown ingredient).
int heldOf(const std::string& ingredient);
// Whether the backpack holds at least one of every consumable (true for none). It does not
// take away what other slots plan; the catalogue's remaining counts do that.
bool recipe_unlock_selectCount(const std::vector<std::string>& consumables);

// The remaining counts of one update of a catalogue: what the backpack holds of an ingredient
// (read once per ingredient) less what the other slots plan and the count being chosen of the
// shown recipe.
class RemainingCounts {
 public:
  RemainingCounts(RecipeUse shown, std::vector<RecipeUse> others) : shown_(std::move(shown)), others_(std::move(others)) {}
  int operator()(const std::string& ingredient);

 private:
  RecipeUse shown_;
  std::vector<RecipeUse> others_;
  std::map<std::string, int, std::less<>> held_;
};

}  // namespace fw::game
