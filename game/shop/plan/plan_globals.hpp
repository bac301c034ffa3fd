#pragma once
// Run state of the day's recipe plan screens, reachable by name for dialogue data, quest
// conditions and the headless dump. All of it lives while the plan panel is open: the panel
// and its catalogue fill it on opening and clear it when they close (and the shop module
// resets it at the start of a run).
#include <array>
#include <string>
#include <vector>

#include "engine/core/value.hpp"
#include "engine/runtime/ids.hpp"
#include "engine/vars/registry.hpp"

namespace fw::game {

struct PlanGlobals {
  // The panel's five slot cards in slot order.
  std::vector<InstanceId> buttonList_selectRecipes;
  // The slot card whose recipe is being chosen in the catalogue, or none.
  InstanceId currentButton_selectRecipes;
  // The catalogue's recipe ids, in table order.
  std::vector<std::string> currentList_selectRecipes;
  // The catalogue's visible cards by cell [column][row]; none for an empty cell.
  std::array<std::array<InstanceId, 3>, 3> buttonGrid_recipe_selectRecipes{};
  // The recipe whose details are shown: its id, or -1 for none.
  Value selectedRecipe_selectRecipes = Value(-1);
  // The older binder: its cards in list order, its scroll frame while open, and the index of
  // the selected card (-1 for none).
  std::vector<InstanceId> buttonList_recipe_selectRecipes;
  InstanceId frame_selectRecipes;
  int selectedButton_selectRecipes = -1;

  void bind(VarRegistry& r);
  void clearGrid();
};

extern PlanGlobals planGlobal;

}  // namespace fw::game
