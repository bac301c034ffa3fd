#pragma once
// The plan panel's slot cards and its back button.
//
// A slot card is empty (menuID -1: the slot's own art, highlighted or not; slot 4 the
// locked frame) or holds a recipe with its planned count: the card art, the recipe picture
// bobbing with the face's one-shot animation, a pin and stars that play once, the name, the
// count and the price. Its hit box is buttonWidth x buttonHeight from (bgX + 92 + 184 index,
// bgY + 84), placed every end step.
//
// The back button sits at the panel's top-right corner; Back or a click on it writes the
// plan and slides the panel away. It is live only while the panel is in "activation".
#include <string>

#include "engine/runtime/object.hpp"
#include "game/ui/widgets/par_button.hpp"

namespace fw::game {

// What a filled slot card shows, shared by the slot cards of both plan screens.
struct SlotContents {
  double x = 0, y = 0, width = 160;
  int sprite_bg = -4, sprite = -4, expression_spr = -4;
  double expression_index = 0, recipe_offset_y = 0, pin_index = 0, stars_index = 0;
  std::string name;
  int count = 0;
  std::string price;
};
// The card art, the bobbing drink with its face, the pin, name, count, price and stars.
void drawSlotContents(const SlotContents& c, double frame);
// One step of a filled card's one-shot pin and stars and of its face (the one-shot, then the
// shared loop); the drink bobs with the one-shot.
void stepSlotAnimations(double& pin_index, double& stars_index, int& expression_spr, double& expression_index,
                        double& recipe_offset_y);

class obj_button_selectRecipes : public par_button {
  FW_OBJECT(obj_button_selectRecipes, par_button)
 public:
  FW_FIELD(int, index, 0);
  FW_FIELD(bool, usable, true);
  FW_FIELD(std::string, menuID, "");  // "" stands for the empty slot (-1 by name)
  FW_FIELD(int, count, 0);
  FW_FIELD(int, sprite_bg, -4);
  FW_FIELD(int, sprite, -4);
  FW_FIELD(std::string, name, "");
  FW_FIELD(std::string, price, "");
  FW_FIELD(double, pin_index, 0);
  FW_FIELD(double, stars_index, 0);
  FW_FIELD(int, expression_spr, -4);
  FW_FIELD(double, expression_index, 0);
  FW_FIELD(double, recipe_offset_y, 0);

  obj_button_selectRecipes();
  void create() override;
  void step() override;
  void endStep() override;
  void drawGui() override;

  bool filled() const { return !menuID.empty(); }
  // Takes its size from the panel and its look from its recipe (or its slot's empty art).
  void init_function();
  // Restarts the pin, stars and face animations (a newly filled slot).
  void replay();
  void empty();

 private:
  void placeHitBox();
  void drawFilled(double frame) const;
};

class obj_button_back_selectRecipes : public Instance {
  FW_OBJECT(obj_button_back_selectRecipes, Instance)
 public:
  FW_FIELD(bool, activation, false);
  FW_FIELD(bool, hover, false);
  void create() override;
  void step() override;
  void draw() override {}
  void drawGui() override;
  bool over() const;
};

}  // namespace fw::game
