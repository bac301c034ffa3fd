#include "game/drinks/drinks_globals.hpp"

namespace fw::game {

DrinksGlobals drinksGlobal;

void DrinksGlobals::bind(VarRegistry& r) {
  r.bind("partCount", &partCount);
  r.bind("bartending_free_allCondition", &bartending_free_allCondition);
  r.bind("bartending_free_condition", &bartending_free_condition);
  r.bind("bartending_free_condition_result", &bartending_free_condition_result);
}

}  // namespace fw::game
