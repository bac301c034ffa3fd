/*
 * Packages the shop as a GameModule: shopModule() fills in callbacks, and the helpers above it do
 * their work when those callbacks are run. The state lives in shopGlobal, planGlobal and the
 * business day, which the same module binds by name and resets. On a game start the saved values
 * go straight into shopGlobal by address, and seedShop then sets or derives the rest, so the
 * reading has to come first. Other parts of the game reach the shop through hooks set during
 * registration and through functions that dialogue calls by name.
 */
#include "game/shop/shop_module.hpp"

#include "engine/core/log.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/core/language/dialogue_functions.hpp"
#include "game/core/language/localisation.hpp"
#include "game/core/persistence/converters.hpp"
#include "game/core/persistence/save_file.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/shop/business/business_day.hpp"
#include "game/shop/business/obj_beveragesShop_0_pendingTable.hpp"
#include "game/shop/business/obj_beveragesShop_controller.hpp"
#include "game/shop/business/obj_beveragesShop_customer.hpp"
#include "game/shop/business/obj_beveragesShop_customer6.hpp"
#include "game/shop/business/obj_beveragesShop_employee.hpp"
#include "game/shop/business/older_customers.hpp"
#include "game/shop/business/seat_props.hpp"
#include "game/shop/business/obj_bobaUI.hpp"
#include "game/shop/business/obj_furniture_beveragesShop.hpp"
#include "game/shop/business/obj_ingredientsBox.hpp"
#include "game/shop/business/obj_levelManager.hpp"
#include "game/shop/settlement/obj_settlement_beveragesShop.hpp"
#include "game/shop/settlement/settlement_setup.hpp"
#include "game/shop/business/stations.hpp"
#include "game/story/cutscene/cutscene_hosts.hpp"
#include "game/story/quest/quest_registry.hpp"
#include "game/shop/business/recipe_pictures.hpp"
#include "game/shop/business/shop_layout.hpp"
#include "game/shop/business/shop_travel.hpp"
#include "game/shop/plan/obj_button_selectRecipes.hpp"
#include "game/shop/plan/obj_button_selectRecipes_menu.hpp"
#include "game/shop/plan/obj_selectRecipes.hpp"
#include "game/shop/plan/obj_selectRecipes_menu.hpp"
#include "game/shop/plan/obj_button_selectRecipes_menu_old.hpp"
#include "game/shop/plan/obj_button_selectRecipes_old.hpp"
#include "game/shop/plan/obj_selectRecipes_menu_details.hpp"
#include "game/shop/plan/obj_selectRecipes_menu_old.hpp"
#include "game/shop/plan/plan_globals.hpp"
#include "game/shop/shop_globals.hpp"
#include "game/shop/layout/obj_layout_beveragesShop.hpp"
#include "game/shop/preparation/beveragesShop_buttons.hpp"
#include "game/shop/preparation/obj_beveragesShop_controller_preparation.hpp"
#include "game/shop/preparation/obj_beveragesShop_ui.hpp"
#include "game/shop/preparation/obj_roomchage_beveragesShop.hpp"
#include "game/story/notification/par_notification.hpp"

namespace fw::game {

namespace {

// The saved values (shopSavedValues) are read just before this.
void seedShop(SaveFile&) {
  // Sets only fields that shopSavedValues does not list. usableRecipe, usableIngredients,
  // yesterday's score and the interface flag are left out on purpose: a reset here would throw
  // away what was just read.
  ShopGlobals& g = shopGlobal;
  // Reputation, layout and comfort.
  g.Reputation_beveragesShop = 0;
  g.Reputation_level_beveragesShop = 1;
  g.ComfortValue_max = 100;
  // Comfort is derived from the layout and has no entry of its own in shopSavedValues, so
  // FurnitureData_beveragesShop must already hold the saved or new-game layout at this point.
  g.ComfortValue = layoutComfort(g.FurnitureData_beveragesShop);
  // Recipes and ingredients.
  g.optionalRecipe.clear();
  // Emptied before FinishRecipes_get() runs, so that call starts from an empty list whatever an
  // earlier run left behind.
  g.FinishRecipes.clear();
  FinishRecipes_get();
  // The same order as above: a fresh record first, then the load, so no sprite keys of an earlier
  // run stay in it.
  g.RecipeSprite = Value::record();
  RecipeSprite_load();
  g.last_room_beveragesShop = -4;
  // Flags of the first days.
  g.open_beveragesShop = false;
  // With -4 here recipeToast returns at once, so the first trip of a run shows no toast left over
  // from the run before.
  g.notic_addRecipe = Value(-4);
}

// The game start reads the recipes, the ingredients, yesterday's score, the interface flag
// and the layout; the level manager the favour and its level when it is made.
SavedValues shopSavedValues() {
  // Each entry ties a save key to a field of shopGlobal by its address. The addresses stay good
  // across resetGlobals because that assigns into the same object. A field renamed or given
  // another type in ShopGlobals has to be changed here as well.
  ShopGlobals& g = shopGlobal;
  // The two favour entries carry the later reader, so code that runs at the game start, seedShop
  // included, cannot count on the saved favour yet.
  const SaveReader start = SaveReader::GameStart, level = SaveReader::LevelManager;
  return SavedValues{
      savedTexts({4, "UsableRecipe", "usableRecipe"}, start, &g.usableRecipe,
                 {"Beverage_Menu_0000", "Beverage_Menu_0001", "Beverage_Menu_0002", "Beverage_Menu_0003"}),
      // "Ingredient_0010" appears twice on purpose: the list keeps duplicates and order.
      savedTexts({5, "UsableIngredients", "usableIngredients"}, start, &g.usableIngredients,
                 {"Ingredient_0001", "Ingredient_0002", "Ingredient_0003", "Ingredient_0004", "Ingredient_0005",
                  "Ingredient_0006", "Ingredient_0008", "Ingredient_0009", "Ingredient_0010", "Ingredient_0007",
                  "Ingredient_0010", "Ingredient_0011", "Ingredient_0012"}),
      savedNumber({6, "score_yesterday_beveragesShop", "score_yesterday_beveragesShop"}, start,
                  &g.score_yesterday_beveragesShop, 0),
      savedNumber({19, "UI_beveragesShop", "UI_beveragesShop"}, start, &g.UI_beveragesShop, 0),
      savedNumber({20, "favorability_beveragesShop", "favorability_beveragesShop"}, level,
                  &g.favorability_beveragesShop, 0),
      savedNumber({21, "level_favorability_beveragesShop", "level_favorability_beveragesShop"}, level,
                  &g.level_favorability_beveragesShop, 0),
      savedAsIs({25, "FurnitureData_beveragesShop", "FurnitureData_beveragesShop"}, start, SaveDocument::Type::Record,
                &g.FurnitureData_beveragesShop, newGameShopLayout()),
  };
}

// Drops the layout, the sprites and the recipe and ingredient lists. Numbers, flags, a pending
// toast and the favour thresholds stay as they are; putting the whole struct back is the job of
// resetGlobals.
void clearShop() {
  // Both values return to the kinds ShopGlobals starts with: the layout to a plain Value, the
  // sprites to an empty record, so code that looks up a sprite key still meets a record.
  shopGlobal.FurnitureData_beveragesShop = Value();
  shopGlobal.RecipeSprite = Value::record();
  shopGlobal.FinishRecipes.clear();
  shopGlobal.usableRecipe.clear();
  shopGlobal.optionalRecipe.clear();
  shopGlobal.usableIngredients.clear();
}

// A recipe unlocked during the trip: its toast once the screen is clear.
void recipeToast() {
  // Taken by reference, so the assignment at the end clears the global itself and not a copy.
  Value& pending = shopGlobal.notic_addRecipe;
  // The kind is tested before real(), because a pending toast is a string. Only the number -4
  // means nothing is pending; a 3, for example, goes on to the debug line below and is then
  // cleared.
  if (pending.isNumber() && pending.real() == -4) return;
  if (pending.isString())
    show_text_notification(loc(pending.str()) + " " + loc("notic_unlocked"), 0, 0.75, 30, 10, 5);
  else
    log::debugf("room wipe: notic_addRecipe {} is not a recipe name key", pending.debugString());
  // Cleared on both branches: a toast shows once, and a value of the wrong kind is logged once
  // instead of after each trip.
  pending = Value(-4);
}

}  // namespace

// Nothing is registered, bound or reset here; the work waits until the owner of the module runs
// the callbacks. The lambdas capture nothing, so the returned module does not depend on this
// call's locals.
GameModule shopModule() {
  GameModule m;
  m.name = "shop";
  // Besides the object types, this fills three hooks that belong to other parts of the game: the
  // cutscene room's furniture, the settlement's continue and the toast at a trip's end.
  m.registerObjects = [] {
    cutsceneShopFurniture() = buildShopFurniture;  // the story's shop cutscene room lays out the floor
    objects().add<obj_levelManager>();
    objects().add<obj_furniture_beveragesShop>();
    objects().add<obj_layout_beveragesShop>();
    objects().add<obj_layout_furniture>();
    objects().add<obj_layout_furniture_hover>();
    objects().add<obj_layout_furniture_hover_single>();
    objects().add<obj_layout_drawOutline>();
    objects().add<obj_layout_beveragesShop_button>();
    objects().add<obj_layout_beveragesShop_tagButton>();
    objects().add<obj_layout_beveragesShop_leftArrow>();
    objects().add<obj_layout_beveragesShop_rightArrow>();
    objects().add<obj_beveragesShop_controller>();
    objects().add<obj_beveragesShop_customer>();
    objects().add<obj_beveragesShop_employee>();
    // The older business room's guests and seats.
    objects().add<obj_beveragesShop_customer6>();
    objects().add<par_oldCustomer>();
    objects().add<par_oldCustomerWaypoints>();
    objects().add<obj_beveragesShop_customer1>();
    objects().add<obj_beveragesShop_customer3>();
    objects().add<par_oldCustomerPaths>();
    objects().add<obj_beveragesShop_customer4>();
    objects().add<obj_beveragesShop_customer5>();
    objects().add<obj_beveragesShop_customer2>();
    objects().add<obj_chair>();
    objects().add<obj_desk>();
    objects().add<obj_cups>();
    objects().add<obj_liquidMilk>();
    objects().add<obj_liquidBlackTea>();
    objects().add<obj_liquidMatcha>();
    objects().add<obj_ingredientsBox>();
    objects().add<obj_sink>();
    objects().add<obj_cashRegister>();
    objects().add<obj_menu>();
    objects().add<obj_iceMachine>();
    objects().add<obj_liquidMilkTea>();
    objects().add<obj_coffeeMachine>();
    objects().add<obj_beveragesShop_0_pendingTable>();
    objects().add<obj_bobaUI>();
    objects().add<obj_beveragesShop_decor>();
    objects().add<obj_settlement_beveragesShop>();
    // The preparation room: its controller, the shop buttons (the interface root after them)
    // and the shop's front door in the business region.
    objects().add<obj_beveragesShop_controller_preparation>();
    objects().add<par_button_beveragesShop>();
    objects().add<obj_button_beveragesShop_selectRecipes>();
    objects().add<obj_button_beveragesShop_startBusiness>();
    objects().add<obj_button_beveragesShop_interior>();
    objects().add<obj_button_beveragesShop_recipe>();
    objects().add<obj_beveragesShop_ui>();
    objects().add<obj_roomchage_beveragesShop>();
    // The day's recipe plan: the panel, its slot cards and back button, the catalogue, its
    // cards and scroll bar.
    objects().add<obj_selectRecipes>();
    objects().add<obj_button_selectRecipes>();
    objects().add<obj_button_back_selectRecipes>();
    objects().add<obj_selectRecipes_menu>();
    objects().add<obj_button_selectRecipes_menu>();
    objects().add<obj_scrollable_bar_selectRecipes>();
    // The older board's slot cards and complete button, its binder with its cards, back
    // button, details panel and count picker.
    objects().add<obj_button_selectRecipes_old>();
    objects().add<obj_button_selectRecipes_complete>();
    objects().add<obj_selectRecipes_menu_old>();
    objects().add<obj_button_back_selectRecipes_menu>();
    objects().add<obj_button_selectRecipes_menu_old>();
    objects().add<obj_button_selectRecipes_menu_old_2>();
    objects().add<obj_selectRecipes_menu_details>();
    objects().add<obj_button_selectCount_old>();
    // A quest may send the settlement's continue to the shop's cutscene room.
    settlementContinueToCutscenes() = [] {
      // Answers false when no settlement screen exists, which tells the caller that nothing was
      // redirected.
      auto* screen = rt().first<obj_settlement_beveragesShop>();
      if (!screen) return false;
      // The destination is stored as text, so the compiler will not notice a misspelling here.
      screen->continueFunction = "beveragesShop_cutScenes";
      return true;
    };
    // recipeToast has no linkage outside this file; this hook is how the end of a trip gets to it.
    tripEndHooks().recipeToast = recipeToast;
  };
  m.registerDialogueFunctions = [](dialogue::Runner& c) {
    // The strings are the names dialogue uses, separate from the C++ names. Renaming a function is
    // free, but changing its string breaks the dialogue lines that call it.
    c.registerFunction("beveragesShop_bartending", dialogueAction(beveragesShop_bartending));
    c.registerFunction("beveragesShop_start", dialogueAction(beveragesShop_start));
    c.registerFunction("beveragesShop_back", dialogueAction(beveragesShop_back));
    c.registerFunction("get_ten_boba", dialogueAction(get_ten_boba));
    // For trying the settlement screen out from an input script; no dialogue calls it.
    c.registerFunction("setup_settlement_beveragesShop_test", dialogueAction(open_settlement_test));
  };
  // The three groups of state bound here are the same three that resetGlobals puts back. A new
  // group needs a line in both.
  m.bindGlobals = [](VarRegistry& r) {
    shopGlobal.bind(r);
    planGlobal.bind(r);
    bindBusinessDay(r);
  };
  m.resetGlobals = [] {
    // Assigned over the existing object, which restores the defaults written in ShopGlobals and
    // keeps the field addresses that shopSavedValues hands out.
    shopGlobal = ShopGlobals{};
    planGlobal = PlanGlobals{};
    resetBusinessDay();
  };
  m.seedFromSave = seedShop;
  m.savedValues = shopSavedValues;
  m.clearRunState = clearShop;
  return m;
}

}  // namespace fw::game
