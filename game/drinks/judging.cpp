/*
 * Turns the ingredient counts of the drink in the cup into short text verdicts for a list of
 * conditions. A condition is an array holding a function value and then its arguments;
 * bartending_free_judging calls them in order and stores one answer per condition, so result i
 * belongs to condition i. judgeFunction wraps the three judges as such function values. The judges
 * read the shared part counts and the ingredient and menu tables without changing them, so the
 * counts must still be in place when the judging runs.
 */
#include "game/drinks/judging.hpp"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "engine/core/log.hpp"

#include "game/core/globals.hpp"
#include "game/core/language/localisation.hpp"
#include "game/core/persistence/local_data.hpp"
#include "game/drinks/drinks_globals.hpp"

namespace fw::game {

namespace {
double countOf(const std::string& id) { return drinksGlobal.partCount.count(id); }

bool isLiquid(const std::string& id) {
  return LocalData_get_string(coreGlobal.Localdata_BeveragesShop_Ingredient, Value(id), Value("Type")).str() == "Liquid";
}

// The whole text as a number.
bool number(const Value& cell, double& out) {
  if (cell.isNumber()) {
    out = cell.real();
    return true;
  }
  if (!cell.isString()) return false;
  const std::string& t = cell.str();
  // from_chars skips no leading blanks and stops at the first foreign character, so "6x" writes 6
  // to out yet fails on the end check. Callers must not use out after false.
  const auto [end, err] = std::from_chars(t.data(), t.data() + t.size(), out);
  return err == std::errc() && end == t.data() + t.size() && !t.empty();
}

// Both bounds count as met: with 0.4 and 0.6, a value of exactly 0.6 is "==".
std::string compare(double v, double lo, double hi) {
  if (v < lo) return "<";
  if (v > hi) return ">";
  return "==";
}
}  // namespace

std::string bartending_free_judging_liquid(const std::string& first, const std::string& second, const Value& target) {
  double total = 0;
  for (const auto& [id, n] : drinksGlobal.partCount.parts)
    if (isLiquid(id)) total += n;
  // Without liquid the share is 0, which avoids dividing by zero and judges as "<". With 30 of the
  // first and 70 of the second, the first's share is 0.3: "<" without a target, "==" when the
  // first is the target.
  auto share = [&](const std::string& id) { return total > 0 ? countOf(id) / total : 0.0; };
  if (target.isString() && target.str() == first) return compare(share(first), 0.1, 0.4);
  if (target.isString()) return compare(share(second), 0.1, 0.4);
  return compare(share(first), 0.4, 0.6);
}

std::string bartending_free_judging_ingredients(const std::string& ingredientId, const std::string& column) {
  Value cell = LocalData_get_string(coreGlobal.Localdata_BeveragesShop_Ingredient, Value(ingredientId), Value(column));
  Value range = LocalData_string_to_array(cell);
  double lo = 0, hi = 0;
  if (!range.isArray() || range.arr().size() != 2 || !number(range.arr()[0], lo) || !number(range.arr()[1], hi)) {
    log::debugf("BeveragesShop_Ingredient.csv {} {}: \"{}\" is not two numbers \"min,max\"; no verdict", ingredientId,
                column, cell.isString() ? cell.str() : cell.debugString());
    return "";
  }
  return compare(countOf(ingredientId), lo, hi);
}

std::string bartending_free_judging_recipe() {
  std::vector<std::string> inCup;
  for (const auto& [id, n] : drinksGlobal.partCount.parts)
    if (n > 0) inCup.push_back(id);
  const DataTable& menu = coreGlobal.Localdata_BeveragesShop_Menu;
  if (inCup.empty() || !menu) return "";
  for (int row = 1; row < menu->height(); ++row) {
    Value list = string_to_array(LocalData_get_string(menu, row, "Ingredients").str(), ",");
    if (!list.isArray()) continue;
    std::vector<std::string> ings;
    // Entry 0 is the cup, so matching starts at entry 1.
    for (std::size_t i = 1; i < list.arr().size(); ++i) ings.push_back(list.arr()[i].str());
    // A subset test: a cup holding only A matches a recipe of A and B, and the earliest such row
    // wins.
    bool all = std::all_of(inCup.begin(), inCup.end(),
                           [&](const std::string& id) { return std::find(ings.begin(), ings.end(), id) != ings.end(); });
    if (all) return loc(LocalData_get_string(menu, row, "Name").str());
  }
  return "";
}

void bartending_free_judging() {
  // Collected locally and stored at the end, so a run without conditions leaves an empty array
  // instead of the previous verdicts.
  Value results = Value::array();
  if (drinksGlobal.bartending_free_condition.isArray())
    for (const Value& cond : drinksGlobal.bartending_free_condition.arr()) {
      if (!cond.isArray() || cond.arr().empty() || !cond.arr()[0].isFunction()) {
        // Its place in the list is kept, so later verdicts keep their indexes.
        log::debugf("drink condition {}: not [judge, arguments...]; its verdict is \"\"", cond.debugString());
        results.arr().push_back(Value(""));
        continue;
      }
      std::vector<Value> args(cond.arr().begin() + 1, cond.arr().end());
      results.arr().push_back(cond.arr()[0](args));
    }
  drinksGlobal.bartending_free_condition_result = results;
}

// Missing arguments become "" and a missing target becomes -4, which is not a string and so
// selects the 0.4 to 0.6 test. An unknown name gives a default Value.
Value judgeFunction(const std::string& name) {
  if (name == "bartending_free_judging_liquid")
    return Value::function(name, [](std::span<const Value> a) {
      return Value(bartending_free_judging_liquid(a.size() > 0 ? a[0].str() : "", a.size() > 1 ? a[1].str() : "",
                                                  a.size() > 2 ? a[2] : Value(-4)));
    });
  if (name == "bartending_free_judging_ingredients")
    return Value::function(name, [](std::span<const Value> a) {
      return Value(bartending_free_judging_ingredients(a.size() > 0 ? a[0].str() : "", a.size() > 1 ? a[1].str() : ""));
    });
  if (name == "bartending_free_judging_recipe")
    return Value::function(name, [](std::span<const Value>) { return Value(bartending_free_judging_recipe()); });
  return {};
}

}  // namespace fw::game
