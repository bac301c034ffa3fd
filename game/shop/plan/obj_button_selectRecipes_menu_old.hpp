#pragma once
// The cards of the older recipe binder, drawn into its scroll frame.
//
// Both kinds show a learned recipe: its price tag, the drink on its shadow, a strip of its
// consumable ingredients with what the backpack has left of each after the plan (a black
// silhouette for an ingredient never obtained), grey when the backpack lacks one of them and
// a mark when a slot already plans it. They lay themselves out by their index, a row at a
// time, inside the frame: the binder says how many a row and the row pitch.
//
//   obj_button_selectRecipes_menu_old    holds a recipe record; 180 x 244, two a row, pitch
//                                        248; a press opens the details panel
//   obj_button_selectRecipes_menu_old_2  holds a recipe id; 124 x 144, three a row, pitch
//                                        160; a press brings out the count picker
//
// Hover (the mouse over a card while the binder and its frame take input) moves the binder's
// selection there; a left press on the hovered card chooses it (click_function).
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/object.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/shop/plan/obj_button_selectRecipes_old.hpp"
#include "game/ui/widgets/par_button.hpp"

namespace fw::game {

class obj_selectRecipes_menu_old;

class OldBinderCard : public par_button {
  FW_BASE(OldBinderCard, par_button)
 public:
  FW_FIELD(int, index, 0);
  FW_FIELD(std::string, menuID, "");
  FW_FIELD(int, sprite, -4);
  FW_FIELD(std::string, price, "");
  FW_FIELD(bool, unlock, false);
  FW_FIELD(bool, inMenu, false);
  FW_FIELD(bool, Selected, false);
  FW_FIELD(InstanceId, scrool_frame);
  std::vector<std::string> ingredients_consumables;
  std::vector<int> ingredientPics_;  // each consumable's plate picture, in the same order
  std::vector<int> count;  // remaining per consumable entry

  void step() override;
  void drawGui() override {}  // drawn by the frame's content function

  // Reads the recipe's picture, price and consumables, whether the backpack can make it and
  // whether a slot plans it already.
  virtual void init_function();
  // What click_function runs (set in create).
  virtual void clicked() = 0;
  void draw_function(double offset) const;
  // Whether a key move may stop on it.
  bool passable() const { return unlock && !inMenu; }
  // Whether it can take a count now: passable and something left of every consumable.
  bool choosable() const;
  // Its place inside the frame (without the scroll offset) and on screen.
  double localX() const;
  double localY() const;
  bool mouseOver(double mx, double my) const;
  // The ingredient strip at the card's corner (x, y).
  void button_selectRecipes_draw_ingredients(double x, double y) const;

 protected:
  // Whether this kind hovers while the mouse is on it.
  virtual bool hoverable() const = 0;
  virtual void onPress() = 0;
  obj_selectRecipes_menu_old* binder() const;
  // Selects this card alone and publishes it; the sound is the caller's.
  void becomeSelected();

 private:
  bool reportedFrameless_ = false;
};

class obj_button_selectRecipes_menu_old : public OldBinderCard {
  FW_OBJECT(obj_button_selectRecipes_menu_old, OldBinderCard)
 public:
  std::optional<RecipeRecord> recipe;
  void create() override;
  void init_function() override;
  void clicked() override;

 protected:
  bool hoverable() const override;
  void onPress() override;
};

class obj_button_selectRecipes_menu_old_2 : public OldBinderCard {
  FW_OBJECT(obj_button_selectRecipes_menu_old_2, OldBinderCard)
 public:
  void create() override;
  void clicked() override;

 protected:
  bool hoverable() const override { return !inMenu; }
  void onPress() override { clicked(); }
};

}  // namespace fw::game
