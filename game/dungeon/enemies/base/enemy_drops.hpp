#pragma once
// What an enemy leaves where it dies, and its room's bookkeeping. All run in the dying
// enemy's scope (its x, y, Souls and contRoom), in this order from par_enemy's destroy:
//
//   enemy_souls_drop        Souls > 0: an obj_souls worth Souls
//   enemy_restore_drop      a draw of 1..100 at 30 or below: an obj_restore
//   enemy_ingredients_drop  a second draw at 50 or below: an obj_item_ingredient of one of
//                           the usable ingredients that have a "DroppedSprite" (picked
//                           evenly among those; none such: no drop)
//   enemy_delete            enemyCount - 1, enemyDefeat + 1; out of its room's enemy list;
//                           the last one clears the room, opens its gates with one door
//                           sound and counts the room cleared (dungeonRoom_enemyGone).
//                           Without a room (contRoom -4) only the counters change.
//
// The pickups are made by object name on "Instances" with their values as creation values
// ("souls", "ingredientID"), so each pickup's create sees them; a missing pickup object is
// a debug line and no drop. Draws come from the "combat" stream.
#include <string>
#include <vector>

namespace fw::game {

class par_enemy;

void enemy_souls_drop(par_enemy& e);
void enemy_restore_drop(par_enemy& e);
void enemy_ingredients_drop(par_enemy& e);
void enemy_delete(par_enemy& e);

// The usable ingredients that may drop: those whose "DroppedSprite" cell is not empty.
std::vector<std::string> droppableIngredients();

}  // namespace fw::game
