/*
 * Reads the shop's recipe and ingredient tables by row id and column name, and turns their cells
 * into the lists and counts the recipe plan works with. Lookups go through one guarded helper, so
 * a missing table, row, column or text comes back as an empty string. List cells are parsed and
 * then flattened to plain strings. Backpack counts take two hops: the ingredient row gives an item
 * id, and the backpack is searched for that item.
 */
#include "game/shop/plan/plan_tables.hpp"

#include <algorithm>
#include <set>

#include "engine/core/log.hpp"
#include "engine/runtime/assets.hpp"
#include "game/core/globals.hpp"
#include "game/core/persistence/local_data.hpp"
#include "game/shop/shop_globals.hpp"
#include "game/ui/items/item_slots.hpp"
#include "game/ui/ui_globals.hpp"

namespace fw::game {

namespace {

// Both finders must give a position above 0. Position 0 counts as missing too, since that is where
// the table keeps its headings.
std::string cell(const DataTable& t, const std::string& id, const char* column) {
  if (!t || LocalData_find_id(t, Value(id)) <= 0 || LocalData_find_key(t, Value(column)) <= 0) return {};
  const Value v = LocalData_get_string(t, Value(id), Value(column));
  return v.isString() ? v.str() : std::string();
}

// Walks nested arrays depth first, so the texts keep their reading order: ["a", ["b", "c"]]
// becomes a, b, c. A value that is neither string nor array adds nothing.
std::vector<std::string> flatTexts(const Value& v) {
  std::vector<std::string> out;
  if (v.isString()) out.push_back(v.str());
  if (v.isArray())
    for (const Value& e : v.arr()) {
      std::vector<std::string> inner = flatTexts(e);
      out.insert(out.end(), inner.begin(), inner.end());
    }
  return out;
}

}  // namespace

std::string planRecipeCell(const std::string& recipe, const char* column) {
  return cell(coreGlobal.Localdata_BeveragesShop_Menu, recipe, column);
}

std::string planIngredientCell(const std::string& ingredient, const char* column) {
  return cell(coreGlobal.Localdata_BeveragesShop_Ingredient, ingredient, column);
}

bool isPlanRecipeRow(const std::string& recipe) {
  return LocalData_find_id(coreGlobal.Localdata_BeveragesShop_Menu, Value(recipe)) > 0;
}

bool recipeShowable(const std::string& recipe) {
  static std::set<std::string, std::less<>> reported;
  const std::string picture = planRecipeCell(recipe, "Sprite");
  // The tests run in order and stop at the first failure, so one reason is logged even when
  // several cells are missing.
  const char* missing = nullptr;
  if (picture.empty()) missing = "Sprite is empty";
  else if (assets().findQuiet(AssetKind::Sprite, picture) < 0) missing = "Sprite names no sprite";
  else if (planRecipeCell(recipe, "Price").empty()) missing = "Price is empty";
  if (!missing) return true;
  if (reported.insert(recipe).second)
    log::debugf("BeveragesShop_Menu.csv {}: {}; the recipe is left out of the day's plan", recipe, missing);
  return false;
}

std::vector<std::string> catalogueRecipes() {
  std::vector<std::string> out;
  const DataTable& t = coreGlobal.Localdata_BeveragesShop_Menu;
  if (!t) return out;
  const int type = LocalData_find_key(t, Value("Type"));
  if (type <= 0) return out;
  const auto& learned = shopGlobal.usableRecipe;
  // Row 0 holds the column names, so the data starts at row 1.
  for (int row = 1; row < t->height(); ++row) {
    const std::string id = t->at(0, row);
    if (id == "Beverage_Menu_0000" || t->at(type, row) != "MilkTea") continue;
    if (std::find(learned.begin(), learned.end(), id) == learned.end()) continue;
    // Tested last because it may log: rows that are unlearned or of another type are skipped
    // without a debug line.
    if (recipeShowable(id)) out.push_back(id);
  }
  return out;
}

std::vector<std::string> recipePositions(const std::string& recipe) {
  std::vector<std::string> all = flatTexts(LocalData_string_to_array(Value(planRecipeCell(recipe, "Ingredients"))));
  std::vector<std::string> out;
  // Entry 0 is the cup, so a flat list of cup, a, "", b gives a, "", b. The index in the result is
  // the position in the cup, which is why empties must stay.
  for (std::size_t i = 1; i < all.size() && out.size() < static_cast<std::size_t>(kCupPositions); ++i)
    out.push_back(all[i]);
  return out;
}

std::vector<std::string> planConsumables(const std::string& recipe) {
  const std::string text = planRecipeCell(recipe, "Ingredients_Consumables");
  if (text.empty()) return {};
  std::vector<std::string> out;
  // Empty entries are dropped here because position means nothing, but repeated ids stay: an id
  // listed twice stands for two units per drink.
  for (std::string& id : flatTexts(LocalData_string_to_array(Value(text))))
    if (!id.empty()) out.push_back(std::move(id));
  return out;
}

int heldOf(const std::string& ingredient) {
  const std::string item = planIngredientCell(ingredient, "ItemID");
  if (item.empty()) return 0;
  return itemCounts(uiGlobal.PlayerBackpack, item);
}

bool recipe_unlock_selectCount(const std::vector<std::string>& consumables) {
  for (const std::string& ing : consumables)
    if (heldOf(ing) <= 0) return false;
  return true;
}

// Just the backpack count is cached; the subtraction runs on each call. An instance must not
// outlive a change of the backpack, the count or the slots, or it answers from old numbers.
int RemainingCounts::operator()(const std::string& ingredient) {
  auto it = held_.find(ingredient);
  if (it == held_.end()) it = held_.emplace(ingredient, heldOf(ingredient)).first;
  return remainingOf(ingredient, it->second, shown_, others_);
}

}  // namespace fw::game
