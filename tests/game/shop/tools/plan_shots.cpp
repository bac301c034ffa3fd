// fw_plan_shots ROOT DIR
// Screenshots of the day's recipe plan over the real game's data, headless, in each shipped
// language: the panel opens in a copy of the preparation room with a backpack of toppings,
// and an input script takes it through the catalogue: DIR/<language>_0.png the panel with
// one slot planned, _1 the catalogue in grid mode on the second slot, _2 count mode after
// +1 three times, _3 the panel with the new slot filled and its animations playing, _4 the
// binder on the third slot, paged down to the last row. For looking at the layouts; nothing is compared.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/runtime/runtime.hpp"
#include "game/core/language/obj_language.hpp"
#include "game/core/globals.hpp"
#include "game/core/persistence/local_data.hpp"
#include "game/shop/plan/obj_selectRecipes.hpp"
#include "game/shop/shop_globals.hpp"
#include "game/ui/items/item_slots.hpp"
#include "game/ui/ui_globals.hpp"
#include "tests/support/shot_tool.hpp"

namespace {

std::string gLanguage;

// Switches the language, stocks the backpack and opens the panel on its first step.
class obj_plan_stage : public fw::Instance {
  FW_OBJECT(obj_plan_stage, fw::Instance)
 public:
  void step() override {
    if (opened_) return;
    opened_ = true;
    using namespace fw::game;
    if (!runtime().first<obj_language>()) runtime().create<obj_language>(0, 0, "Instances");
    language_switch(gLanguage);
    // The start-up controller is skipped here: the tables and the backpack the plan reads.
    coreGlobal.Localdata_BeveragesShop_Menu = LocalData_load("BeveragesShop_Menu.csv");
    coreGlobal.Localdata_BeveragesShop_Ingredient = LocalData_load("BeveragesShop_Ingredient.csv");
    coreGlobal.Localdata_Items = LocalData_load("Items.csv");
    uiGlobal.PlayerBackpack = emptyItemSlots(18);
    for (const char* item : {"Items_0100", "Items_0121", "Items_0140", "Items_0101"})
      addItem(uiGlobal.PlayerBackpack, item, 12);
    shopGlobal.usableRecipe.clear();
    char id[32];
    for (int i = 0; i <= 12; ++i) {
      std::snprintf(id, sizeof id, "Beverage_Menu_%04d", i);
      shopGlobal.usableRecipe.emplace_back(id);
    }
    shopGlobal.optionalRecipe = {fw::Value::arrayOf({fw::Value("Beverage_Menu_0003"), fw::Value(4)})};
    openRecipePlan();
  }

 private:
  bool opened_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: fw_plan_shots ROOT DIR\n");
    return 2;
  }
  const std::string root = argv[1], dir = argv[2];
  const auto storage = fw::shots::prepareShots("fw_plan_shots", dir);
  // Slot 1 opened, the second card chosen, +1 three times, confirmed; then the binder again,
  // paged to the bottom.
  const std::string script =
      "60 key press right\n64 key press right\n68 key press f\n"
      "110 key press right\n114 key press f\n118 key press right\n122 key press right\n126 key press right\n"
      "140 key press f\n"
      "200 key press right\n204 key press f\n246 key press down\n250 key press down\n254 key press down\n";
  const std::vector<long> shots{56, 108, 134, 176, 270};
  const std::string scriptPath = (storage / "script.txt").string();
  std::ofstream(scriptPath) << script;
  const fw::shots::ShotRun run{"fw_plan_shots", root, storage.string(), scriptPath};
  int failures = 0;
  for (const char* language : {"Chinese", "English", "Japanese"}) {
    gLanguage = language;
    fw::shots::StageGame<obj_plan_stage> game("room_beveragesShop_0_preparation");
    if (!fw::shots::runShots(run, game, shots, shots.back() + 2, dir, std::string(language) + "_")) ++failures;
  }
  return failures ? 1 : 0;
}
