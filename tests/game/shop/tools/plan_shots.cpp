// fw_plan_shots ROOT DIR
// Screenshots of the day's recipe plan over the real game's data, headless, in each shipped
// language: the panel opens in a copy of the preparation room with a backpack of toppings,
// and an input script takes it through the catalogue: DIR/<language>_0.png the panel with
// one slot planned, _1 the catalogue in grid mode on the second slot, _2 count mode after
// +1 three times, _3 the panel with the new slot filled and its animations playing, _4 the
// binder on the third slot, paged down to the last row. For looking at the layouts; nothing is compared.
//
// fw_plan_shots ROOT DIR older [record]: the older board instead (placed with `earlier`):
// _0 the board, _1 the binder on slot 1, _2 the first card chosen with its drawer (or the
// details panel with `record`) at 2, _3 the board with the slot filled.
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
#include "game/shop/plan/obj_selectRecipes_menu_old.hpp"
#include "game/shop/shop_globals.hpp"
#include "game/ui/items/item_slots.hpp"
#include "game/ui/ui_globals.hpp"
#include "tests/support/shot_tool.hpp"

namespace {

std::string gLanguage;
bool gOlder = false;
bool gRecords = false;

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
    if (!gOlder) {
      openRecipePlan();
      return;
    }
    fw::Record board;
    board.set("earlier", fw::Value(true));
    runtime().create<obj_selectRecipes>(0, 0, "Instances", &board);
    if (auto* binder = runtime().first<obj_selectRecipes_menu_old>(); binder && gRecords) {
      fw::Record cards;
      cards.set("cards", fw::Value("record"));
      runtime().destroy(binder->id());
      runtime().create<obj_selectRecipes_menu_old>(0, 0, "Instances", &cards);
    }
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
  gOlder = argc > 3 && std::string(argv[3]) == "older";
  gRecords = argc > 4 && std::string(argv[4]) == "record";
  const auto storage = fw::shots::prepareShots("fw_plan_shots", dir);
  // Slot 1 opened, the second card chosen, +1 three times, confirmed; then the binder again,
  // paged to the bottom.
  std::string script =
      "60 key press right\n64 key press right\n68 key press f\n"
      "110 key press right\n114 key press f\n118 key press right\n122 key press right\n126 key press right\n"
      "140 key press f\n"
      "200 key press right\n204 key press f\n246 key press down\n250 key press down\n254 key press down\n";
  std::vector<long> shots{56, 108, 134, 176, 270};
  if (gOlder) {
    script =
        "60 mouse move 448 346\n61 mouse click left\n63 mouse move 1270 710\n"
        "100 key press down\n104 key press f\n140 key press right\n144 key press right\n"
        "160 key press f\n";
    shots = {56, 98, 150, 200};
  }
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
