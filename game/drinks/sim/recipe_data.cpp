/*
 * Reads the drink shop's ingredient and menu tables and turns their text cells into values the
 * rooms can use. Lookups go through cell, which answers a missing table, row or column with an
 * empty string, and the parsers build on that: they check the text, log what is malformed and
 * return a failure, an empty list or a condition that cannot hold. Nothing is cached, so each call
 * reads the table again.
 */
#include "game/drinks/sim/recipe_data.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "game/core/globals.hpp"
#include "game/core/persistence/local_data.hpp"

namespace fw::game {

namespace {

// Index 0 is the heading row or the id column, so a match there counts as not found, just like a
// negative result.
std::string cell(const DataTable& t, std::string_view id, std::string_view column) {
  if (!t || LocalData_find_id(t, Value(std::string(id))) <= 0 || LocalData_find_key(t, Value(std::string(column))) <= 0)
    return {};
  Value v = LocalData_get_string(t, Value(std::string(id)), Value(std::string(column)));
  return v.isString() ? v.str() : std::string();
}

bool number(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  while (end && *end == ' ') ++end;
  // The whole text must be a number: "12" followed by spaces passes, "12px" does not, and "inf" is
  // refused. On failure out may already have been overwritten, so callers must not use it.
  return end && *end == '\0' && std::isfinite(out);
}

std::vector<std::string> texts(const Value& v) {
  std::vector<std::string> out;
  if (!v.isArray()) return out;
  // An element that is not text becomes an empty string instead of being left out, which keeps the
  // later fields at their positions.
  for (const Value& e : v.arr()) out.push_back(e.isString() ? e.str() : std::string());
  return out;
}

}  // namespace

std::string ingredientCell(std::string_view id, std::string_view column) {
  return cell(coreGlobal.Localdata_BeveragesShop_Ingredient, id, column);
}

std::string recipeCell(std::string_view id, std::string_view column) {
  return cell(coreGlobal.Localdata_BeveragesShop_Menu, id, column);
}

bool isIngredientRow(std::string_view id) {
  return LocalData_find_id(coreGlobal.Localdata_BeveragesShop_Ingredient, Value(std::string(id))) > 0;
}

bool isRecipeRow(std::string_view id) {
  return LocalData_find_id(coreGlobal.Localdata_BeveragesShop_Menu, Value(std::string(id))) > 0;
}

// A cell "200,150,100,0.8" gives r 200, g 150, b 100 and alpha 0.8. On failure out is left
// untouched.
bool liquidLook(std::string_view id, LiquidLook& out) {
  const std::string text = ingredientCell(id, "Creat_Bartending");
  std::vector<std::string> parts = texts(string_to_array(text, ","));
  double n[4];
  // ok guards every later read: n is compared only after all four parts have parsed, since a
  // failed parse leaves elements unset.
  bool ok = parts.size() == 4;
  for (std::size_t i = 0; ok && i < 4; ++i) ok = number(parts[i], n[i]);
  ok = ok && n[0] >= 0 && n[0] <= 255 && n[1] >= 0 && n[1] <= 255 && n[2] >= 0 && n[2] <= 255 && n[3] >= 0 &&
       n[3] <= 1;
  if (!ok) {
    log::debugf("BeveragesShop_Ingredient.csv {} Creat_Bartending: \"{}\" is not four numbers r,g,b,alpha", id, text);
    return false;
  }
  // Fractions are cut off, so 127.9 becomes 127.
  out.r = static_cast<int>(n[0]);
  out.g = static_cast<int>(n[1]);
  out.b = static_cast<int>(n[2]);
  out.alpha = n[3];
  return true;
}

std::vector<std::string> recipeIngredients(std::string_view recipeId) {
  std::vector<std::string> out;
  if (!isRecipeRow(recipeId)) {
    log::debugf("BeveragesShop_Menu.csv: no recipe row {}", recipeId);
    return out;
  }
  std::vector<std::string> all = texts(LocalData_string_to_array(Value(recipeCell(recipeId, "Ingredients"))));
  // The first entry is passed over and blanks are dropped: the list A, B, blank, C yields B, C.
  for (std::size_t i = 1; i < all.size(); ++i)
    if (!all[i].empty()) out.push_back(all[i]);
  return out;
}

std::vector<RecipeCondition> recipeConditions(std::string_view recipeId) {
  std::vector<RecipeCondition> out;
  if (!isRecipeRow(recipeId)) {
    log::debugf("BeveragesShop_Menu.csv: no recipe row {}", recipeId);
    return out;
  }
  const std::string text = recipeCell(recipeId, "Conditions");
  Value list = LocalData_string_to_array(Value(text));
  if (!list.isArray()) return out;
  // A cell with one entry and no "|" splits straight into its fields.
  std::vector<Value> entries;
  // The type of the first element tells the two shapes apart. Text means the list is itself the
  // four fields of one condition and is wrapped as a single entry; otherwise each element is a
  // condition of its own.
  if (!list.arr().empty() && list.arr()[0].isString()) entries.push_back(list);
  else
    for (const Value& e : list.arr()) entries.push_back(e);
  int index = 0;
  for (const Value& e : entries) {
    RecipeCondition c;
    std::vector<std::string> f = texts(e);
    const std::string place = "BeveragesShop_Menu.csv " + std::string(recipeId) + " Conditions entry " + std::to_string(index++);
    // The field count is tested first because the next two tests index f[1], f[2] and f[0].
    if (f.size() < 4) {
      log::debugf("{}: {} fields, four wanted (ingredient:min:max:wording); the line never holds", place, f.size());
    } else if (!number(f[1], c.min) || !number(f[2], c.max)) {
      log::debugf("{}: bounds \"{}\" and \"{}\" are not numbers; the line never holds", place, f[1], f[2]);
    } else if (!isIngredientRow(f[0])) {
      log::debugf("{}: \"{}\" is no ingredient row; the line never holds", place, f[0]);
    } else {
      c.valid = true;
    }
    if (!f.empty()) c.ingredient = f[0];
    if (f.size() >= 4) c.wordingKey = f[3];
    if (!c.valid) {
      // number may have filled one bound before the other failed. The range 0 to -1 overrides that
      // and admits no count, and the line is still returned, so a broken condition stays visible
      // to the caller.
      c.min = 0;
      c.max = -1;
    }
    out.push_back(std::move(c));
  }
  return out;
}

std::vector<std::string> milkTeaRecipes() {
  std::vector<std::string> out;
  const DataTable& t = coreGlobal.Localdata_BeveragesShop_Menu;
  if (!t) return out;
  const int type = LocalData_find_key(t, Value(std::string("Type")));
  if (type <= 0) return out;
  // Row 0 holds the headings and column 0 the ids; at takes the column first.
  for (int row = 1; row < t->height(); ++row)
    if (t->at(type, row) == "MilkTea") out.push_back(t->at(0, row));
  return out;
}

std::vector<std::string> liquidIngredients() {
  std::vector<std::string> out;
  const DataTable& t = coreGlobal.Localdata_BeveragesShop_Ingredient;
  if (!t) return out;
  const int type = LocalData_find_key(t, Value(std::string("Type")));
  if (type <= 0) return out;
  // Ids come out in table order, and the controller numbers its particle categories by it, so
  // moving rows changes both category numbers and drawing order.
  for (int row = 1; row < t->height(); ++row)
    if (t->at(type, row) == "Liquid") out.push_back(t->at(0, row));
  return out;
}

}  // namespace fw::game
