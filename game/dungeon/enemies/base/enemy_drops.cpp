/*
 * Makes the pickups a dying enemy leaves and keeps the enemy counters. Souls drop without a draw,
 * while the restore and the ingredient each make their own, so one enemy can leave all three. Each
 * goes through drop, which places the pickup at the enemy's position.
 */
#include "game/dungeon/enemies/base/enemy_drops.hpp"

#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/core_globals.hpp"
#include "game/core/game/random_streams.hpp"
#include "game/core/persistence/local_data.hpp"
#include "game/dungeon/dungeon_globals.hpp"
#include "game/dungeon/enemies/base/par_enemy.hpp"
#include "game/dungeon/world/run/obj_gate.hpp"
#include "game/shop/shop_globals.hpp"

namespace fw::game {

namespace {

constexpr int kRestoreChance = 30;     // in 100
constexpr int kIngredientChance = 50;  // in 100

bool drop(par_enemy& e, const char* object, const Record& values) {
  const int o = objects().findQuiet(object);
  if (o < 0) {
    log::debugf("{}: no pickup object {}; nothing dropped", e.object_name(), object);
    return false;
  }
  e.runtime().instance_create_layer(e.x, e.y, "Instances", o, &values);
  return true;
}

// Both ends are included, so a test for 30 or below passes for exactly 30 of 100 values.
long long percentDraw() { return rng(Stream::Combat).irandom_range(1, 100); }

}  // namespace

std::vector<std::string> droppableIngredients() {
  std::vector<std::string> out;
  const DataTable& table = coreGlobal.Localdata_BeveragesShop_Ingredient;
  if (!table) return out;
  const int column = LocalData_find_key(table, Value("DroppedSprite"));
  if (column < 0) return out;
  for (const std::string& id : shopGlobal.usableIngredients) {
    const int row = LocalData_find_id(table, Value(id));
    // Row 0 and a failed look-up are both left out. An id listed twice is kept twice and so is
    // twice as likely to be picked.
    if (row > 0 && !table->at(column, row).empty()) out.push_back(id);
  }
  return out;
}

void enemy_souls_drop(par_enemy& e) {
  if (e.Souls <= 0) return;
  Record v;
  v.set("souls", e.Souls);
  drop(e, "obj_souls", v);
}

void enemy_restore_drop(par_enemy& e) {
  if (percentDraw() <= kRestoreChance) drop(e, "obj_restore", Record{});
}

void enemy_ingredients_drop(par_enemy& e) {
  // Drawn before the list is built, so the table is searched only when the chance succeeds.
  if (percentDraw() > kIngredientChance) return;
  const std::vector<std::string> ids = droppableIngredients();
  if (ids.empty()) {
    log::debugf("{}: no usable ingredient has a \"DroppedSprite\" in BeveragesShop_Ingredient.csv; no ingredient dropped",
                e.object_name());
    return;
  }
  // The upper end is included, hence the - 1: three ids give 0..2. The list must not be empty
  // here.
  const auto at = rng(Stream::Combat).irandom(static_cast<long long>(ids.size()) - 1);
  Record v;
  v.set("ingredientID", ids[static_cast<std::size_t>(at)]);
  drop(e, "obj_item_ingredient", v);
}

void enemy_delete(par_enemy& e) {
  DungeonGlobals& g = dungeonGlobal;
  // The counters move before the room is told, so anything the room does then sees the new counts.
  g.enemyCount -= 1;
  g.enemyDefeat += 1;
  if (e.contRoom >= 0) dungeonRoom_enemyGone(e.contRoom, e.id());
}

}  // namespace fw::game
