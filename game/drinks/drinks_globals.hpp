#pragma once
// Run state of drink making: the drink in the cup and the free drink-making conditions.
// Seeded by the drinks module (drinks/module.cpp) when a run starts.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/value.hpp"
#include "engine/runtime/ids.hpp"
#include "engine/vars/registry.hpp"

namespace fw::game {

// The drink in the cup: a count per ingredient id, in the ingredient table's row order.
// Scripts and dumps see it as a record of numbers ("partCount").
struct PartCounts {
  std::vector<std::pair<std::string, double>> parts;

  double count(std::string_view id) const;  // 0 for an id not in the cup's list
  void set(std::string_view id, double n);  // appends an id not yet listed
  Value toValue() const;
  // A record of numbers; anything else (or a member that is not a number) is refused.
  static bool fromValue(const Value& v, PartCounts& out);
};

struct DrinksGlobals {
  // --- the drink in the cup (per run; zeroed by every reset of the cup) ---
  PartCounts partCount;
  // --- the recipe room (per visit; the room's objects set and clear them) ---
  Value selected = Value(-4);        // the ingredient id chosen for pouring, or -4
  Value selectedRecipe = Value(-4);  // the recipe row id chosen in the menu, or -4
  bool bartendingComplete = false;   // every condition line of the board holds
  std::vector<InstanceId> buttonList_recipe;      // the menu's visible cards by slot
  std::vector<InstanceId> buttonList_ingredient;  // the station's shelf in shelf order
  std::vector<InstanceId> buttonList_notice;      // the board's condition lines
  // The free room's two 7 x 4 grids, cell (x, y) at x * 4 + y: each cell's tile (or the cup)
  // and each cell's shelf block or slot, none for an empty cell. Empty outside that room.
  std::vector<InstanceId> button_ingredient_free;
  std::vector<InstanceId> button_block_free;

  Value bartending_free_allCondition = Value::record();
  Value bartending_free_condition = Value::array();
  Value bartending_free_condition_result = Value::array();

  void bind(VarRegistry& r);
};

extern DrinksGlobals drinksGlobal;

}  // namespace fw::game
