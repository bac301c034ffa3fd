/*
 * Draws the preparation room's row of key hints, or clears the shop buttons away when the
 * interface is locked. create makes that choice once per instance. After that drawGui asks hints
 * for the row on each draw, so a change of input source shows at once, and places it from the
 * right edge leftwards.
 */
#include "game/shop/preparation/obj_beveragesShop_ui.hpp"

#include "engine/input/verbs.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/globals.hpp"
#include "game/shop/plan/obj_selectRecipes.hpp"
#include "game/shop/preparation/beveragesShop_buttons.hpp"
#include "game/shop/shop_globals.hpp"
#include "game/ui/input/input_globals.hpp"
#include "game/ui/ui_globals.hpp"

namespace fw::game {

void obj_beveragesShop_ui::create() {
  image_speed = 0;
  depth = -10000;
  guideUI_selectRecipes = false;
  if (shopGlobal.UI_beveragesShop == 0) {
    Runtime& r = runtime();
    r.destroyObject(obj_button_beveragesShop_selectRecipes::objectIndex());
    r.destroyObject(obj_button_beveragesShop_startBusiness::objectIndex());
    r.destroyObject(obj_button_beveragesShop_interior::objectIndex());
    r.destroyObject(obj_button_beveragesShop_recipe::objectIndex());
    r.destroy(id());
  }
}

std::vector<obj_beveragesShop_ui::Hint> obj_beveragesShop_ui::hints() {
  const InputSource source = uiGlobal.input_source;
  if (source != InputSource::Touch && source != InputSource::Gamepad)
    return {{"beveragesShopUI_menu", "spr_vk_C"}, {"beveragesShopUI_kaidian", "spr_vk_Z"}};
  // Touch keeps this value, as the family is looked up for a gamepad only. A gamepad without a
  // current Verbs gives an empty family and ends on "ps".
  std::string pad = "xbox";
  if (source == InputSource::Gamepad) {
    const input::Verbs* v = input::Verbs::currentPtr();
    const std::string family = v ? std::string(v->gamepadFamily()) : std::string();
    if (family == "xbox one" || family == "xbox 360") pad = "xbox";
    else if (family == "switch") pad = "switch";
    else pad = "ps";
  }
  return {{"beveragesShopUI_menu", "spr_gp_face3_" + pad},
          {"beveragesShopUI_kaidian", "spr_gp_face4_" + pad},
          {"beveragesShopUI_interior", "spr_gp_shoulderr_" + pad}};
}

void obj_beveragesShop_ui::drawGui() {
  if (runtime().exists<obj_selectRecipes>()) return;
  double right = coreGlobal._gui_W - 20;
  const double bottom = coreGlobal._gui_H - 5;
  const std::vector<Hint> row = hints();
  for (std::size_t i = 0; i < row.size(); ++i) {
    const Hint& h = row[i];
    // glyphs_ has three places, as many as the longest row; a hint beyond them would be looked up
    // by name on every draw.
    const int glyph = i < glyphs_.size() ? glyphs_[i].get(h.glyph) : assets().findQuiet(AssetKind::Sprite, h.glyph);
    // The returned width moves the next hint left: with _gui_W at 1280 the first is placed at
    // 1260, and if it returns 100 the second goes to 1150.
    const double w = draw_notification_guide(h.key, glyph, 0.5, 0.5, right, bottom);
    right -= w + 10;
  }
}

}  // namespace fw::game
