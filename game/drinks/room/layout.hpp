#pragma once
// Layout routines of the drink rooms' sliding panels and the two recipe tests. Everything
// is in interface pixels (four times the 320 x 180 view) unless said otherwise.
//
//   update_position_menu            cards, bar, make and back buttons for the menu's bgX, bgY
//   button_draw_ingredients         a card's ingredient rows: two columns of three
//   recipe_unlock                   every listed ingredient is one the player has
//   recipe_unlock_selectCount       the backpack holds one of each consumable (the day's
//                                   plan owns it: game/shop/plan/plan_tables.hpp)
//   update_position_makeStation     back button, board, cup centre and rim (recipe room)
//   update_position_makeStation_free  back, complete and reset buttons, cup and rim (free room)
//   cupWall_creat(_free)            the cup's seven walls at the cup centre
#include <string>
#include <vector>

#include "engine/runtime/runtime.hpp"
#include "game/shop/plan/plan_tables.hpp"

namespace fw::game {

class obj_bartending_menu;
class obj_button_recipe;
class obj_bartending_makeStation;

void update_position_menu(obj_bartending_menu& menu);
void button_draw_ingredients(const obj_button_recipe& card, double x, double y);
// The place of ingredient row i of a card at (x, y): column and row corner.
void ingredientRowPlace(int i, double x, double y, double& col, double& row);
bool recipe_unlock(const std::vector<std::string>& ingredients);
void update_position_makeStation(obj_bartending_makeStation& station);
// The free room's station: its fields by name (makeStationX/Y/Width/Height, button_back,
// button_complete, button_resetting, cupX, cupY, cup_top).
void update_position_makeStation_free(Instance& station);
// Creates the seven walls on "Instances_3" at the cup centre in room pixels; the recipe
// room's are returned for the station to keep.
std::vector<InstanceId> cupWall_creat(double cupX, double cupY);
void cupWall_creat_free(double cupX, double cupY);

}  // namespace fw::game
