#include "game/core/persistence/save_file.hpp"

#include <array>

namespace fw::game {

namespace {

Value texts(std::initializer_list<const char*> items) {
  Array out;
  for (const char* s : items) out.emplace_back(s);
  return Value::arrayOf(std::move(out));
}

Value passiveSkills() {
  Value r = Value::record();
  for (const char* k : {"bullet_size_up", "bullet_speed_up", "bullet_dmg_up", "bullet_frequency_up",
                        "bullet_range_up", "bullet_strand_up", "bounce_amount_up"})
    r.rec().set(k, 0);
  return r;
}

Value questCounter() {
  Value r = Value::record();
  r.rec().set("dungeonTask0", Value::array({0, 0}));
  return r;
}

// Slot 0 empty, then the starting tools, seeds and goods as [item id, count].
Value backpack() {
  Array slots{Value(-1)};
  const std::pair<const char*, int> items[] = {
      {"Items_3315", 1}, {"Items_3300", 1}, {"Items_3305", 1}, {"Items_2000", 3}, {"Items_2001", 3},
      {"Items_2002", 3}, {"Items_2003", 3}, {"Items_2004", 3}, {"Items_2005", 3}, {"Items_0100", 5}};
  for (const auto& [id, count] : items) slots.push_back(Value::array({id, count}));
  return Value::arrayOf(std::move(slots));
}

Value furnitureStock() {
  Value r = Value::record();
  for (const char* k : {"Furniture_0001", "Furniture_0006", "Furniture_0200", "Furniture_0201"}) r.rec().set(k, 2);
  return r;
}

Value dailyText() {
  Value r = Value::record();
  for (const char* npc : {"npc_yang", "npc_huli", "npc_rongyuan", "npc_shuitun", "npc_laoshu", "npc_nangua",
                          "npc_dianzhang"})
    r.rec().set(npc, std::string(npc) + "_daily_first");
  return r;
}

// The shop floor as a new game finds it: three tables and a counter along the top row,
// chairs facing them (dir in degrees), positions in pixels and in 16-pixel cells.
Value shopLayout() {
  struct Piece {
    const char* id;
    int x, y, gridX, gridY, dir;
  };
  static constexpr std::array<Piece, 14> pieces{{
      {"Furniture_0001", 40, 24, 2, 0, 0},    {"Furniture_0001", 88, 24, 5, 0, 0},
      {"Furniture_0001", 136, 24, 8, 0, 0},   {"Furniture_0002", 176, 24, 10, 0, 0},
      {"Furniture_0200", 40, 8, 2, 0, 270},   {"Furniture_0200", 40, 40, 2, 2, 90},
      {"Furniture_0200", 88, 8, 5, 0, 270},   {"Furniture_0200", 88, 40, 5, 2, 90},
      {"Furniture_0200", 136, 8, 8, 0, 270},  {"Furniture_0200", 136, 40, 8, 2, 90},
      {"Furniture_0200", 168, 8, 10, 0, 270}, {"Furniture_0200", 184, 8, 11, 0, 270},
      {"Furniture_0200", 168, 40, 10, 2, 90}, {"Furniture_0200", 184, 40, 11, 2, 90},
  }};
  Value layout = Value::record();
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Piece& p = pieces[i];
    Value r = Value::record();
    r.rec().set("id", p.id);
    r.rec().set("x", p.x);
    r.rec().set("y", p.y);
    r.rec().set("grid_x", p.gridX);
    r.rec().set("grid_y", p.gridY);
    r.rec().set("dir", p.dir);
    layout.rec().set("furniture_" + std::to_string(i), r);
  }
  return layout;
}

}  // namespace

SaveFile::SaveFile(std::string name) : SaveDocument(std::move(name)) {
  using T = Type;
  declare("GameDays", T::Number, 0);
  declare("Money", T::Number, 500);
  declare("Souls", T::Number, 0);
  declare("UsableRecipe", T::Array,
          texts({"Beverage_Menu_0000", "Beverage_Menu_0001", "Beverage_Menu_0002", "Beverage_Menu_0003"}));
  // "Ingredient_0010" appears twice on purpose: the list keeps duplicates and order.
  declare("UsableIngredients", T::Array,
          texts({"Ingredient_0001", "Ingredient_0002", "Ingredient_0003", "Ingredient_0004", "Ingredient_0005",
                 "Ingredient_0006", "Ingredient_0008", "Ingredient_0009", "Ingredient_0010", "Ingredient_0007",
                 "Ingredient_0010", "Ingredient_0011", "Ingredient_0012"}));
  declare("score_yesterday_beveragesShop", T::Number, 0);
  declare("Bullet", T::Text, "bullet_boba");
  declare("UsableBullet", T::Array,
          texts({"bullet_boba", "bullet_redbean", "bullet_coconutJelly", "bullet_bobo", "bullet_sago",
                 "bullet_sakuraPetal"}));
  declare("curPassiveSkills", T::Record, passiveSkills());
  declare("soil_0", T::Array, Value::array());  // empty: a fresh plot
  declare("soil_1", T::Array, Value::array());
  declare("unlockedSoils", T::Array, texts({"soil_0"}));
  declare("subQuestNode", T::Record, Value::record());
  declare("questCounter", T::Record, questCounter());
  declare("addIngIndex", T::Number, -1);
  declare("hasBoss", T::Number, 0);
  declare("defeatBoss", T::Number, 0);
  declare("defeatBossGuideUI", T::Number, 0);
  declare("UI_beveragesShop", T::Number, 0);
  declare("favorability_beveragesShop", T::Number, 0);
  declare("level_favorability_beveragesShop", T::Number, 0);
  declare("PlayerBackpack", T::Array, backpack());
  declare("inventory_furniture", T::Record, furnitureStock());
  declare("npc_dailyText", T::Record, dailyText());
  declare("FurnitureData_beveragesShop", T::Record, shopLayout());
}

}  // namespace fw::game
