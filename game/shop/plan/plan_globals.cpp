/*
 * Holds the one planGlobal record and publishes its fields by name, turning instance ids into
 * plain numbers on each read. The registered callbacks and pointers refer to the record itself, so
 * it has to outlive the registry's use of them.
 */
#include "game/shop/plan/plan_globals.hpp"

namespace fw::game {

PlanGlobals planGlobal;

namespace {

Value idsValue(const std::vector<InstanceId>& ids) {
  Array a;
  for (InstanceId id : ids) a.emplace_back(id.real());
  return Value::arrayOf(std::move(a));
}

}  // namespace

// Only forgets the ids; the card instances are not destroyed here.
void PlanGlobals::clearGrid() {
  for (auto& column : buttonGrid_recipe_selectRecipes) column.fill(kNoInstance);
}

void PlanGlobals::bind(VarRegistry& r) {
  // The instance lists are the screens' own bookkeeping: data may read them, never write.
  r.bindReadOnly("buttonList_selectRecipes", [this] { return idsValue(buttonList_selectRecipes); });
  r.bindReadOnly("currentButton_selectRecipes", [this] { return Value(currentButton_selectRecipes.real()); });
  // The outer array is columns, so a reader indexes it as [column][row].
  r.bindReadOnly("buttonGrid_recipe_selectRecipes", [this] {
    Array columns;
    for (const auto& column : buttonGrid_recipe_selectRecipes)
      columns.push_back(idsValue(std::vector<InstanceId>(column.begin(), column.end())));
    return Value::arrayOf(std::move(columns));
  });
  r.bindReadOnly("buttonList_recipe_selectRecipes", [this] { return idsValue(buttonList_recipe_selectRecipes); });
  r.bindReadOnly("frame_selectRecipes", [this] { return Value(frame_selectRecipes.real()); });
  r.bindReadOnly("selectedButton_selectRecipes", [this] { return Value(selectedButton_selectRecipes); });
  // These two are bound by address instead of through a read-only getter, so they refer directly
  // to the live fields.
  r.bind("currentList_selectRecipes", &currentList_selectRecipes);
  r.bind("selectedRecipe_selectRecipes", &selectedRecipe_selectRecipes);
}

}  // namespace fw::game
