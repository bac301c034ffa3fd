// The drink in hand: its key from the ingredient ids, its picture from the table of 71 keys,
// and whether a menu recipe makes it a finished drink.
#include <set>
#include <string>
#include <vector>

#include "game/shop/business/recipe_pictures.hpp"
#include "tests/game/shop/shop_world.hpp"

using namespace fw::game;

namespace {

// Puts the common prefix before every number, so "0003" becomes "Ingredient_0003". The order of
// the arguments is kept, which matters because the key is built in that order.
std::vector<std::string> ids(std::initializer_list<const char*> numbers) {
  std::vector<std::string> out;
  for (const char* n : numbers) out.push_back(std::string("Ingredient_") + n);
  return out;
}

class DrinkPictures : public shoptest::ShopWorld {};

// The set drops repeats: 71 keys over 48 pictures means 23 keys reuse a picture that another key
// already has, such as the two orders of milk and black tea.
TEST_F(DrinkPictures, TheTableHoldsSeventyOneKeysAndFortyEightPictures) {
  const fw::Record& table = shopGlobal.RecipeSprite.rec();
  EXPECT_EQ(table.size(), 71u);
  std::set<std::string> pictures;
  for (const auto& [key, picture] : table) {
    // A search limited to position 0 gives 0 for a match at the start and npos for anything else,
    // so a cup found later in the key still fails.
    EXPECT_EQ(key.rfind("0000", 0), 0u) << key << " must start with the cup";
    pictures.insert(picture.str());
  }
  EXPECT_EQ(pictures.size(), 48u);
}

// The names are compared as exact strings, so a capital that differs fails the case. The last case
// has an id without an underscore: its key is "0000+ice", which has no picture in the table and
// ends as the failure drink.
TEST_F(DrinkPictures, SequencesGiveTheirPictureWithItsExactCapitals) {
  struct Case {
    std::vector<std::string> drink;
    const char* picture;
  };
  const Case cases[] = {
      {ids({"0000"}), "spr_menu_plasticCup"},
      {ids({"0000", "0001", "0002"}), "spr_menu_milktea"},
      {ids({"0000", "0002", "0001"}), "spr_menu_milktea"},
      {ids({"0000", "0006", "0001"}), "spr_menu_plasticCup_BrownsugarBoba_milk"},
      {ids({"0000", "0006"}), "spr_menu_plasticCup_brownsugarBoba"},
      {ids({"0000", "0005", "0003", "0002", "0001"}), "spr_menu_milktea_Boba_CoconutJelly"},
      {ids({"0000", "0008", "0004", "0002", "0001"}), "spr_menu_milktea_Redbean_Bobo"},
      {ids({"0000", "0004", "0001", "0007"}), "spr_menu_milktea_Matcha_Redbean"},
      {ids({"0000", "0004", "0007", "0001"}), "spr_menu_milktea_Matcha_Redbean"},
      {ids({"0000", "0006", "0007"}), "spr_menu_plasticCup_BrownsugarBoba_matcha"},
      {ids({"0000", "0012", "0002"}), "spr_menu_plasticCup_poppingBoba_blacktea"},
      // Failures: a topping after a liquid, matcha with black tea or alone, a third
      // topping, a pair the table does not know, a liquid twice.
      {ids({"0000", "0001", "0003"}), kFailureDrink},
      {ids({"0000", "0004", "0007", "0002"}), kFailureDrink},
      {ids({"0000", "0007"}), kFailureDrink},
      {ids({"0000", "0003", "0005", "0004"}), kFailureDrink},
      {ids({"0000", "0003", "0004"}), kFailureDrink},
      {ids({"0000", "0001", "0001"}), kFailureDrink},
      {{"Ingredient_0000", "ice"}, kFailureDrink},
  };
  for (const Case& c : cases) EXPECT_EQ(drinkPicture(c.drink), c.picture) << recipeKey(c.drink);
}

// Only the first underscore cuts: "a_b_c" leaves "b_c", and "cream", having none, goes in whole.
// The parts are joined with plus signs, and an empty drink gives an empty key rather than an
// error.
TEST_F(DrinkPictures, TheKeyTakesWhatFollowsTheFirstUnderscore) {
  EXPECT_EQ(recipeKey(ids({"0000", "0003", "0001"})), "0000+0003+0001");
  EXPECT_EQ(recipeKey({"Ingredient_0000", "cream", "a_b_c"}), "0000+cream+b_c");
  EXPECT_EQ(recipeKey({}), "");
}

TEST_F(DrinkPictures, FinishedMeansAMenuRecipeUsesThePicture) {
  EXPECT_TRUE(isFinishedPicture("spr_menu_milktea"));
  EXPECT_TRUE(isFinishedPicture("spr_menu_milktea_Matcha_BrownsugarBoba"));
  EXPECT_FALSE(isFinishedPicture("spr_menu_plasticCup_milk"));
  EXPECT_FALSE(isFinishedPicture(kFailureDrink));
}

// The flag is set as a side effect of get_ingredientSpr, so the getter has to run after each
// change to the carried ingredients and before finishProduct is read. Cup and milk alone have a
// picture but match no menu recipe; the black tea makes it one.
TEST_F(DrinkPictures, TheControllerSetsTheFinishedFlagWithThePicture) {
  enterShop();
  businessDay.carryIngredients = ids({"0000", "0001"});
  EXPECT_EQ(controller->get_ingredientSpr(), "spr_menu_plasticCup_milk");
  EXPECT_FALSE(businessDay.finishProduct);
  businessDay.carryIngredients.push_back("Ingredient_0002");
  EXPECT_EQ(controller->get_ingredientSpr(), "spr_menu_milktea");
  EXPECT_TRUE(businessDay.finishProduct);
}

}  // namespace
