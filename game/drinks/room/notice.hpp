#pragma once
// The condition board beside the open make station: one line per "Conditions" entry of the
// recipe, which holds while its ingredient's count lies within its bounds (chimes rising as
// lines are met), a reset button that empties the cup and clears the fluid layers, and the
// complete button: enabled once every line has held for 60 frame units, then a 60-unit hold
// (the mouse on it, or Interact anywhere) teaches the recipe.
#include <string>

#include "engine/runtime/object.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/drinks/sim/recipe_data.hpp"

namespace fw::game {

class obj_bartending_notice : public Instance {
  FW_OBJECT(obj_bartending_notice, Instance)
 public:
  static constexpr double kSlide = 532;  // noticeWidth + 120
  FW_FIELD(double, noticeWidth, 412);
  FW_FIELD(double, noticeHeight, 300);
  FW_FIELD(double, padding, 32);
  FW_FIELD(double, spacing, 4);
  FW_FIELD(double, noticeButton_height, 36);
  FW_FIELD(double, noticeX, 108);
  FW_FIELD(double, noticeY, 150);
  FW_FIELD(double, noticeOffset, 0);
  FW_FIELD(double, pos, 0);
  FW_FIELD(double, moveTime, 0.3);
  FW_FIELD(double, posSpd, 1.0 / 18);
  FW_FIELD(InstanceId, button_resetting);
  FW_FIELD(InstanceId, button_complete);
  FW_FIELD(int, completeNoticCount, 0);

  void create() override;
  void step() override;
  void draw() override {}
  void drawGui() override;
  void destroyEvent() override;
  double left() const { return noticeX + noticeOffset; }
};

class obj_button_notice : public Instance {
  FW_OBJECT(obj_button_notice, Instance)
 public:
  FW_FIELD(int, ind, 0);
  FW_FIELD(bool, activation, true);
  FW_FIELD(bool, complete, false);
  RecipeCondition condition;
  void step() override;
  void draw() override {}
  void drawGui() override;
};

class obj_button_complete : public Instance {
  FW_OBJECT(obj_button_complete, Instance)
 public:
  FW_FIELD(bool, activation, true);
  FW_FIELD(bool, hover, false);
  FW_FIELD(bool, complete, false);
  FW_FIELD(double, timer, 60);
  FW_FIELD(double, timer_complete, 0);
  FW_FIELD(bool, guideUI_selected, false);
  void create() override;
  void step() override;
  void draw() override {}
  void drawGui() override;
  void destroyEvent() override;
  void completeRecipe();
};

class obj_button_resetting_bartending_makeStation : public Instance {
  FW_OBJECT(obj_button_resetting_bartending_makeStation, Instance)
 public:
  FW_FIELD(bool, activation, false);
  FW_FIELD(bool, hover, false);
  void create() override;
  void step() override;
  void draw() override {}
  void drawGui() override;
  void reset();
};

}  // namespace fw::game
