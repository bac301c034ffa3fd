#include "game/shop/business/obj_furniture_beveragesShop.hpp"

#include <cmath>

#include "engine/collision/instance_shape.hpp"
#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/globals.hpp"
#include "game/core/persistence/local_data.hpp"
#include "game/shop/business/obj_beveragesShop_controller.hpp"
#include "game/shop/business/shop_tables.hpp"
#include "game/shop/business/stations.hpp"
#include "game/shop/shop_globals.hpp"

namespace fw::game {

namespace {

constexpr const char* kChairShape = "spr_layout_chair_collision_1_1";

Value cell(std::string_view row, std::string_view column) {
  return LocalData_get_string(coreGlobal.Localdata_Furniture, Value(row), Value(column));
}

bool boxesMeet(const collision::Box& a, double l, double t, double r, double b) {
  return a.left <= r && a.right >= l && a.top <= b && a.bottom >= t;
}

}  // namespace

void obj_furniture_beveragesShop::init_function() {
  const Value type = cell(furnitureID, "Type");
  if (!type.isString()) {
    log::debugf("Customization_furniture.csv: no row {}; the piece shows nothing", furnitureID);
    return;
  }
  furnitureType = type.str();
  const int quarter = static_cast<int>(std::floor(direction / 90));
  image_index = quarter;
  const Value spr = cell(furnitureID, "Sprite");
  sprite_index = spr.isString() ? spriteOf(spr.str()) : -4;
  const bool turned = quarter % 2 != 0;
  if (isChair()) {
    mask_index = spriteOf(kChairShape);
    const Value w = LocalData_get_real(coreGlobal.Localdata_Furniture, Value(furnitureID), Value("Furniture_Width"));
    const Value h = LocalData_get_real(coreGlobal.Localdata_Furniture, Value(furnitureID), Value("Furniture_Height"));
    width = w.isNumber() ? w.real() : 1;
    height = h.isNumber() ? h.real() : 1;
    if (turned) std::swap(width, height);
    if (shopRoomKind() != ShopRoom::Business) return;
    obj_beveragesShop_controller* ctl = shopController();
    if (!ctl) return;
    // Every cell of the box that meets the shape of a chair built so far (this one included).
    const double left = x - 8 * width, top = y - 8 * height;
    for (int i = 0; i < static_cast<int>(width); ++i)
      for (int j = 0; j < static_cast<int>(height); ++j) {
        const double l = left + 16 * i, t = top + 16 * j;
        bool meets = false;
        runtime().each<obj_furniture_beveragesShop>([&](obj_furniture_beveragesShop& other) {
          if (meets || !other.isChair()) return;
          // A chair without a shape (its picture missing) stands on its centre's cell.
          const auto b = collision::instanceBox(other);
          meets = boxesMeet(b ? *b : collision::Box{other.x, other.y, other.x, other.y}, l, t, l + 15, t + 15);
        });
        const int cx = static_cast<int>(grid_x) + i, cy = static_cast<int>(grid_y) + j;
        if (meets && ctl->chair_map.inBounds(cx, cy)) ctl->chair_map.set(cx, cy, id());
      }
  } else {
    const Value shape = cell(furnitureID, "CollisionSprite");
    mask_index = shape.isString() ? spriteOf(shape.str()) : -4;
    const int s = sprite_index;
    if (s >= 0) {
      width = sprite_get_bbox_right(s) - sprite_get_bbox_left(s);
      height = sprite_get_bbox_bottom(s) - sprite_get_bbox_top(s);
      if (turned) std::swap(width, height);
    }
  }
}

int buildShopFurniture() {
  const Value& layout = shopGlobal.FurnitureData_beveragesShop;
  if (!layout.isRecord()) return 0;
  int made = 0;
  for (const auto& [key, entry] : layout.rec()) {
    const Value id = entry.get("id"), x = entry.get("x"), y = entry.get("y");
    if (!id.isString() || !x.isNumber() || !y.isNumber()) {
      log::debugf("shop layout: entry {} has no id or place; left out", key);
      continue;
    }
    auto* piece = rt().create<obj_furniture_beveragesShop>(16 + x.real(), 112 + y.real(), "Instances");
    if (!piece) continue;
    piece->furnitureID = id.str();
    const Value dir = entry.get("dir"), gx = entry.get("grid_x"), gy = entry.get("grid_y");
    piece->direction = dir.isNumber() ? dir.real() : 0;
    piece->grid_x = gx.isNumber() ? gx.real() : -1;
    piece->grid_y = gy.isNumber() ? gy.real() : -1;
    piece->init_function();
    ++made;
  }
  return made;
}

}  // namespace fw::game
