/*
 * Draws the business room's bubbles and open menus in one pass. It keeps no list of its own: each
 * draw looks up the controller, the waiter, the guests and the stations that exist at that moment,
 * and leaves out what is absent. The bubble helpers put the empty bubble down first and the
 * picture over it.
 */
#include "game/shop/business/obj_bobaUI.hpp"

#include <cmath>
#include <vector>

#include "engine/gfx/draw.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/fx/drink_bubble.hpp"
#include "game/shop/business/obj_beveragesShop_0_pendingTable.hpp"
#include "game/shop/business/obj_beveragesShop_controller.hpp"
#include "game/shop/business/obj_beveragesShop_customer.hpp"
#include "game/shop/business/obj_beveragesShop_employee.hpp"
#include "game/shop/business/obj_ingredientsBox.hpp"
#include "game/shop/business/older_customers.hpp"
#include "game/shop/business/shop_tables.hpp"

namespace fw::game {

void drawBubble(double x, double y, bool mirrored) { drawBubbleSprite(keptSprite<"spr_bubble">(), 0, x, y, mirrored); }

void drawBubblePicture(double x, double y, int picture, bool mirrored) {
  drawBubblePictureAt(picture, x, y, mirrored, true);
}

void drawDrinkBubble(double x, double y, int picture, bool mirrored) {
  drawBubble(x, y, mirrored);
  drawBubblePicture(x, y, picture, mirrored);
}

// picture and onWall are read just once, so they must be set before this runs. A lower depth is
// drawn later: a plant at y 120 gets -120 and covers a figure at y 100.
void obj_beveragesShop_decor::create() {
  sprite_index = spriteOf(picture);
  depth = onWall ? 150 : -y;  // on the wall: just over the tile layers, behind every figure
}

void obj_bobaUI::draw() {
  Runtime& r = runtime();
  if (obj_beveragesShop_controller* c = shopController()) c->draw_bobaPlayer();
  if (obj_beveragesShop_employee* e = shopEmployee(); e && e->holding())
    drawDrinkBubble(e->x, e->y, employeeDrink_.get(e->recipeSpr), false);
  // Walked from the end, because later drawing covers earlier: of guests A, B and C, A is drawn
  // last.
  std::vector<InstanceId> guests = r.all(obj_beveragesShop_customer::objectIndex());
  for (auto it = guests.rbegin(); it != guests.rend(); ++it)
    if (obj_beveragesShop_customer* g = customerOf(*it)) g->drawBubbles();
  r.each<par_oldCustomer>([](par_oldCustomer& g) { g.drawBubbles(); });
  r.each<obj_ingredientsBox>([](obj_ingredientsBox& b) {
    if (b.menu) b.drawCarousel();
  });
  r.each<obj_beveragesShop_0_pendingTable>([](obj_beveragesShop_0_pendingTable& t) {
    if (t.menu) t.drawMenu();
  });
}

}  // namespace fw::game
