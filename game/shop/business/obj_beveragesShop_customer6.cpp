/*
 * Reuses the live guest and changes only its start and its animation: create() sends it straight
 * to the order line, and animate() holds its picture still while it orders or stands in a line.
 */
#include "game/shop/business/obj_beveragesShop_customer6.hpp"

#include "engine/runtime/named.hpp"
#include "game/shop/business/shop_tables.hpp"
#include "game/town/player/update_sprite.hpp"

namespace fw::game {

void obj_beveragesShop_customer6::create() {
  obj_beveragesShop_customer::create();
  // One sheet for both: switching between standing and walking changes nothing.
  sprite_idle = sprite_run = spriteOf("spr_beveragesShop_customer6");
  sprite_index = sprite_run;
  image_speed = 0;
  setState(State::queue_order);
}

void obj_beveragesShop_customer6::animate() {
  const bool lines = is(State::queue_order) || is(State::queue_wait) || is(State::setSeat);
  const bool standing = is(State::order) || (lines && arrived());
  if (standing) {
    localImage = 0;
    update_sprite(*this, direction, localImage);
    // Zeroed again after the call, so the animation starts from the first frame when the guest
    // walks on.
    localImage = 0;
    return;
  }
  update_sprite(*this, direction, localImage);
}

}  // namespace fw::game
