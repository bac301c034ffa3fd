#include "game/shop/business/recipe_pictures.hpp"

#include "game/core/globals.hpp"
#include "game/core/persistence/local_data.hpp"
#include "game/shop/shop_globals.hpp"

namespace fw::game {

std::string recipeKey(const std::vector<std::string>& ids) {
  std::string key;
  for (const std::string& id : ids) {
    if (id.empty()) continue;
    std::size_t us = id.find_last_of('_');
    if (!key.empty()) key += "+";
    key += us == std::string::npos ? id : id.substr(us + 1);
  }
  return key;
}

void FinishRecipes_get() {
  const DataTable& t = coreGlobal.Localdata_BeveragesShop_Menu;
  if (!t) return;
  // Sprite names are resolved by name where they are drawn.
  for (int row = 1; row < t->height(); ++row) shopGlobal.FinishRecipes.push_back(LocalData_get_string(t, row, "Sprite"));
}

void RecipeSprite_load() {
  const DataTable& t = coreGlobal.Localdata_BeveragesShop_Menu;
  if (!t) return;
  for (int row = 1; row < t->height(); ++row) {
    Value cell = LocalData_get_string(t, row, "Ingredients");
    Value sprite = LocalData_get_string(t, row, "Sprite");
    if (!cell.isString() || !sprite.isString()) continue;
    std::vector<std::string> ids;
    Value parts = string_to_array(cell.str(), ",");
    if (parts.isArray())
      for (const Value& p : parts.arr()) ids.push_back(p.str());
    std::string key = recipeKey(ids);
    if (!key.empty() && !shopGlobal.RecipeSprite.rec().has(key)) shopGlobal.RecipeSprite.rec().set(key, sprite);
  }
}

}  // namespace fw::game
