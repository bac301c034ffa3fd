/*
 * Turns the ingredients put into a cup, in the order they went in, into a picture name, and tells
 * whether the menu uses that picture. RecipeSprite_load and FinishRecipes_get fill two tables in
 * shopGlobal that the lookups share, so both belong before the first drink is judged. While those
 * tables are unfilled, a drink comes out as the failure picture and no picture counts as finished.
 * Control runs from ids to key to picture, and the menu test then compares picture names, not
 * ingredients.
 */
#include "game/shop/business/recipe_pictures.hpp"

#include <array>

#include "game/core/globals.hpp"
#include "game/core/persistence/local_data.hpp"
#include "game/shop/shop_globals.hpp"

namespace fw::game {

// The parts are joined in the order given, so the same ingredients in another order make another
// key. An empty list gives an empty key, which RecipeSprite_load never enters.
std::string recipeKey(const std::vector<std::string>& ids) {
  std::string key;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const std::string& id = ids[i];
    const std::size_t us = id.find('_');
    if (i > 0) key += "+";
    // Cuts at the first underscore, so later ones stay in the part: "Ingredient_0003_b" gives
    // "0003_b".
    key += us == std::string::npos ? id : id.substr(us + 1);
  }
  return key;
}

std::string drinkPicture(const std::vector<std::string>& ids) {
  // Without a record there is nothing to search, and an entry that is not a string counts as
  // missing; both end in the failure picture.
  const Value* found = shopGlobal.RecipeSprite.isRecord() ? shopGlobal.RecipeSprite.rec().find(recipeKey(ids)) : nullptr;
  return found && found->isString() ? found->str() : std::string(kFailureDrink);
}

bool isFinishedPicture(const std::string& picture) {
  // The comparison is exact, including case, so the menu's Sprite column must spell the names as
  // the tables below do.
  for (const Value& v : shopGlobal.FinishRecipes)
    if (v.isString() && v.str() == picture) return true;
  return false;
}

void FinishRecipes_get() {
  const DataTable& t = coreGlobal.Localdata_BeveragesShop_Menu;
  if (!t) return;
  // Starts at row 1, so row 0 is not taken as a recipe. Rows are appended: a second call repeats
  // the pictures, which leaves the answers of isFinishedPicture unchanged.
  for (int row = 1; row < t->height(); ++row) shopGlobal.FinishRecipes.push_back(LocalData_get_string(t, row, "Sprite"));
}

namespace {

// One row of the table: the topping part's orders and the pictures with no liquid, milk,
// black tea, and milk with black tea in either order.
struct ToppingRow {
  std::array<const char*, 2> parts;  // the second order of a pair, or nullptr
  std::array<const char*, 4> pictures;
};

// Nine rows have one part and two have both orders of a pair: 13 parts with five keys each make
// 65, and the six matcha keys bring the table to 71. A topping stands before the liquids, so
// "0000+0001+0003", milk first, has no entry and is a failed drink.
constexpr std::array<ToppingRow, 11> kRows{{
    {{"", nullptr},
     {"spr_menu_plasticCup", "spr_menu_plasticCup_milk", "spr_menu_plasticCup_blacktea", "spr_menu_milktea"}},
    {{"+0003", nullptr},
     {"spr_menu_plasticCup_boba", "spr_menu_plasticCup_boba_milk", "spr_menu_plasticCup_boba_blacktea",
      "spr_menu_milktea_Boba"}},
    {{"+0004", nullptr},
     {"spr_menu_plasticCup_redbean", "spr_menu_plasticCup_redbean_milk", "spr_menu_plasticCup_redbean_blacktea",
      "spr_menu_milktea_Redbean"}},
    {{"+0005", nullptr},
     {"spr_menu_plasticCup_coconutJelly", "spr_menu_plasticCup_coconutJelly_milk",
      "spr_menu_plasticCup_coconutJelly_blacktea", "spr_menu_milktea_CoconutJelly"}},
    {{"+0006", nullptr},
     {"spr_menu_plasticCup_brownsugarBoba", "spr_menu_plasticCup_BrownsugarBoba_milk",
      "spr_menu_plasticCup_BrownsugarBoba_blacktea", "spr_menu_milktea_BrownsugarBoba"}},
    {{"+0008", nullptr},
     {"spr_menu_plasticCup_bobo", "spr_menu_plasticCup_bobo_milk", "spr_menu_plasticCup_bobo_blacktea",
      "spr_menu_milktea_Bobo"}},
    {{"+0010", nullptr},
     {"spr_menu_plasticCup_sago", "spr_menu_plasticCup_sago_milk", "spr_menu_plasticCup_sago_blacktea",
      "spr_menu_milktea_Sago"}},
    {{"+0011", nullptr},
     {"spr_menu_plasticCup_herbalJelly", "spr_menu_plasticCup_herbalJelly_milk",
      "spr_menu_plasticCup_herbalJelly_blacktea", "spr_menu_milktea_HerbalJelly"}},
    {{"+0012", nullptr},
     {"spr_menu_plasticCup_poppingBoba", "spr_menu_plasticCup_poppingBoba_milk",
      "spr_menu_plasticCup_poppingBoba_blacktea", "spr_menu_milktea_PoppingBoba"}},
    {{"+0003+0005", "+0005+0003"},
     {"spr_menu_plasticCup_boba_coconutJelly", "spr_menu_plasticCup_boba_coconutJelly_milk",
      "spr_menu_plasticCup_boba_coconutJelly_blacktea", "spr_menu_milktea_Boba_CoconutJelly"}},
    {{"+0004+0008", "+0008+0004"},
     {"spr_menu_plasticCup_redbean_bobo", "spr_menu_plasticCup_redbean_bobo_milk",
      "spr_menu_plasticCup_redbean_bobo_blacktea", "spr_menu_milktea_Redbean_Bobo"}},
}};

// Matcha goes only with red bean or brown-sugar boba, alone or with milk on either side.
constexpr std::array<std::array<const char*, 2>, 6> kMatcha{{
    {"0000+0004+0007", "spr_menu_plasticCup_redbean_matcha"},
    {"0000+0004+0001+0007", "spr_menu_milktea_Matcha_Redbean"},
    {"0000+0004+0007+0001", "spr_menu_milktea_Matcha_Redbean"},
    {"0000+0006+0007", "spr_menu_plasticCup_BrownsugarBoba_matcha"},
    {"0000+0006+0001+0007", "spr_menu_milktea_Matcha_BrownsugarBoba"},
    {"0000+0006+0007+0001", "spr_menu_milktea_Matcha_BrownsugarBoba"},
}};

}  // namespace

void RecipeSprite_load() {
  // An existing record is kept and added to, so keys from elsewhere survive this call.
  if (!shopGlobal.RecipeSprite.isRecord()) shopGlobal.RecipeSprite = Value::record();
  Record& table = shopGlobal.RecipeSprite.rec();
  for (const ToppingRow& row : kRows) {
    for (const char* part : row.parts) {
      if (!part) continue;
      const std::string base = std::string("0000") + part;
      table.set(base, row.pictures[0]);
      table.set(base + "+0001", row.pictures[1]);
      table.set(base + "+0002", row.pictures[2]);
      table.set(base + "+0001+0002", row.pictures[3]);
      // Both orders of the liquids share one picture: "0000+0003+0001+0002" and
      // "0000+0003+0002+0001" give spr_menu_milktea_Boba.
      table.set(base + "+0002+0001", row.pictures[3]);
    }
  }
  // Each matcha key contains 0007, which no topping row uses, so the two loops cannot overwrite
  // each other.
  for (const auto& [key, picture] : kMatcha) table.set(key, picture);
}

}  // namespace fw::game
