// The floor builder: prefab cells into the tile layers, hallways lengthened into their rooms
// and painted with the office set's exact indices, two gates per hallway, the path grid and
// the wall occluders.
#include <gtest/gtest.h>

#include "game/dungeon/world/generator/floor_build.hpp"
#include "tests/game/dungeon/dungeon_fixtures.hpp"

namespace d = fw::game::dungeon;
using fw::Value;

namespace {

// Two 9 x 9 rooms (a wall ring, ground inside; the top wall two rows deep) joined by one
// hallway leaving the first room eastward or southward.
struct TwoRooms {
  // The rooms in plan take their prefabs from lib, so both live in the same struct and lib is
  // filled first.
  d::PrefabLibrary lib;
  d::FloorPlan plan;

  // Taking the document as a parameter lets a test change single cells before the prefabs are
  // parsed from it.
  explicit TwoRooms(int dir, Value doc = fw::test::smallDocument({"start", "finish"})) {
    lib = d::parsePrefabLibrary(doc);
    plan.grid = fw::Grid<std::uint8_t>(64, 64, 0);
    d::PlannedRoom a, b;
    a.prefab = lib.find("start_a");
    b.prefab = lib.find("finish_a");
    a.type = "start";
    b.type = "finish";
    // Corners are inclusive: 20 to 28 is nine cells, the size of the prefab.
    a.x1 = a.y1 = 20;
    a.x2 = a.y2 = 28;
    d::PlannedHallway h;
    h.dir = dir;
    h.startRoom = 0;
    h.endRoom = 1;
    if (dir == d::kEast) {
      // The hallway fills the five free columns between the rooms, 29 to 33, and its three rows
      // are centred on row 24, the middle row of both rooms (20 + 4).
      h.x1 = 29, h.x2 = 33, h.y1 = 23, h.y2 = 25;
      b.x1 = 34, b.y1 = 20;
    } else {
      h.x1 = 23, h.x2 = 25, h.y1 = 29, h.y2 = 33;
      b.x1 = 20, b.y1 = 34;
    }
    b.x2 = b.x1 + 8, b.y2 = b.y1 + 8;
    // Taken before buildFloor lengthens the hallway: 33 - 29 + 1 = 5 cells long when it runs east.
    h.width = h.x2 - h.x1 + 1;
    h.height = h.y2 - h.y1 + 1;
    // Neighbours are indices into plan.rooms, so they must agree with the order {a, b} below and
    // with startRoom and endRoom.
    b.neighbors = {0};
    a.neighbors = {1};
    plan.rooms = {a, b};
    plan.hallways = {h};
  }
};

// One expected tile, in floor cells and not pixels; 0 means that the layer is empty there.
struct TileAt {
  d::FloorLayer layer;
  int x, y, tile;
};

void expectTiles(const d::FloorBuild& b, const std::vector<TileAt>& cases) {
  for (const TileAt& t : cases)
    EXPECT_EQ(b.tiles[t.layer].at(t.x, t.y), t.tile)
        << d::kFloorLayerNames[t.layer] << " at (" << t.x << ", " << t.y << ")";
}

}  // namespace

TEST(FloorBuild, AnEastHallwayReachesBothRoomsGroundAndIsPaintedWithTheOfficeWalls) {
  TwoRooms f(d::kEast);
  // buildFloor changes the plan it is given, so the hallway has to be read after this call to show
  // its new ends.
  const d::FloorBuild b = d::buildFloor(f.plan);
  const d::PlannedHallway& h = f.plan.hallways[0];
  EXPECT_EQ(h.x1, 28) << "through the first room's east wall";
  EXPECT_EQ(h.x2, 34) << "through the second room's west wall";
  EXPECT_EQ(h.width, 5) << "the record keeps the size it was made with";
  // Around the floor rows 23 to 25, the upper wall takes rows 21 and 22 and the lower wall row 26.
  // Columns 28 and 34, where the hallway cuts the rooms' side walls, get corner tiles instead of
  // the straight ones.
  expectTiles(b, {
                     {d::kLayerGroundHallway, 28, 23, 2},  {d::kLayerGroundHallway, 31, 25, 2},
                     {d::kLayerGroundHallway, 34, 24, 2},  {d::kLayerGroundHallway, 27, 24, 0},  // room ground stays
                     {d::kLayerGround, 27, 24, 1},         {d::kLayerAntiSilhouette, 31, 24, 1},
                     {d::kLayerAboveWall, 29, 21, 4},      {d::kLayerAboveWall, 33, 21, 4},
                     {d::kLayerAboveWall, 30, 22, 20},     {d::kLayerBelowWall, 32, 26, 49},
                     {d::kLayerBelowWall, 28, 21, 68},     {d::kLayerAboveWall, 28, 22, 84},
                     {d::kLayerBelowWall, 28, 26, 52},     {d::kLayerBelowWall, 34, 21, 69},
                     {d::kLayerAboveWall, 34, 22, 85},     {d::kLayerBelowWall, 34, 26, 53},
                     {d::kLayerImpulseLight, 30, 22, 1},   {d::kLayerImpulseLight, 28, 26, 1},
                     {d::kLayerImpulseLight, 30, 21, 0},  // the wall top has no light
                     {d::kLayerCollision, 28, 21, 1},      {d::kLayerCollision, 31, 26, 1},
                     {d::kLayerCollision, 28, 24, 0},      {d::kLayerCollision, 34, 23, 0},
                     {d::kLayerCollision, 28, 27, 1},  // the rooms' walls past the hallway stay
                 });
  ASSERT_EQ(b.gates.size(), 2u);
  // Each hallway adds the gate of its start room first and that of its end room second; the
  // shipped-floor test below relies on the same order.
  const d::GatePlacement& older = b.gates[0];
  const d::GatePlacement& newer = b.gates[1];
  EXPECT_EQ(older.room, 0);
  EXPECT_EQ(older.gateDir, d::kEast);
  EXPECT_EQ(older.angle, -90);
  // The two turned gates are placed from opposite corners. This one has x at 464, the right edge
  // of column 28, and y at the top of row 23; the other has x at 544, the left edge of column 34,
  // and y at 416, the bottom of row 25.
  EXPECT_EQ(older.x, 16 * 29);
  EXPECT_EQ(older.y, 16 * 23);
  EXPECT_EQ(newer.room, 1);
  EXPECT_EQ(newer.gateDir, d::kWest);
  EXPECT_EQ(newer.angle, 90);
  EXPECT_EQ(newer.x, 16 * 34);
  EXPECT_EQ(newer.y, 16 * 26);
  // The collision layer is 0 at these gate cells, as checked above, so the block in the path grid
  // comes from the gates and not from a wall.
  for (int y = 23; y <= 25; ++y) {
    EXPECT_TRUE(b.tiles.blocked.at(28, y)) << "under the older gate";
    EXPECT_TRUE(b.tiles.blocked.at(34, y)) << "under the newer gate";
    EXPECT_FALSE(b.tiles.blocked.at(31, y)) << "the hallway between them is open";
  }
}

TEST(FloorBuild, ASouthHallwayReachesThroughTheTwoRowTopWallAndEndsInItsCorners) {
  TwoRooms f(d::kSouth);
  const d::FloorBuild b = d::buildFloor(f.plan);
  const d::PlannedHallway& h = f.plan.hallways[0];
  // The start moves one cell into the bottom wall, 29 to 28. The end moves two, 33 to 35, because
  // the second room starts at row 34 and has its first ground at row 36.
  EXPECT_EQ(h.y1, 28);
  EXPECT_EQ(h.y2, 35) << "the second room's top wall is two rows deep";
  // The side walls now stand in columns 22 and 26. At the lower end the corners are two tiles
  // high, with the same pairs as in the east hallway: 68 over 84 and 69 over 85.
  expectTiles(b, {
                     {d::kLayerGroundHallway, 24, 28, 2}, {d::kLayerGroundHallway, 24, 35, 2},
                     {d::kLayerGroundHallway, 24, 36, 0}, {d::kLayerBelowWall, 22, 30, 50},
                     {d::kLayerBelowWall, 26, 30, 51},    {d::kLayerBelowWall, 26, 28, 52},
                     {d::kLayerBelowWall, 22, 28, 53},    {d::kLayerBelowWall, 26, 34, 68},
                     {d::kLayerBelowWall, 22, 34, 69},    {d::kLayerAboveWall, 26, 35, 84},
                     {d::kLayerAboveWall, 22, 35, 85},    {d::kLayerAboveWall, 24, 34, 0},
                     {d::kLayerCollision, 22, 31, 1},     {d::kLayerCollision, 26, 35, 1},
                     {d::kLayerCollision, 24, 34, 0},     {d::kLayerCollision, 24, 28, 0},
                 });
  ASSERT_EQ(b.gates.size(), 2u);
  EXPECT_EQ(b.gates[0].gateDir, d::kSouth);
  EXPECT_EQ(b.gates[0].y, 16 * 28);
  EXPECT_EQ(b.gates[1].gateDir, d::kNorth);
  // The gate stands in row 35, the last row of the lengthened hallway, and not in row 34 where the
  // room begins.
  EXPECT_EQ(b.gates[1].y, 16 * 35);
  for (const auto& g : b.gates) {
    EXPECT_EQ(g.angle, 0);
    EXPECT_EQ(g.x, 16 * 23);
    for (int x = 23; x <= 25; ++x) EXPECT_TRUE(b.tiles.blocked.at(x, g.cellY0));
  }
}

TEST(FloorBuild, TheFarthestRowWithoutGroundSetsTheHallwaysEnd) {
  // The second room's door row 24 has no ground two cells deep: the whole hallway reaches there.
  Value doc = fw::test::smallDocument({"start", "finish"});
  // Cells are indexed by column, then row, and member 0 is the ground. Column 1, row 4 of the
  // second room is floor cell (34 + 1, 20 + 4) = (35, 24).
  doc.get("finish").get("finish_a").at(1).at(4).arr()[0] = 0;
  TwoRooms f(d::kEast, doc);
  d::buildFloor(f.plan);
  // Rows 23 and 25 meet ground at column 35 and would end at 34; row 24 meets it at 36 and so ends
  // at 35. The farthest end is used for all three rows.
  EXPECT_EQ(f.plan.hallways[0].x2, 35);
  EXPECT_EQ(f.plan.grid.at(35, 24), d::kHallwayMark);
}

TEST(FloorBuild, AHallwayReachesNoFurtherThanItsRoom) {
  // A room with no ground in its door row at all: the walk stops at the room's far wall.
  Value doc = fw::test::smallDocument({"start", "finish"});
  // Clears the ground in all nine columns of row 4, so the search for ground has nothing to stop
  // at except the room's edge, 34 + 8 = 42.
  for (int x = 0; x < 9; ++x) doc.get("finish").get("finish_a").at(static_cast<std::size_t>(x)).at(4).arr()[0] = 0;
  TwoRooms f(d::kEast, doc);
  d::buildFloor(f.plan);
  EXPECT_EQ(f.plan.hallways[0].x2, 42) << "the room's last column";
  EXPECT_EQ(f.plan.grid.at(43, 24), 0);
}

TEST(FloorBuild, CellsGiveTheirTilesPathCellsAndObjectsColumnByColumn) {
  Value doc = fw::test::smallDocument({"start", "finish"});
  // The edits through grid have to show up in doc, because doc is what TwoRooms parses.
  Value grid = doc.get("start").get("start_a");
  grid.at(2).at(3).arr()[6] = "obj_b";
  grid.at(2).at(6).arr()[6] = "obj_c";
  // This object's row, 2, lies above the rows of the other two, so a scan row by row would list it
  // first. The expected order b, c, d therefore proves the scan by columns.
  grid.at(5).at(2).arr()[6] = "obj_d";
  grid.at(4).at(4).arr()[3] = 1;  // a below-wall 1 blocks walkers' plans too
  grid.at(4).at(5).arr()[0] = 0;  // a hole in the floor: no mask tile
  TwoRooms f(d::kEast, doc);
  const d::FloorBuild b = d::buildFloor(f.plan);
  ASSERT_EQ(b.objects.size(), 3u);
  EXPECT_EQ(b.objects[0].name, "obj_b");
  // Room cell (2, 3) plus the room's corner (20, 20) is floor cell (22, 23), given in pixels at 16
  // per cell.
  EXPECT_EQ(b.objects[0].x, 16 * 22);
  EXPECT_EQ(b.objects[0].y, 16 * 23);
  EXPECT_EQ(b.objects[1].name, "obj_c") << "down the column before the next one";
  EXPECT_EQ(b.objects[2].name, "obj_d");
  EXPECT_TRUE(b.tiles.blocked.at(24, 24));
  EXPECT_TRUE(b.tiles.blocked.at(20, 22)) << "collision 1";
  EXPECT_FALSE(b.tiles.blocked.at(25, 25));
  // The hole at room cell (4, 5) is floor cell (24, 25); its neighbour (25, 25) still has ground
  // and keeps its mask tile.
  EXPECT_EQ(b.tiles[d::kLayerAntiSilhouette].at(24, 25), 0);
  EXPECT_EQ(b.tiles[d::kLayerAntiSilhouette].at(25, 25), 1);
}

// Edges are given as x1, y1, x2, y2 in pixels from the cell's own top left corner, so they run
// from 0 to 16 wherever the cell lies.
struct OccluderCase {
  const char* what;
  std::vector<std::pair<int, int>> solid;  // cells of a 5 x 5 collision layer
  std::pair<int, int> cell;
  std::vector<d::OccluderEdge> edges;
};

class WallOccluders : public ::testing::TestWithParam<OccluderCase> {};

TEST_P(WallOccluders, EdgesFaceOnlyOpenCellsClockwise) {
  fw::Grid<int> c(5, 5, 0);
  for (auto [x, y] : GetParam().solid) c.set(x, y, 1);
  const auto occ = d::wallOccluders(c);
  // A wall cell surrounded by walls still gets an occluder, just one without edges: the Enclosed
  // case expects nine.
  EXPECT_EQ(occ.size(), GetParam().solid.size()) << "one per wall cell";
  for (const auto& o : occ)
    if (o.x == 16 * GetParam().cell.first && o.y == 16 * GetParam().cell.second) {
      // The vectors are compared in order, so the edges must come as top, right, bottom, left,
      // each drawn clockwise around the cell.
      EXPECT_EQ(o.edges, GetParam().edges);
    }
}

// A side touching another wall cell gives no edge: the end of a row loses its left one. The
// outside of the grid counts as open, so cell (0, 0) keeps its top and left edges and loses only
// the right one, to (1, 0).
INSTANTIATE_TEST_SUITE_P(
    Cells, WallOccluders,
    ::testing::Values(
        OccluderCase{"Alone", {{2, 2}}, {2, 2}, {{0, 0, 16, 0}, {16, 0, 16, 16}, {16, 16, 0, 16}, {0, 16, 0, 0}}},
        OccluderCase{"Enclosed",
                     {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}},
                     {2, 2},
                     {}},
        OccluderCase{"EndOfARow", {{1, 2}, {2, 2}, {3, 2}}, {3, 2}, {{0, 0, 16, 0}, {16, 0, 16, 16}, {16, 16, 0, 16}}},
        OccluderCase{"AtTheGridsEdge", {{0, 0}, {1, 0}}, {0, 0}, {{0, 0, 16, 0}, {16, 16, 0, 16}, {0, 16, 0, 0}}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(FloorBuild, TheShippedFloorGivesTwoGatesPerHallwayAndBlocksTheirCells) {
  const d::PrefabLibrary lib = fw::test::shippedPrefabs();
  d::DungeonLevel level;
  level.maxDepth = 4;
  level.specialRooms = {{}, {{{"reward"}, false}}, {{{"reward"}, false}}, {}};
  // Three seeds vary the floor, so the checks compare gates with their hallways instead of naming
  // exact cells.
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    fw::Random r(seed);
    d::FloorPlan plan = d::planFloor(lib, level, 208, 208, r, false);
    const d::FloorBuild b = d::buildFloor(plan);
    ASSERT_EQ(b.gates.size(), 2 * plan.hallways.size());
    // Gates come in pairs, so gates 4 and 5 belong to hallway 2.
    for (std::size_t i = 0; i < b.gates.size(); i += 2) {
      const d::PlannedHallway& h = plan.hallways[i / 2];
      EXPECT_EQ(b.gates[i].room, h.startRoom);
      EXPECT_EQ(b.gates[i + 1].room, h.endRoom);
      EXPECT_EQ(b.gates[i].gateDir, d::oppositeSide(b.gates[i + 1].gateDir));
      for (const auto* g : {&b.gates[i], &b.gates[i + 1]})
        for (int x = g->cellX0; x <= g->cellX1; ++x)
          for (int y = g->cellY0; y <= g->cellY1; ++y) {
            EXPECT_TRUE(b.tiles.blocked.at(x, y));
            // The gates stand where the rooms had their walls, so hallway floor under them shows
            // that the hallway was lengthened that far.
            EXPECT_NE(b.tiles[d::kLayerGroundHallway].at(x, y), 0) << "a gate stands on the hallway's floor";
          }
    }
  }
}
