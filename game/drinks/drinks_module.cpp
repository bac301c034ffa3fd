/*
 * Packs the drink-making feature into a GameModule, a set of hooks that work on the shared
 * drinksGlobal. Seeding builds the cup's counters from the ingredient table, so that table must be
 * loaded first, then sets up the free-drink conditions and has the cutscene code refresh its
 * current ones. Resetting restores the whole state, while clearing the run state touches only part
 * of it.
 */
#include "game/drinks/drinks_module.hpp"

#include "engine/core/log.hpp"
#include "game/core/globals.hpp"
#include "game/core/persistence/local_data.hpp"
#include "game/drinks/drinks_globals.hpp"
#include "game/drinks/judging.hpp"
#include "game/drinks/room/free_room.hpp"
#include "game/drinks/room/menu.hpp"
#include "game/drinks/room/notice.hpp"
#include "game/drinks/room/station.hpp"
#include "game/drinks/sim/obj_bartendingController.hpp"
#include "game/drinks/sim/par_cupWall.hpp"
#include "game/drinks/sim/par_hardbody.hpp"
#include "game/story/cutscene/cutscene_tables.hpp"

namespace fw::game {

namespace {

// One condition is an array with the judging function first and the values that go with it after.
Value condition(std::initializer_list<Value> items) { return Value::array(items); }

// The save is accepted to fit the hook and nothing is read from it, so a continued run starts with
// the same empty cup and conditions as a new one.
void seedDrinks(SaveFile&) {
  // The drink in the cup: one counter per ingredient row.
  drinksGlobal.partCount = PartCounts{};
  // Counters start at row 1: a table of height 4 gives three, for rows 1 to 3. Without the table
  // the list stays empty, and count answers 0 for every id.
  if (const DataTable& ing = coreGlobal.Localdata_BeveragesShop_Ingredient)
    for (int row = 1; row < ing->height(); ++row) drinksGlobal.partCount.set(ing->at(0, row), 0);
  // Free drink-making conditions, per cutscene group and chain.
  Value bf = Value::record();
  // Two conditions sit under "0", the first naming Ingredient_0002 twice. The full path to the
  // first is "bartending_free", then "0", then element 0.
  bf.rec().set("0", Value::array({condition({judgeFunction("bartending_free_judging_liquid"), "Ingredient_0001",
                                              "Ingredient_0002", "Ingredient_0002"}),
                                  condition({judgeFunction("bartending_free_judging_ingredients"), "Ingredient_0005",
                                             "CounLevel_2"})}));
  // A single condition with no further values is still wrapped in a list, so "0" and "1" have the
  // same form.
  bf.rec().set("1", Value::array({condition({judgeFunction("bartending_free_judging_recipe")})}));
  drinksGlobal.bartending_free_allCondition = Value::record();
  drinksGlobal.bartending_free_allCondition.rec().set("bartending_free", bf);
  // Emptied before the refresh below, so that no condition or result of an earlier run remains.
  drinksGlobal.bartending_free_condition = Value::array();
  drinksGlobal.bartending_free_condition_result = Value::array();
  // The story made its starting chain current before this table existed.
  cutscene_conditions_refresh();
}

// par_hardbody, par_cupWall and par_cupWall_free each come ahead of the obj_ types that carry
// their name; a new type belongs below its parent.
void registerDrinkObjects() {
  ObjectRegistry& o = objects();
  o.add<obj_bartendingController>();
  o.add<par_hardbody>();
  o.add<obj_hardbody_boba>();
  o.add<obj_hardbody_redbean>();
  o.add<obj_hardbody_coconutJelly>();
  o.add<obj_hardbody_brownsugarBoba>();
  o.add<obj_hardbody_bobo>();
  o.add<obj_hardbody_sago>();
  o.add<obj_hardbody_herbalJelly>();
  o.add<obj_hardbody_poppingBoba>();
  o.add<par_cupWall>();
  o.add<obj_cupWall_left1>();
  o.add<obj_cupWall_left2>();
  o.add<obj_cupWall_right1>();
  o.add<obj_cupWall_right2>();
  o.add<obj_cupWall_bottom1>();
  o.add<obj_cupWall_bottom2>();
  o.add<obj_cupWall_bottom3>();
  // A second set of seven walls, matching the first by side and number, under a parent of its own.
  o.add<par_cupWall_free>();
  o.add<obj_cupWall_free_left1>();
  o.add<obj_cupWall_free_left2>();
  o.add<obj_cupWall_free_right1>();
  o.add<obj_cupWall_free_right2>();
  o.add<obj_cupWall_free_bottom1>();
  o.add<obj_cupWall_free_bottom2>();
  o.add<obj_cupWall_free_bottom3>();
  o.add<obj_cup_top>();
  o.add<obj_bartending_menu>();
  o.add<obj_button_recipe>();
  o.add<obj_scrollable_bar_bartending_menu>();
  o.add<obj_button_make>();
  o.add<obj_button_back_bartending_menu>();
  o.add<obj_button_back_bartending>();
  o.add<obj_buttonCup>();
  o.add<obj_bartending_makeStation>();
  o.add<obj_button_ingredient>();
  o.add<obj_button_back_bartending_makeStation>();
  o.add<obj_bartending_notice>();
  o.add<obj_button_notice>();
  o.add<obj_button_complete>();
  o.add<obj_button_resetting_bartending_makeStation>();
  o.add<obj_bartending_makeStation_free>();
  o.add<obj_bartending_free_ingredient>();
  o.add<obj_bartending_ingredient_shelveRegion>();
  o.add<obj_bartending_ingredient_selectRegion>();
  o.add<obj_button_ingredient_free>();
  o.add<obj_buttonCup_free>();
  o.add<obj_button_complete_bartending_makeStation_free>();
  o.add<obj_button_resetting_bartending_makeStation_free>();
  o.add<obj_button_back_bartending_makeStation_free>();
}

}  // namespace

// Only stores the hooks; none of them runs until the holder of the module calls it.
GameModule drinksModule() {
  GameModule m;
  m.name = "drinks";
  m.registerObjects = registerDrinkObjects;
  m.bindGlobals = [](VarRegistry& r) { drinksGlobal.bind(r); };
  // Puts every member back to its initial value: both selections to -4, bartendingComplete to
  // false, and the button lists and grids to empty.
  m.resetGlobals = [] { drinksGlobal = DrinksGlobals{}; };
  m.seedFromSave = seedDrinks;
  // Drops the cup and the table of all conditions only. The selections, the button lists and the
  // current conditions with their results are left as they are.
  m.clearRunState = [] {
    drinksGlobal.partCount = PartCounts{};
    drinksGlobal.bartending_free_allCondition = Value::record();
  };
  return m;
}

}  // namespace fw::game
