#include "game/shop/business/obj_furniture_beveragesShop.hpp"

#include <cmath>

#include "engine/collision/instance_shape.hpp"
#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/shop/business/obj_beveragesShop_controller.hpp"
#include "game/shop/business/shop_tables.hpp"
#include "game/shop/business/stations.hpp"
#include "game/shop/layout/furniture_rows.hpp"
#include "game/shop/layout/furniture_shape.hpp"
#include "game/shop/layout/layout_record.hpp"
#include "game/shop/shop_globals.hpp"

namespace fw::game {

namespace {

constexpr const char* kChairShape = "spr_layout_chair_collision_1_1";

// Whether a piece's shape meets the square; a piece whose shape sprite is missing stands on
// the point of its centre, so a damaged sprite set still seats guests where the chairs are.
bool pieceMeetsSquare(const obj_furniture_beveragesShop& piece, double l, double t) {
  const collision::Shape shape = collision::instanceShape(piece);
  if (std::holds_alternative<collision::NoShape>(shape))
    return piece.x >= l && piece.x <= l + kShopCell - 1 && piece.y >= t && piece.y <= t + kShopCell - 1;
  return shapeMeetsSquare(shape, l, t);
}

}  // namespace

void obj_furniture_beveragesShop::init_function() {
  const std::optional<FurnitureRow> row = furnitureRow(furnitureID);
  if (!row) return;  // the debug line names the id; the piece shows nothing
  furnitureType = row->typeName;
  const int quarter = quarterTurns(direction);
  image_index = quarter;
  sprite_index = row->sprite.empty() ? -4 : spriteOf(row->sprite);
  const bool turned = quarter % 2 != 0;
  if (isChair()) {
    mask_index = spriteOf(kChairShape);
    const CellBox box = turnedBox(row->width, row->height, static_cast<int>(quarter * 90));
    width = box.w;
    height = box.h;
    if (shopRoomKind() != ShopRoom::Business) return;
    obj_beveragesShop_controller* ctl = shopController();
    if (!ctl) return;
    // Every cell of the box that meets, per pixel, the shape of a piece built so far (this
    // one included).
    const double left = x - 8 * width, top = y - 8 * height;
    for (int i = 0; i < box.w; ++i)
      for (int j = 0; j < box.h; ++j) {
        const double l = left + kShopCell * i, t = top + kShopCell * j;
        bool meets = false;
        runtime().each<obj_furniture_beveragesShop>([&](obj_furniture_beveragesShop& other) {
          if (!meets && !other.furnitureType.empty()) meets = pieceMeetsSquare(other, l, t);
        });
        const int cx = static_cast<int>(grid_x) + i, cy = static_cast<int>(grid_y) + j;
        if (meets && ctl->chair_map.inBounds(cx, cy)) ctl->chair_map.set(cx, cy, id());
      }
  } else {
    mask_index = row->collisionSprite.empty() ? -4 : spriteOf(row->collisionSprite);
    const int s = sprite_index;
    if (s >= 0) {
      width = sprite_get_bbox_right(s) - sprite_get_bbox_left(s);
      height = sprite_get_bbox_bottom(s) - sprite_get_bbox_top(s);
      if (turned) std::swap(width, height);
    }
  }
}

int buildShopFurniture() {
  int made = 0;
  for (const LayoutEntry& e : readLayoutRecord(shopGlobal.FurnitureData_beveragesShop, furnitureSizes(), "shop room")) {
    auto* piece = rt().create<obj_furniture_beveragesShop>(kShopFloorX + e.x, kShopFloorY + e.y, "Instances");
    if (!piece) continue;
    piece->furnitureID = e.id;
    piece->direction = e.dir;
    piece->grid_x = e.grid_x;
    piece->grid_y = e.grid_y;
    piece->init_function();
    ++made;
  }
  return made;
}

}  // namespace fw::game
