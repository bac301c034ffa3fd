#include "game/core/persistence/save_game.hpp"

#include "game/core/globals.hpp"
#include "game/core/persistence/converters.hpp"
#include "game/core/persistence/save_file.hpp"

namespace fw::game {

namespace {
Value texts(const std::vector<std::string>& list) {
  ValueList l(list.begin(), list.end());
  return ds_list_to_array(l);
}
}  // namespace

Value questProgressRecord() {
  Value rec = Value::record();
  if (!global.allQuestMap.isRecord()) return rec;
  for (const auto& [questId, quest] : global.allQuestMap.rec()) {
    Value task = quest.get("currentTask");
    if (task.isRecord()) {
      rec.rec().set(questId, task.get("id"));
    } else if (global.completedQuestMap.isRecord() && global.completedQuestMap.rec().has(questId)) {
      rec.rec().set(questId, -2);
    } else {
      rec.rec().set(questId, -1);
    }
  }
  return rec;
}

void save_game() {
  if (!global.Save) return;
  SaveFile& s = *global.Save;
  Value resort = global.soilData.get("room_resort");
  s.set("GameDays", global.GameDays);
  s.set("Money", global.money);
  s.set("Souls", global.souls);
  s.set("UsableRecipe", texts(global.usableRecipe));
  s.set("UsableIngredients", texts(global.usableIngredients));
  s.set("score_yesterday_beveragesShop", global.score_yesterday_beveragesShop);
  s.set("Bullet", global.Bullet);
  s.set("UsableBullet", texts(global.usableBullet));
  s.set("curPassiveSkills",
        global.curPassiveSkills.isRecord() ? ds_map_to_struct(global.curPassiveSkills.rec()) : Value::record());
  s.set("soil_0", resort.get("soil_0"));
  s.set("soil_1", resort.get("soil_1"));
  s.set("unlockedSoils", global.unlockedSoils);
  s.set("subQuestNode", questProgressRecord());
  s.set("questCounter", global.questCounter);
  s.set("addIngIndex", global.addIngIndex);
  // Flags of the boss and the interface guide are kept as numbers, 1 or 0.
  s.set("hasBoss", global.hasBoss);
  s.set("defeatBoss", global.defeatBoss);
  s.set("defeatBossGuideUI", global.defeatBossGuideUI);
  s.set("UI_beveragesShop", global.UI_beveragesShop);
  s.set("favorability_beveragesShop", global.favorability_beveragesShop);
  s.set("level_favorability_beveragesShop", global.level_favorability_beveragesShop);
  s.set("PlayerBackpack", global.PlayerBackpack);
  s.set("inventory_furniture", global.inventory_furniture);
  s.set("npc_dailyText", global.NPC_dailyText);
  s.set("FurnitureData_beveragesShop", global.FurnitureData_beveragesShop);
  s.save();
}

}  // namespace fw::game
