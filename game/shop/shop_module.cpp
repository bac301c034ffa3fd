#include "game/shop/shop_module.hpp"

#include "engine/core/log.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/core/language/dialogue_functions.hpp"
#include "game/core/language/localisation.hpp"
#include "game/core/persistence/converters.hpp"
#include "game/core/persistence/save_file.hpp"
#include "game/shop/business/obj_levelManager.hpp"
#include "game/shop/business/recipe_pictures.hpp"
#include "game/shop/business/shop_layout.hpp"
#include "game/shop/business/shop_travel.hpp"
#include "game/shop/shop_globals.hpp"
#include "game/story/notification/par_notification.hpp"

namespace fw::game {

namespace {

void seedShop(SaveFile& save) {
  ShopGlobals& g = shopGlobal;
  // Reputation, layout and comfort.
  g.Reputation_beveragesShop = 0;
  g.Reputation_level_beveragesShop = 1;
  g.FurnitureData_beveragesShop = save.get("FurnitureData_beveragesShop");
  g.ComfortValue_max = 100;
  g.ComfortValue = layoutComfort(g.FurnitureData_beveragesShop);
  // Recipes and ingredients.
  g.usableRecipe = textList(save.get("UsableRecipe"));
  g.optionalRecipe.clear();
  g.usableIngredients = textList(save.get("UsableIngredients"));
  g.FinishRecipes.clear();
  FinishRecipes_get();
  g.RecipeSprite = Value::record();
  RecipeSprite_load();
  g.score_yesterday_beveragesShop = save.get("score_yesterday_beveragesShop").real();
  g.last_room_beveragesShop = -4;
  // Flags of the first days.
  g.open_beveragesShop = false;
  g.notic_addRecipe = Value(-4);
  g.UI_beveragesShop = save.get("UI_beveragesShop").real();
}

void writeShop(SaveFile& s) {
  s.set("UsableRecipe", textArray(shopGlobal.usableRecipe));
  s.set("UsableIngredients", textArray(shopGlobal.usableIngredients));
  s.set("score_yesterday_beveragesShop", shopGlobal.score_yesterday_beveragesShop);
  s.set("UI_beveragesShop", shopGlobal.UI_beveragesShop);
  s.set("favorability_beveragesShop", shopGlobal.favorability_beveragesShop);
  s.set("level_favorability_beveragesShop", shopGlobal.level_favorability_beveragesShop);
  s.set("FurnitureData_beveragesShop", shopGlobal.FurnitureData_beveragesShop);
}

void clearShop() {
  shopGlobal.FurnitureData_beveragesShop = Value();
  shopGlobal.RecipeSprite = Value::record();
  shopGlobal.FinishRecipes.clear();
  shopGlobal.usableRecipe.clear();
  shopGlobal.optionalRecipe.clear();
  shopGlobal.usableIngredients.clear();
}

// A recipe unlocked during the trip: its toast once the screen is clear.
void recipeToast() {
  Value& pending = shopGlobal.notic_addRecipe;
  if (pending.isNumber() && pending.real() == -4) return;
  if (pending.isString())
    show_text_notification(loc(pending.str()) + " " + loc("notic_unlocked"), 0, 0.75, 30, 10, 5);
  else
    log::debugf("room wipe: notic_addRecipe {} is not a recipe name key", pending.debugString());
  pending = Value(-4);
}

}  // namespace

GameModule shopModule() {
  GameModule m;
  m.name = "shop";
  m.registerObjects = [] {
    objects().add<obj_levelManager>();
    tripEndHooks().recipeToast = recipeToast;
  };
  m.registerDialogueFunctions = [](dialogue::Runner& c) {
    c.registerFunction("beveragesShop_bartending", dialogueAction(beveragesShop_bartending));
    c.registerFunction("beveragesShop_start", dialogueAction(beveragesShop_start));
    c.registerFunction("beveragesShop_back", dialogueAction(beveragesShop_back));
    c.registerFunction("get_ten_boba", dialogueAction(get_ten_boba));
  };
  m.bindGlobals = [](VarRegistry& r) { shopGlobal.bind(r); };
  m.resetGlobals = [] { shopGlobal = ShopGlobals{}; };
  m.seedFromSave = seedShop;
  m.writeToSave = writeShop;
  m.clearRunState = clearShop;
  return m;
}

}  // namespace fw::game
