/*
 * Draws a bookmark tab and turns the book when it is picked. The book holds the tab list and
 * selected_tag; select_page updates both the flags and that index before asking page_turnTo for
 * the page of the same number.
 */
#include "game/ui/menus/obj_mainMenu_button_tag.hpp"

#include <string>

#include "engine/gfx/draw.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/named.hpp"
#include "game/ui/menus/obj_mainMenu.hpp"

namespace fw::game {

obj_mainMenu_button_tag::obj_mainMenu_button_tag() {
  width = 100;
  height = 52;
  // A left click on a tab that is already selected does nothing.
  click_function = [this] {
    if (!selected) select_page();
  };
}

void obj_mainMenu_button_tag::init_function() {
  sprite = assets().findQuiet(AssetKind::Sprite, "spr_mainMenu_tagIcon_" + std::to_string(index));
}

void obj_mainMenu_button_tag::draw_function(double px, double py) const {
  const int frame = selected ? 1 : 0;
  const int tag = keptSprite<"spr_mainMenu_tag">();
  if (tag >= 0) draw_sprite_ext(tag, frame, px, py + offset, kArtScale, kArtScale, 0, c_white, 1);
  if (sprite >= 0 && assets().sprite(sprite))
    draw_sprite_ext(sprite, frame, px, py + offset, kArtScale, kArtScale, 0, c_white, 1);
}

// Slides linearly from moveHeight at p = 0 to 0 at p = 1; a moveHeight of 76 gives 57 at p = 0.25.
void obj_mainMenu_button_tag::move_function(double p) { offset = moveHeight + (0 - moveHeight) * p; }

void obj_mainMenu_button_tag::select_page() {
  auto* b = runtime().get<obj_mainMenu>(book);
  // A held stack pins the book to its page, since it can only be put down on the backpack's
  // blocks.
  if (!b || b->holdingStack()) return;
  for (InstanceId t : b->tagButtonList)
    if (auto* tab = runtime().get<obj_mainMenu_button_tag>(t)) tab->selected = false;
  selected = true;
  b->selected_tag = index;
  page_turnTo(index);
}

}  // namespace fw::game
