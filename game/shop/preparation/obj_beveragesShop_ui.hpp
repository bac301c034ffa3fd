#pragma once
// obj_beveragesShop_ui: the preparation room's shop interface root, placed after the four
// shop buttons. When the shop's interface is still locked (shopGlobal.UI_beveragesShop 0) its
// create event removes the four buttons and itself: the room then has no shop buttons for
// this visit. Otherwise it draws the room's key hints at the bottom right while no recipe
// plan panel is open:
//
//   keyboard, mouse, none   "beveragesShopUI_menu" C, "beveragesShopUI_kaidian" Z (the interior
//                           answers only to a click there)
//   touch                   the same two and "beveragesShopUI_interior", Xbox glyphs
//   pads                    the same three in the pad family's glyphs: PlayStation for "ps4",
//                           "ps5", "psx" and any family the game has no art for; Xbox for
//                           "xbox one", "xbox 360"; Switch for "switch"
//
// guideUI_selectRecipes: the plan panel's opening guide line was shown during this visit
// (the panel reads and sets it).
#include <array>
#include <string>
#include <vector>

#include "engine/runtime/instance.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

class obj_beveragesShop_ui : public Instance {
  FW_OBJECT(obj_beveragesShop_ui, Instance)
 public:
  obj_beveragesShop_ui() { depth = -10000; }
  void create() override;
  void draw() override {}
  void drawGui() override;

  FW_FIELD(bool, guideUI_selectRecipes, false);

  struct Hint {
    std::string key, glyph;
  };
  // The hints, right to left, for the input source in use.
  static std::vector<Hint> hints();

 private:
  // Each hint's glyph, by its place in the row, kept with the name it was found for.
  std::array<KeptSpriteName, 3> glyphs_;
};

}  // namespace fw::game
