#include "game/shop/business/obj_bobaUI.hpp"

#include <cmath>
#include <vector>

#include "engine/gfx/draw.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/shop/business/obj_beveragesShop_0_pendingTable.hpp"
#include "game/shop/business/obj_beveragesShop_controller.hpp"
#include "game/shop/business/obj_beveragesShop_customer.hpp"
#include "game/shop/business/obj_beveragesShop_employee.hpp"
#include "game/shop/business/obj_ingredientsBox.hpp"
#include "game/shop/business/shop_tables.hpp"

namespace fw::game {

void drawBubble(double x, double y, bool mirrored) {
  constexpr double k = 5.0 / 7.0;
  const double side = mirrored ? -1 : 1;
  const int bubble = spriteOf("spr_bubble");
  if (bubble >= 0) draw_sprite_ext(bubble, 0, x + 6 * side, y - 8, k * side, k, 0, c_white, 1);
}

void drawBubblePicture(double x, double y, int picture, bool mirrored) {
  constexpr double k = 5.0 / 7.0;
  if (picture < 0) return;
  const double side = mirrored ? -1 : 1;
  // The picture's drawn size is 5/7 of its own, to whole pixels.
  const double w = sprite_get_width(picture), h = sprite_get_height(picture);
  const double sx = w > 0 ? std::round(w * k) / w : k, sy = h > 0 ? std::round(h * k) / h : k;
  draw_sprite_ext(picture, 0, x + 4 * side, y - 8, sx * side, sy, 0, c_white, 1);
}

void drawDrinkBubble(double x, double y, int picture, bool mirrored) {
  drawBubble(x, y, mirrored);
  drawBubblePicture(x, y, picture, mirrored);
}

void obj_beveragesShop_decor::create() {
  sprite_index = spriteOf(picture);
  depth = onWall ? 150 : -y;  // on the wall: just over the tile layers, behind every figure
}

void obj_bobaUI::draw() {
  Runtime& r = runtime();
  if (obj_beveragesShop_controller* c = shopController()) c->draw_bobaPlayer();
  if (obj_beveragesShop_employee* e = shopEmployee(); e && e->holding())
    drawDrinkBubble(e->x, e->y, spriteOf(e->recipeSpr), false);
  std::vector<InstanceId> guests = r.all(obj_beveragesShop_customer::objectIndex());
  for (auto it = guests.rbegin(); it != guests.rend(); ++it)
    if (obj_beveragesShop_customer* g = customerOf(*it)) g->drawBubbles();
  r.each<obj_ingredientsBox>([](obj_ingredientsBox& b) {
    if (b.menu) b.drawCarousel();
  });
  r.each<obj_beveragesShop_0_pendingTable>([](obj_beveragesShop_0_pendingTable& t) {
    if (t.menu) t.drawMenu();
  });
}

}  // namespace fw::game
