#include "game/drinks/drinks_module.hpp"

#include "engine/core/log.hpp"
#include "game/core/globals.hpp"
#include "game/core/persistence/local_data.hpp"
#include "game/drinks/drinks_globals.hpp"
#include "game/drinks/judging.hpp"
#include "game/story/cutscene/cutscene_tables.hpp"

namespace fw::game {

namespace {

Value condition(std::initializer_list<Value> items) { return Value::array(items); }

void seedDrinks(SaveFile&) {
  // The drink in the cup: one counter per ingredient row.
  drinksGlobal.partCount = PartCounts{};
  if (const DataTable& ing = coreGlobal.Localdata_BeveragesShop_Ingredient)
    for (int row = 1; row < ing->height(); ++row) {
      const std::string& id = ing->at(0, row);
      drinksGlobal.partCount.set(id, 0);
      log::debug(id);
    }
  // Free drink-making conditions, per cutscene group and chain.
  Value bf = Value::record();
  bf.rec().set("0", Value::array({condition({judgeFunction("bartending_free_judging_liquid"), "Ingredient_0001",
                                              "Ingredient_0002", "Ingredient_0002"}),
                                  condition({judgeFunction("bartending_free_judging_ingredients"), "Ingredient_0005",
                                             "CounLevel_2"})}));
  bf.rec().set("1", Value::array({condition({judgeFunction("bartending_free_judging_recipe")})}));
  drinksGlobal.bartending_free_allCondition = Value::record();
  drinksGlobal.bartending_free_allCondition.rec().set("bartending_free", bf);
  drinksGlobal.bartending_free_condition = Value::array();
  drinksGlobal.bartending_free_condition_result = Value::array();
  // The story made its starting chain current before this table existed.
  cutscene_conditions_refresh();
}

}  // namespace

GameModule drinksModule() {
  GameModule m;
  m.name = "drinks";
  m.bindGlobals = [](VarRegistry& r) { drinksGlobal.bind(r); };
  m.resetGlobals = [] { drinksGlobal = DrinksGlobals{}; };
  m.seedFromSave = seedDrinks;
  m.clearRunState = [] {
    drinksGlobal.partCount = PartCounts{};
    drinksGlobal.bartending_free_allCondition = Value::record();
  };
  return m;
}

}  // namespace fw::game
