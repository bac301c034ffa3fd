#pragma once
// What drink making reads of the recipe and ingredient tables, checked: a bad cell is one
// debug line naming the table, the row and the column, and a safe answer.
//
//   ingredient rows   "Type", "Creat_Bartending" (a liquid's four numbers r, g, b, alpha;
//                     a topping's body object), "Sprite", "Sprite_Bartending", "Name"
//   recipe rows       "Type", "Ingredients" (list; the first entry is the cup), "Conditions"
//                     (entries ingredient : min : max : wording key), "Name", "Sprite"
#include <string>
#include <string_view>
#include <vector>

namespace fw::game {

// The text of a cell of the ingredient (menu) table; "" for a missing row or column.
std::string ingredientCell(std::string_view id, std::string_view column);
std::string recipeCell(std::string_view id, std::string_view column);
bool isIngredientRow(std::string_view id);
bool isRecipeRow(std::string_view id);

struct LiquidLook {
  int r = 255, g = 255, b = 255;  // 0..255
  double alpha = 1;               // 0..1
};
// A liquid's look from its "Creat_Bartending"; false (and a debug line) when the cell is
// not four numbers in range.
bool liquidLook(std::string_view id, LiquidLook& out);

// The recipe's ingredients after the cup, empty entries skipped, in order.
std::vector<std::string> recipeIngredients(std::string_view recipeId);

struct RecipeCondition {
  std::string ingredient;
  double min = 0, max = -1;
  std::string wordingKey;
  bool valid = false;  // a bad entry keeps its line, which never holds
};
// The recipe's "Conditions" entries in order. An entry short of four fields, with bounds
// that are not numbers or an ingredient that is no row gives an invalid condition and a
// debug line.
std::vector<RecipeCondition> recipeConditions(std::string_view recipeId);

// The row ids of the menu table whose "Type" is "MilkTea", in table order.
std::vector<std::string> milkTeaRecipes();
// The ids (column 0, from row 1) of the ingredient rows whose "Type" is "Liquid".
std::vector<std::string> liquidIngredients();

}  // namespace fw::game
