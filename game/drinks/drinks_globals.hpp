#pragma once
// Run state of drink making: the drink in the cup and the free drink-making conditions.
// Seeded by the drinks module (drinks/module.cpp) when a run starts.
#include "engine/core/value.hpp"
#include "engine/vars/registry.hpp"

namespace fw::game {

struct DrinksGlobals {
  Value partCount = Value::record();           // ingredient id -> count
  Value bartending_free_allCondition = Value::record();
  Value bartending_free_condition = Value::array();
  Value bartending_free_condition_result = Value::array();

  void bind(VarRegistry& r);
};

extern DrinksGlobals drinksGlobal;

}  // namespace fw::game
