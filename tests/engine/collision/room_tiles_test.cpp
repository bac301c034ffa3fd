// Queries against the current room's tile layers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include "collision_world.hpp"
#include "engine/collision/room_tiles.hpp"

namespace {

using namespace ctest;
using namespace fw::collision;

// The layer under test has 4 x 3 cells of 16 pixels, covering x 0 to 64 and y 0 to 48. Tests reach
// it by a handle, for the fw:: queries, or by the room's own definition, for firstSolidCell and
// overlapsTiles.
class RoomTilesTest : public CollisionWorld {
 protected:
  fw::Tilemap tiles() const { return fw::Tilemap{collisionLayer}; }
  // A reference into the room, not a copy, so later tile writes show through it. The layer must
  // exist, as the lookup result is dereferenced directly.
  const fw::LayerDef& layerDef() const { return rt.layer(collisionLayer)->def; }
};

TEST_F(RoomTilesTest, QueriesMeetSolidCells) {
  const fw::Tilemap t = tiles();
  struct Case {
    const char* what;
    std::function<bool()> query;
    bool hit;
  };
  // A cell owns its left and top borders but not its right one: x = 16 is in column 1, x = 32
  // already in column 2. The solid corner (32, 16) is about 5.66 from the circles' centre, so
  // radius 5 misses and 6 hits. The last line is at about y = 34.7 when it reaches x = 16, inside
  // cell (1, 2).
  const Case cases[] = {
      {"point on a solid cell's left border", [&] { return fw::collision_point(16, 0, t); }, true},
      {"point just left of it", [&] { return fw::collision_point(15.99, 0, t); }, false},
      {"point in the last column", [&] { return fw::collision_point(63.9, 16, t); }, true},
      {"point right of the layer", [&] { return fw::collision_point(64, 16, t); }, false},
      {"point above the layer", [&] { return fw::collision_point(20, -1, t); }, false},
      {"rectangle over an empty cell", [&] { return fw::collision_rectangle(0, 20, 16, 24, t); }, false},
      {"rectangle reaching a solid cell", [&] { return fw::collision_rectangle(40, 20, 48, 24, t); }, true},
      {"rectangle from a solid cell's right border", [&] { return fw::collision_rectangle(32, 0, 40, 8, t); },
       false},
      {"circle short of a solid corner", [&] { return fw::collision_circle(36, 20, 5, t); }, false},
      {"circle over it", [&] { return fw::collision_circle(36, 20, 6, t); }, true},
      {"line through empty cells", [&] { return fw::collision_line(0, 24, 47, 24, t); }, false},
      {"line clipping a solid cell", [&] { return fw::collision_line(0, 40, 30, 30, t); }, true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.query(), c.hit) << c.what;
}

TEST_F(RoomTilesTest, PlaceTestsUseTheCallersShape) {
  // The crate stands at y = 100, below the layer, so a hit can only come from the position passed
  // to the query.
  auto* me = place<obj_crate>(0, 100, block);
  EXPECT_FALSE(fw::place_meeting(*me, 0, 0, tiles()));  // pixels 0..15: cell (0, 0) only
  EXPECT_TRUE(fw::place_meeting(*me, 1, 0, tiles()));   // pixel 16 is in cell (1, 0)
  EXPECT_TRUE(fw::place_empty(*me, 100, 0, tiles()));   // off the layer
  me->mask_index = thin;
  // This mask reaches 3 pixels right of its position: 12 + 3 = 15 stays in column 0, 13 + 3 = 16
  // enters column 1.
  EXPECT_FALSE(fw::place_meeting(*me, 12, 0, tiles()));
  EXPECT_TRUE(fw::place_meeting(*me, 13, 0, tiles()));
  me->mask_index = empty;
  EXPECT_FALSE(fw::place_meeting(*me, 20, 0, tiles()));
  // A precise caller meets the layer with its solid pixels only, those of its current frame.
  me->mask_index = -1;
  me->sprite_index = sides;
  me->image_xscale = me->image_yscale = 4;  // 16 x 16; frame 0 solid on pixels x .. x + 3
  EXPECT_FALSE(fw::place_meeting(*me, 3, 0, tiles()));  // box reaches cell (1, 0), pixels do not
  EXPECT_TRUE(fw::place_meeting(*me, 13, 0, tiles()));
  me->image_index = 1;  // solid on pixels x + 12 .. x + 15
  // The solid pixels are now 15 .. 18, so the position that missed with frame 0 hits.
  EXPECT_TRUE(fw::place_meeting(*me, 3, 0, tiles()));
}

TEST_F(RoomTilesTest, RoomLayerAnswersAsTheTileLayerWalk) {
  // The same cells as a plain grid; every shape must find the same first cell both ways.
  fw::Grid<int> grid(4, 3, 0);
  const fw::LayerDef& def = layerDef();
  // Cells are stored row by row: (3, 1) is at index 1 * 4 + 3 = 7.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) grid.set(c, r, def.cells[static_cast<std::size_t>(r * 4 + c)]);
  const TileLayer whole{&grid, 16, 16, 0, 0};
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> pos(-20, 84), size(0, 40);
  std::uniform_int_distribution<int> kind(0, 3);
  for (int i = 0; i < 2000; ++i) {
    // Rounding to quarter pixels makes many shapes start exactly on a cell border, where the two
    // walks are likeliest to differ: 15.9 becomes 16.
    const double x = std::round(pos(gen) * 4) / 4, y = std::round(pos(gen) * 4) / 4, w = size(gen), h = size(gen);
    Shape s;
    switch (kind(gen)) {
      case 0: s = Vec2{x, y}; break;
      case 1: s = Box{x, y, x + w, y + h}; break;
      case 2: s = Circle{{x, y}, w / 2}; break;
      default: s = Segment{{x, y}, {x + w - 20, y + h - 20}}; break;
    }
    EXPECT_EQ(firstSolidCell(s, def), firstSolidCell(s, whole)) << "shape " << i << " kind " << s.index();
  }
}

TEST_F(RoomTilesTest, CellsAreReadInPlace) {
  EXPECT_FALSE(fw::collision_point(1, 1, tiles()));
  rt.tilemap_set(collisionLayer, 0, 0, 5);
  EXPECT_TRUE(fw::collision_point(1, 1, tiles()));
  // Solid cell (1, 0) is under the box too, but the walk starts with column 0, so the new tile is
  // found first.
  EXPECT_EQ(*firstSolidCell(Box{0, 0, 63, 47}, layerDef()), (CellIndex{0, 0}));
  rt.tilemap_set(collisionLayer, 0, 0, 0);
  EXPECT_FALSE(fw::collision_point(1, 1, tiles()));
}

TEST_F(RoomTilesTest, LayersWithoutSolidCellsMeetNothing) {
  const Box everywhere{-1000, -1000, 1000, 1000};
  EXPECT_FALSE(fw::collision_rectangle(-1000, -1000, 1000, 1000, fw::Tilemap{instanceLayer}));
  EXPECT_FALSE(fw::collision_rectangle(-1000, -1000, 1000, 1000, fw::Tilemap{12345}));
  EXPECT_FALSE(fw::collision_rectangle(-1000, -1000, 1000, 1000, fw::Tilemap{}));
  // Far-off and undefined coordinates neither overflow nor hit.
  const double big = 1e300, nan = std::numeric_limits<double>::quiet_NaN();
  // Converting 1e300 to an int is undefined in C++, so the cell range has to be limited while it
  // is still floating point.
  EXPECT_FALSE(overlapsTiles(Box{big, big, big, big}, layerDef()));
  EXPECT_FALSE(overlapsTiles(Vec2{nan, 8}, layerDef()));
  EXPECT_TRUE(overlapsTiles(Box{-big, -big, big, big}, layerDef()));
  // A cell list shorter than the layer (a damaged room file) reads as empty past its end.
  fw::LayerDef shortList = layerDef();
  // Indices 0 to 4 remain, which cuts off (3, 1) at index 7 and (1, 2) at index 9.
  shortList.cells.resize(5);  // keeps (1, 0) only
  EXPECT_EQ(*firstSolidCell(everywhere, shortList), (CellIndex{1, 0}));
  EXPECT_FALSE(overlapsTiles(Box{40, 16, 63, 47}, shortList));
}

}  // namespace
