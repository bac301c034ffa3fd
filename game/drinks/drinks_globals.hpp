#pragma once
// Run state of drink making: the drink in the cup and the free drink-making conditions.
// Seeded by the drinks module (drinks/module.cpp) when a run starts.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/value.hpp"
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
  PartCounts partCount;
  Value bartending_free_allCondition = Value::record();
  Value bartending_free_condition = Value::array();
  Value bartending_free_condition_result = Value::array();

  void bind(VarRegistry& r);
};

extern DrinksGlobals drinksGlobal;

}  // namespace fw::game
