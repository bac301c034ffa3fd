#pragma once
// The older plan board's slot card and its complete button.
//
// The slot card holds a recipe record (id, name key, drink picture, price) and its planned
// count; all five slots are usable. It sits at (panel left + 92 + 184 index, panel top + 84)
// and hovers under the mouse; while the left button is held over it, it opens the older
// recipe binder on itself (the board then stops taking input, so a held button fires once).
// Empty, it shows its own picture; filled, the drink card of the live board.
//
// The complete button writes the board's records into the day's plan (a click, or the F key
// itself rather than a verb) and slides the board away, without a sound.
#include <optional>
#include <string>

#include "engine/runtime/object.hpp"
#include "engine/runtime/runtime.hpp"

namespace fw::game {

// A recipe as the older slot card holds it: the id written into the plan, its name key, the
// drink picture and its price.
struct RecipeRecord {
  std::string key;
  std::string name;
  int sprite = -4;
  std::string price;
};
// The record of a recipe id from the menu table; none (and one debug line) for an id that no
// row holds.
std::optional<RecipeRecord> recipeRecordOf(const std::string& id);

class obj_button_selectRecipes_old : public Instance {
  FW_OBJECT(obj_button_selectRecipes_old, Instance)
 public:
  FW_FIELD(int, index, 0);
  FW_FIELD(int, count, 0);
  FW_FIELD(bool, usable, true);
  FW_FIELD(bool, selected, false);
  FW_FIELD(bool, hover, false);
  FW_FIELD(bool, activation, false);
  FW_FIELD(double, width, 160);
  FW_FIELD(double, height, 316);
  FW_FIELD(double, pin_index, 0);
  FW_FIELD(double, stars_index, 0);
  FW_FIELD(int, expression_spr, -4);
  FW_FIELD(double, expression_index, 0);
  FW_FIELD(double, recipe_offset_y, 0);
  std::optional<RecipeRecord> recipe;

  void create() override;
  void step() override;
  void endStep() override;
  void drawGui() override;

  void click_function();
  // Takes the card's look from its record (the animations restart when it is filled anew).
  void init_function();
  void replay();
  void empty();
  // The plan id it holds ("" for none), for dumps and tests.
  std::string key() const { return recipe ? recipe->key : std::string(); }
};

class obj_button_selectRecipes_complete : public Instance {
  FW_OBJECT(obj_button_selectRecipes_complete, Instance)
 public:
  FW_FIELD(bool, activation, false);
  FW_FIELD(bool, hover, false);
  void create() override;
  void step() override;
  void draw() override {}
  void drawGui() override;
  // Writes the slot cards' records into the day's plan and slides the board away.
  void complete();
};

}  // namespace fw::game
