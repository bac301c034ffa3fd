/*
 * Defines the one shared set of shop values and publishes them by name in a variable registry.
 * Most entries hand over the address of a member, so the registry works on the live value and the
 * object must stay in place as long as the registry is used. The favour table is a vector of
 * doubles and goes through a pair of converters instead.
 */
#include "game/shop/shop_globals.hpp"

namespace fw::game {

ShopGlobals shopGlobal;

void ShopGlobals::bind(VarRegistry& r) {
  r.bind("Reputation_beveragesShop", &Reputation_beveragesShop);
  r.bind("Reputation_level_beveragesShop", &Reputation_level_beveragesShop);
  r.bind("ComfortValue_max", &ComfortValue_max);
  r.bind("ComfortValue", &ComfortValue);
  r.bind("optionalRecipe", &optionalRecipe);
  r.bind("FurnitureData_beveragesShop", &FurnitureData_beveragesShop);
  r.bind("favorability_beveragesShop", &favorability_beveragesShop);
  r.bind("level_favorability_beveragesShop", &level_favorability_beveragesShop);
  r.bind("score_yesterday_beveragesShop", &score_yesterday_beveragesShop);
  r.bind("FinishRecipes", &FinishRecipes);
  r.bind("RecipeSprite", &RecipeSprite);
  r.bind("last_room_beveragesShop", &last_room_beveragesShop);
  r.bind("open_beveragesShop", &open_beveragesShop);
  r.bind("notic_addRecipe", &notic_addRecipe);
  r.bindCustom(
      "exp_favorability_beveragesShop",
      [this] {
        Array a;
        for (double d : exp_favorability_beveragesShop) a.emplace_back(d);
        return Value::arrayOf(std::move(a));
      },
      [this](const Value& v) {
        if (!v.isArray()) return false;
        // Collected aside and moved in only when every element is a number: a list of 100 and a
        // text is refused and the old table stays whole. An empty array is accepted and clears the
        // table.
        std::vector<double> out;
        for (const Value& e : v.arr()) {
          if (!e.isNumber()) return false;
          out.push_back(e.real());
        }
        exp_favorability_beveragesShop = std::move(out);
        return true;
      });
}

}  // namespace fw::game
