// The recipe room played through: into the room from the opening by its dialogue function,
// the cup and a recipe chosen with the keys, every shelf ingredient poured, a long pour
// that stays in the cup, the cup emptied with C, and a met board finished with a long F
// that teaches the recipe and closes the station and the menu.
#include "flow_fixture.hpp"

using flows::GameRun;
using flows::instancesOf;

namespace {

double part(const fw::Value& dump, const char* id) { return dump.get("globals").get("partCount").get(id).real(); }

std::string stateOf(const fw::Value& dump, const char* object) {
  auto list = instancesOf(dump, object);
  return list.empty() ? "(none)" : list[0].get("state").str();
}

bool holds(const fw::Value& list, const char* id) {
  if (!list.isArray()) return false;
  for (const fw::Value& v : list.arr())
    if (v.isString() && v.str() == id) return true;
  return false;
}

// The room is reached about frame 136; every later step waits long enough that the dumps
// below fall in a quiet stretch even if that shifts by a few dozen frames.
const char* kScript =
    "10 key press right\n12 key press f\nawait room room_opening\n"
    "+60 call beveragesShop_bartending\n"
    "await room room_beveragesShop_bartending_new\n"
    "+60 key press right\n+2 key press f\n"                                   // the cup opens the menu
    "+38 key press down\n+3 key press down\n+3 key press down\n+3 key press down\n+3 key press down\n"
    "+3 key press f\n"                                                         // Beverage_Menu_0004
    "+55 key press right\n+2 key down z\n+30 key up z\n"                      // brown sugar pearls
    "+2 key press right\n+2 key down z\n+30 key up z\n"                       // milk
    "+2 key press right\n+2 key down z\n+30 key up z\n"                       // black tea
    "+130 key press c\n"
    "+50 key press right\n+2 key press right\n+2 key down z\n+600 key up z\n"  // 600 drops of milk
    "+246 key press c\n"
    "+10 set partCount {\"Ingredient_0006\": 6, \"Ingredient_0001\": 300, \"Ingredient_0002\": 200}\n"
    "+90 key down f\n+80 key up f\n";

}  // namespace

TEST(RecipeRoomFlow, PourEveryIngredientEmptyTheCupAndLearnTheRecipe) {
  GameRun run("recipe_room");
  ASSERT_EQ(run.run(kScript, 1760, {300, 470, 570, 1200, 1370, 1740}), 0);

  fw::Value menu = run.dump(300);
  ASSERT_EQ(menu.get("room").str(), "room_beveragesShop_bartending_new");
  EXPECT_EQ(stateOf(menu, "obj_bartending_menu"), "hide");  // handed over to the station
  EXPECT_EQ(menu.get("globals").get("selectedRecipe").str(), "Beverage_Menu_0004");
  // The town player sleeps while the room lasts.
  for (const fw::Value& p : instancesOf(menu, "obj_player")) {
    ASSERT_TRUE(p.get("active").isBool());  // listed as inactive
    EXPECT_FALSE(p.get("active").truthy());
  }

  fw::Value poured = run.dump(470);
  EXPECT_EQ(stateOf(poured, "obj_bartending_makeStation"), "activation");
  EXPECT_EQ(part(poured, "Ingredient_0006"), 3);   // one press: three pearls
  EXPECT_EQ(part(poured, "Ingredient_0001"), 30);  // 30 frames held: 30 drops
  EXPECT_EQ(part(poured, "Ingredient_0002"), 30);

  fw::Value emptied = run.dump(570);
  EXPECT_EQ(part(emptied, "Ingredient_0006"), 0);
  EXPECT_EQ(part(emptied, "Ingredient_0001"), 0);
  EXPECT_EQ(part(emptied, "Ingredient_0002"), 0);
  EXPECT_TRUE(instancesOf(emptied, "obj_hardbody_brownsugarBoba").empty());

  // Six hundred drops poured; three seconds later every one is still in the cup.
  EXPECT_EQ(part(run.dump(1200), "Ingredient_0001"), 600);
  EXPECT_EQ(part(run.dump(1370), "Ingredient_0001"), 600);

  fw::Value learned = run.dump(1740);
  EXPECT_TRUE(holds(learned.get("globals").get("usableRecipe"), "Beverage_Menu_0004"));
  EXPECT_EQ(learned.get("globals").get("notic_addRecipe").str(), "beverage_brownsugar_milktea_name");
  EXPECT_EQ(stateOf(learned, "obj_bartending_menu"), "hide");
  EXPECT_EQ(stateOf(learned, "obj_bartending_makeStation"), "hide");
  EXPECT_FALSE(learned.get("globals").get("bartendingComplete").truthy());
  EXPECT_FALSE(instancesOf(learned, "obj_textbox").empty());  // the manager's word after it
}
