// Shapes against tile layers: which cells a shape reaches, and the cell under a point.
#include <gtest/gtest.h>

#include "engine/collision/sprite_shape.hpp"
#include "engine/collision/tile_layer.hpp"

namespace {

using namespace fw::collision;

// 4 x 3 cells of 16 pixels; solid: (1, 0), (3, 1), (1, 2).
//   . # . .
//   . . . #
//   . # . .
class TileLayerTest : public ::testing::Test {
 protected:
  TileLayerTest() : cells(4, 3, 0) {
    cells.set(1, 0, 7);
    cells.set(3, 1, 2);
    cells.set(1, 2, 1);
    layer = TileLayer{&cells, 16, 16, 0, 0};
  }
  fw::Grid<int> cells;
  TileLayer layer;
};

TEST_F(TileLayerTest, TileUnderAPoint) {
  struct P {
    double x, y;
    int tile;
  };
  const P cases[] = {
      {20, 5, 7},   {16, 0, 7},  // the border belongs to the cell on its right
      {15.99, 0, 0}, {31.99, 15.99, 7}, {32, 15.99, 0}, {63.9, 16, 2},
      {64, 16, 0},  // right of the layer
      {-0.01, 5, 0}, {20, -1, 0}, {20, 48, 0},
  };
  for (const P& c : cases) EXPECT_EQ(tileAt(layer, c.x, c.y), c.tile) << c.x << "," << c.y;
}

TEST_F(TileLayerTest, ShapesAgainstSolidCells) {
  struct C {
    const char* what;
    Shape s;
    bool hit;
  };
  const C cases[] = {
      {"sprite box just left of a solid cell", *spriteBox({0, 0, 0, 0, 15, 15, nullptr}, {0, 0}), false},
      {"sprite box one pixel into it", *spriteBox({0, 0, 0, 0, 15, 15, nullptr}, {1, 0}), true},
      {"box over empty cells between solid ones", Box{32, 16, 47, 31}, false},
      {"box reaching a solid cell's left border", Box{0, 20, 16, 24}, false},  // cell (1, 1) is empty
      {"box reaching cell (3, 1) from the left", Box{40, 20, 48, 24}, true},
      {"box ending on cell (3, 1)'s top border", Box{50, 0, 52, 16}, true},
      {"box starting at cell (1, 0)'s right border", Box{32, 0, 40, 8}, false},
      {"circle near a solid corner", Circle{{36, 20}, 5}, false},  // corner (32, 16) is 5.66 away
      {"circle over a solid corner", Circle{{36, 20}, 6}, true},
      {"segment through empty cells only", Segment{{0, 24}, {47, 24}}, false},
      {"segment clipping a solid cell", Segment{{0, 40}, {30, 30}}, true},
      {"point in a solid cell", Vec2{70 - 10, 20}, true},
      {"shape beyond the layer", Box{100, 100, 200, 200}, false},
      {"shape around the whole layer", Box{-100, -100, 200, 200}, true},
      {"no shape", NoShape{}, false},
  };
  for (const C& c : cases) EXPECT_EQ(overlapsTiles(c.s, layer), c.hit) << c.what;
}

TEST_F(TileLayerTest, FirstCellWalksColumnsThenRows) {
  // Cells (1, 0), (1, 2) and (3, 1) all lie under the box; column 1 comes first, top first.
  const auto first = firstSolidCell(Box{0, 0, 63, 47}, layer);
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, (CellIndex{1, 0}));
  EXPECT_EQ(*firstSolidCell(Box{20, 20, 63, 47}, layer), (CellIndex{1, 2}));
}

TEST_F(TileLayerTest, MaskedSpriteTouchesOnlyWithSolidPixels) {
  // A 16 x 16 sprite whose only solid pixels are its left column, placed over cells (0, 0)
  // and (1, 0): its box reaches solid cell (1, 0) but its pixels stay in empty cell (0, 0).
  MaskBits left(16, 16, 0);
  for (int y = 0; y < 16; ++y) left.set(0, y, 1);
  const SpriteGeometry g{0, 0, 0, 0, 15, 15, &left};
  EXPECT_FALSE(overlapsTiles(spriteShape(g, {8, 0}), layer));
  EXPECT_TRUE(overlapsTiles(spriteShape(g, {16, 0}), layer));
}

TEST_F(TileLayerTest, LayerOffsetAndMissingCells) {
  const TileLayer moved{&cells, 16, 16, 100, 50};
  EXPECT_EQ(tileAt(moved, 116, 50), 7);
  EXPECT_EQ(tileAt(moved, 16, 0), 0);
  EXPECT_TRUE(overlapsTiles(Vec2{120, 60}, moved));
  EXPECT_EQ(cellBox(moved, {1, 0}), (Box{116, 50, 132, 66}));
  const TileLayer none{};
  EXPECT_EQ(tileAt(none, 0, 0), 0);
  EXPECT_FALSE(overlapsTiles(Box{-1000, -1000, 1000, 1000}, none));
}

}  // namespace
