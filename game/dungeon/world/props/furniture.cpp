/*
 * Builds solid furniture from one table, in which kind() selects the row giving a piece its
 * sprite, optional mask, shadow outline and sorting rule. create sets the sprite and mask first,
 * then turns the outline into occluder edges on the shadow-casting light host, and cleanUp removes
 * that occluder. The conference table also places a projector on itself.
 */
#include "game/dungeon/world/props/furniture.hpp"

#include "engine/collision/instance_shape.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/lighting/obj_bulb.hpp"

namespace fw::game {

// kind() is an index into this list, so inserting or reordering rows gives pieces the wrong shape
// unless their kinds change too. The list is built on the first call and shared afterwards.
const std::vector<FurnitureShape>& furnitureShapes() {
  using P = FurniturePoint;
  // Outline points count from the anchor (x + ox, y + oy), not from the origin: obj_desk_corner_1
  // at (100, 200) has its anchor at (84, 210), so its first point (1, -1) falls on (85, 209). Rows
  // with an empty outline give insets instead, in the order left, top, right, bottom.
  static const std::vector<FurnitureShape> shapes = {
      {"obj_desk_corner_1", "spr_desk_corner_1_mask", -16, 10, {P{1, -1}, {1, -25}, {31, -25}, {31, -10}, {15, -10}, {15, -1}}, {}, true},
      {"obj_desk_corner_2", "spr_desk_corner_2_mask", -16, 10, {P{1, -10}, {1, -25}, {31, -25}, {31, -1}, {17, -1}, {17, -10}}, {}, true},
      {"obj_desk_corner_3", "spr_desk_corner_3_mask", -16, 10, {P{0, -1}, {0, -26}, {16, -26}, {16, -10}, {32, -10}, {32, -1}}, {}, true},
      {"obj_desk_corner_4", "spr_desk_corner_4_mask", -16, 10, {P{0, -1}, {0, -10}, {16, -10}, {16, -26}, {32, -26}, {32, -1}}, {}, true},
      {"obj_desk_corner_5", "spr_desk_corner_5_mask", -16, 32, {P{1, -1}, {1, -47}, {47, -47}, {47, -24}, {16, -24}, {16, -1}}, {}, true},
      {"obj_desk_corner_6", "spr_desk_corner_6_mask", -32, 9, {P{1, -1}, {1, -24}, {47, -24}, {47, 31}, {38, 31}, {38, -1}}, {}, true},
      {"obj_desk_corner_7", "spr_desk_corner_7_mask", -16, 16, {P{1, -1}, {1, -31}, {16, -31}, {16, -15}, {47, -15}, {47, -1}}, {}, true},
      {"obj_desk_corner_8", "spr_desk_corner_8_mask", -32, 16, {P{1, -1}, {1, -15}, {32, -15}, {32, -31}, {47, -31}, {47, -1}}, {}, true},
      {"obj_desk_long_1", "spr_desk_long_1_mask", 0, 27,
       {P{2, -2}, {2, -41}, {174, -41}, {174, -2}, {130, -2}, {130, -27}, {46, -27}, {46, -2}}, {}, true},
      {"obj_desk_long_2", "spr_desk_long_2_mask", 0, 11,
       {P{2, -2}, {2, -41}, {46, -41}, {46, -11}, {130, -11}, {130, -41}, {174, -41}, {174, -2}}, {}, true},
      {"obj_desk_long_5", "spr_desk_long_5_mask", 0, 0,
       {P{1, -1}, {1, -47}, {15, -47}, {15, -16}, {81, -16}, {81, -47}, {95, -47}, {95, -1}}, {}, true},
      {"obj_desk_long_6", "spr_desk_long_6_mask", 0, 0,
       {P{1, -1}, {1, -63}, {15, -63}, {15, -15}, {79, -15}, {79, 63}, {65, 63}, {65, -1}}, {}, true},
      {"obj_desk_long_7", "spr_desk_long_7_mask", 0, 0,
       {P{-1, -1}, {-65, -1}, {-65, 63}, {-79, 63}, {-79, -15}, {-15, -15}, {-15, -68}, {-1, -68}}, {}, true},
      {"obj_desk_dungeon_1", nullptr, 0, 0, {P{1, 0}, {1, -31}, {47, -31}, {47, 0}}, {}, false},
      {"obj_desk_small_2", nullptr, 0, -6, {P{1, -1}, {1, -9}, {31, -9}, {31, -1}}, {}, false},
      {"obj_desk_small_3", nullptr, -8, -6, {P{1, -1}, {1, -32}, {15, -32}, {15, -1}}, {}, false},
      {"obj_conferenceTable", nullptr, 0, -5, {P{2, -2}, {2, -43}, {93, -43}, {93, -2}}, {}, false},
      {"obj_desk_long_4", nullptr, 0, -6, {}, {1, 1, 1, 7}, false},
      {"obj_desk_dungeon_3", nullptr, 0, -5, {}, {2, 2, 2, 7}, false},
      {"obj_waterDispenser_1", nullptr, 0, 0, {}, {2, 0, 2, 1}, false},
      {"obj_flowerpot_1", nullptr, 0, 0, {}, {5, 6, 5, 4}, false},
  };
  return shapes;
}

FurnitureOccluder furniture_occluder(const FurnitureShape& s, double x, double y, double L, double T, double R,
                                     double B) {
  FurnitureOccluder o{x + s.ox, y + s.oy, s.outline};
  // Without an outline the shadow is the bounding box, shrunk by the insets. For obj_flowerpot_1
  // at (100, 80) with a box from (100, 50) to (115, 79), insets 5, 6, 5, 4 leave (105, 56) to
  // (110, 75), stored as (5, -24) to (10, -5). Subtracting the anchor cancels ox and oy, so here
  // they move only the anchor, not the corners.
  if (s.outline.empty()) {
    const double l = L + s.inset[0], t = T + s.inset[1], r = R - s.inset[2], b = B - s.inset[3];
    o.points = {{l - o.x, t - o.y}, {r - o.x, t - o.y}, {r - o.x, b - o.y}, {l - o.x, b - o.y}};
  }
  return o;
}

void FurniturePiece::create() {
  par_solidWall::create();
  const FurnitureShape& s = furnitureShapes()[static_cast<std::size_t>(kind())];
  // Skips the four characters of "obj_", so "obj_desk_long_4" finds "spr_desk_long_4"; every name
  // in the table must keep that prefix.
  sprite_index = assets().findQuiet(AssetKind::Sprite, std::string("spr_") + (s.object + 4));
  // A null mask leaves mask_index as it was.
  if (s.mask) mask_index = assets().findQuiet(AssetKind::Sprite, s.mask);
  lights::LightRenderer* lr = bulbRenderer(runtime());
  // With no light host the piece is still a wall with its picture; it just casts no shadow.
  if (!lr) return;
  // The bounds must be read after the sprite and mask are set, because the inset shapes are
  // measured from them.
  const FurnitureOccluder o =
      furniture_occluder(s, x, y, bbox_left(*this), bbox_top(*this), bbox_right(*this), bbox_bottom(*this));
  occluder = lr->addOccluder(o.x, o.y);
  for (std::size_t i = 0; i < o.points.size(); ++i) {
    const FurniturePoint& a = o.points[i];
    // The modulo closes the outline: with six points, edge 5 runs from point 5 back to point 0.
    const FurniturePoint& b = o.points[(i + 1) % o.points.size()];
    lr->addOccluderEdge(occluder, a.x, a.y, b.x, b.y);
  }
}

void FurniturePiece::cleanUp() {
  if (lights::LightRenderer* lr = bulbRenderer(runtime())) lr->removeOccluder(occluder);
  // Emptied so a repeated clean-up does not name an occluder already removed.
  occluder = {};
}

void FurniturePiece::endStep() {
  // Rows with depthY, in this table exactly those with a mask of their own, sort by the origin's
  // y; the others keep the base wall's rule.
  if (furnitureShapes()[static_cast<std::size_t>(kind())].depthY) depth = -y;
  else par_solidWall::endStep();
}

void obj_conferenceTable::create() {
  FurniturePiece::create();
  // For a table at (100, 200) the projector stands at (147, 178), about midway across the
  // outline's 2 to 93.
  runtime().instance_create_layer(x + 47, y - 22, "Instances", obj_projector::objectIndex());
}

void obj_projector::create() { sprite_index = keptSprite<"spr_projector">(); }

// This order differs from the shape table's (obj_desk_long_4 comes earlier here), so a row cannot
// be worked out from the registration order.
void registerFurnitureObjects() {
  ObjectRegistry& o = objects();
  o.add<obj_desk_corner_1>();
  o.add<obj_desk_corner_2>();
  o.add<obj_desk_corner_3>();
  o.add<obj_desk_corner_4>();
  o.add<obj_desk_corner_5>();
  o.add<obj_desk_corner_6>();
  o.add<obj_desk_corner_7>();
  o.add<obj_desk_corner_8>();
  o.add<obj_desk_long_1>();
  o.add<obj_desk_long_2>();
  o.add<obj_desk_long_4>();
  o.add<obj_desk_long_5>();
  o.add<obj_desk_long_6>();
  o.add<obj_desk_long_7>();
  o.add<obj_desk_dungeon_1>();
  o.add<obj_desk_dungeon_3>();
  o.add<obj_desk_small_2>();
  o.add<obj_desk_small_3>();
  o.add<obj_conferenceTable>();
  o.add<obj_waterDispenser_1>();
  o.add<obj_flowerpot_1>();
  o.add<obj_projector>();
}

}  // namespace fw::game
