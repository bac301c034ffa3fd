#pragma once
// obj_item_ingredient: an ingredient left by an enemy or a box. Drawn at three quarters of
// its size; its picture is the ingredient row's "DroppedSprite" (the row's "Sprite_Icon" when
// that is missing). The creator gives ingredientID (the ingredient table's row id) as a
// creation value, and the creation reads the row (init_function); or sets it afterwards and
// calls init_function() itself. create_item_ingredient makes one.
//
// Collected, it puts one of the row's "ItemID" into the backpack, shows the "obtained" toast
// and joins the run's list of ingredients (dungeonGetIngredients), playing the pick-up
// sound. One that does not fit the backpack is not drawn to the player and stays on the
// floor: nothing is added, no toast, no entry on the run's list.
//
// A row without "ItemID", or without any picture, is a debug line and the drop goes at once.
#include <string>
#include <string_view>

#include "engine/core/value.hpp"
#include "game/dungeon/world/run/par_item_drop.hpp"

namespace fw::game {

class obj_item_ingredient : public par_item_drop {
  FW_OBJECT(obj_item_ingredient, par_item_drop)
 public:
  void create() override;
  void step() override;
  void destroyEvent() override;
  void attract_condition() override;
  bool contact_event() override;
  // Reads the row of ingredientID: the picture and mask, the item; false (and the drop
  // removed) when the row cannot make a drop.
  bool init_function();

  FW_FIELD(Value, ingredientID, Value(-1));
  FW_FIELD(std::string, itemID, "");

 private:
  bool fits() const;
};

// Makes an ingredient drop of that row at (x, y) on "Instances"; none (kNoInstance) when the
// row cannot make one.
InstanceId create_item_ingredient(double x, double y, std::string_view ingredientId);

}  // namespace fw::game
