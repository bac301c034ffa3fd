// The oldest floor generators: the older prefab file, the passes of _old2 and _old (room
// widths, hallway lengths, the depth-5 stop, the one pass of _old), and the hallways' tiles
// and gates of the older tile set.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/files/json.hpp"
#include "game/dungeon/world/generator/old_floor.hpp"
#include "tests/game/dungeon/dungeon_fixtures.hpp"

namespace d = fw::game::dungeon;
using fw::Value;

namespace {

constexpr int kGrid = 208;

const d::PrefabLibrary& shippedOld() {
  static const d::PrefabLibrary lib = d::parsePrefabLibrary(
      fw::files::parseJson(fw::test::sourceFile("data/DungeonRoomData_old.json")), "old", d::CellFormat::Seven);
  return lib;
}

// A room of the older file w wide: walls without floor around a floor of tile 101.
Value oldBox(int w, int h) {
  Value grid = Value::array();
  for (int x = 0; x < w; ++x) {
    Value col = Value::array();
    for (int y = 0; y < h; ++y) {
      const bool wall = x == 0 || x == w - 1 || y <= 1 || y == h - 1;
      col.arr().push_back(Value::array({wall ? 146 : 0, wall ? 0 : 101, 0, wall ? 1 : 0, 0, 0, 0}));
    }
    grid.arr().push_back(col);
  }
  return grid;
}

}  // namespace

TEST(OldPrefabs, TheShippedFileLoadsEveryRoomInBothWidths) {
  const d::PrefabLibrary& lib = shippedOld();
  EXPECT_EQ(lib.size(), 8u);
  EXPECT_EQ(lib.pool("start", d::kRoomSmall).size(), 1u);
  for (const char* type : {"normal", "finish", "boss"})
    for (int w : {d::kRoomSmall, d::kRoomMedium}) {
      SCOPED_TRACE(std::string(type) + " " + std::to_string(w));
      const auto pool = lib.pool(type, w);
      ASSERT_FALSE(pool.empty());
      EXPECT_EQ(pool.front()->height, d::oldRoomHeight(w));
    }
  EXPECT_EQ(d::oldRoomHeight(16), 9);
  EXPECT_EQ(d::oldRoomHeight(24), 14);
  const d::Prefab* start = lib.find("start_old_s");
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->cells.at(7, 5).object, "obj_playerCreater");
  EXPECT_EQ(start->cells.at(7, 5).ground, 101) << "the floor is the second value";
  EXPECT_EQ(start->cells.at(3, 1).test1, 170);
}

// Cells of the live file's length, or of any length but seven, leave their prefab out.
TEST(OldPrefabs, CellsOfAnotherLengthLeaveTheirPrefabOut) {
  for (int n : {6, 10}) {
    SCOPED_TRACE(n);
    Value doc = Value::record();
    Value pool = Value::record();
    Value grid = oldBox(16, 9);
    for (Value& col : grid.arr())
      for (Value& c : col.arr()) c.arr().resize(static_cast<std::size_t>(n), Value(0));
    pool.rec().set("start_a", grid);
    doc.rec().set("start", pool);
    Value date = Value::record();
    date.rec().set("start_a", fw::test::placement(16, 9));
    doc.rec().set("Date", date);
    fw::log::LogCapture log;
    const d::PrefabLibrary lib = d::parsePrefabLibrary(doc, "DungeonRoomData_old.json", d::CellFormat::Seven);
    EXPECT_EQ(lib.size(), 0u);
    EXPECT_EQ(log.count("DungeonRoomData_old.json: prefab start_a (start): cell (0, 0) is not seven values"), 1);
  }
}

// _old2 over many seeds, with and without the story's boss: one depth-5 room that grows
// nothing, rooms of the two widths (the first small, the one grown from depth 4 medium only
// with a boss), hallways of 10 to 15 cells, rooms on map cells of their own, and every room
// one column (row) short of where the live floor would still take it.
TEST(OldFloorPlan, Old2GrowsUntilOneRoomStandsAtDepthFive) {
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    const bool boss = seed % 2 == 1;
    fw::Random r(seed);
    const d::FloorPlan p = d::planOldFloor(shippedOld(), kGrid, kGrid, r, boss, d::OldRules::Old2);
    ASSERT_TRUE(p.accepted);
    const d::PlannedRoom& first = p.rooms[0];
    EXPECT_EQ(first.width, d::kRoomSmall);
    EXPECT_EQ(first.x1, (kGrid - 16) / 2 + 1);
    EXPECT_EQ(first.type, "start");
    int five = 0;
    std::set<std::pair<int, int>> cells;
    for (const d::PlannedRoom& room : p.rooms) {
      EXPECT_TRUE(room.width == d::kRoomSmall || room.width == d::kRoomMedium);
      EXPECT_EQ(room.height, d::oldRoomHeight(room.width));
      EXPECT_EQ(room.prefab->width, room.width);
      EXPECT_TRUE(cells.insert({room.mapX, room.mapY}).second);
      EXPECT_LT(room.x1, kGrid - 2 - room.width);
      EXPECT_LT(room.y1, kGrid - 2 - room.height);
      if (room.depth == 5) {
        ++five;
        EXPECT_EQ(room.type, boss ? "boss" : "finish");
        EXPECT_EQ(room.width, boss ? d::kRoomMedium : d::kRoomSmall);
        EXPECT_EQ(room.neighbors.size(), 1u);
      }
    }
    EXPECT_EQ(five, 1);
    for (const d::PlannedHallway& h : p.hallways) {
      const int length = (h.dir == d::kWest || h.dir == d::kEast) ? h.width : h.height;
      EXPECT_GE(length, 10);
      EXPECT_LE(length, 15);
      EXPECT_EQ((h.dir == d::kWest || h.dir == d::kEast) ? h.height : h.width, 3);
    }
  }
}

// _old lays out one pass and keeps it: never more than one depth-5 room, the first room
// anywhere on the grid.
TEST(OldFloorPlan, OldKeepsItsOnePass) {
  std::set<int> firstColumns;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    fw::Random r(seed);
    const d::FloorPlan p = d::planOldFloor(shippedOld(), kGrid, kGrid, r, false, d::OldRules::Old);
    EXPECT_EQ(p.passes, 1);
    ASSERT_FALSE(p.rooms.empty());
    firstColumns.insert(p.rooms[0].x1);
    int five = 0;
    for (const d::PlannedRoom& room : p.rooms) five += room.depth == 5;
    EXPECT_LE(five, 1);
  }
  EXPECT_GT(firstColumns.size(), 10u);
}

// A start room that cannot grow (no exit) never reaches depth 5: _old2 throws its passes
// away up to the cap and says so; a file without a small start room gives no floor at all.
TEST(OldFloorPlan, Old2StopsAtThePassCap) {
  Value doc = Value::record();
  for (const char* t : {"start", "normal", "finish"}) {
    Value pool = Value::record();
    pool.rec().set(std::string(t) + "_a", oldBox(16, 9));
    doc.rec().set(t, pool);
  }
  Value date = Value::record();
  for (const char* n : {"normal_a", "finish_a"}) date.rec().set(n, fw::test::placement(16, 9));
  date.rec().set("start_a", fw::test::placement(16, 9, Value::array({0, 1, 2, 3}), Value::array({})));
  doc.rec().set("Date", date);
  const d::PrefabLibrary lib = d::parsePrefabLibrary(doc, "t", d::CellFormat::Seven);
  fw::log::LogCapture log;
  fw::Random r(2);
  const d::FloorPlan p = d::planOldFloor(lib, kGrid, kGrid, r, false, d::OldRules::Old2, 6);
  EXPECT_FALSE(p.accepted);
  EXPECT_EQ(p.passes, 6);
  EXPECT_EQ(p.rooms.size(), 1u);
  EXPECT_EQ(log.count("no pass reached depth 5 in 6 passes"), 1);

  const d::PrefabLibrary none = d::parsePrefabLibrary(fw::files::parseJson("{}"), "t", d::CellFormat::Seven);
  fw::Random r2(2);
  EXPECT_TRUE(d::planOldFloor(none, kGrid, kGrid, r2, false, d::OldRules::Old2, 6).rooms.empty());
}

namespace {

// Two older rooms joined by one hallway leaving the first on `dir`, built.
struct TwoRooms {
  d::PrefabLibrary lib;
  d::FloorPlan plan;
  d::OldFloorBuild built;

  explicit TwoRooms(int dir) {
    Value doc = Value::record();
    Value pool = Value::record();
    pool.rec().set("normal_a", oldBox(16, 9));
    doc.rec().set("normal", pool);
    Value date = Value::record();
    date.rec().set("normal_a", fw::test::placement(16, 9));
    doc.rec().set("Date", date);
    lib = d::parsePrefabLibrary(doc, "t", d::CellFormat::Seven);
    plan.grid = fw::Grid<std::uint8_t>(80, 80, 0);
    auto room = [&](int x1, int y1) {
      d::PlannedRoom r;
      r.x1 = x1, r.y1 = y1, r.x2 = x1 + 15, r.y2 = y1 + 8, r.width = 16, r.height = 9;
      r.prefab = lib.find("normal_a");
      plan.rooms.push_back(r);
    };
    if (dir == d::kEast) {
      room(10, 10);
      room(38, 10);
      plan.hallways.push_back({26, 13, 37, 15, 12, 3, d::kEast, 0, 1});
    } else {
      room(10, 30);
      room(10, 9);
      plan.hallways.push_back({16, 18, 18, 29, 3, 12, d::kNorth, 0, 1});
    }
    built = d::buildOldFloor(plan, d::OldRules::Old2);
  }
  int at(d::OldLayer l, int x, int y) const { return built.layers[static_cast<std::size_t>(l)].at(x, y); }
};

struct TileCase {
  int x, y;
  d::OldLayer layer;
  int tile;
};

}  // namespace

// An eastward hallway reaches through each room's wall column to its floor; the older
// room's gate stands at its west end turned -90 and mirrored, the newer one's at the east end
// turned 90; the walls, corners and ends are the older set's.
TEST(OldFloorBuild, AnEastwardHallwayIsPaintedAndGatedAsTheOlderSetHasIt) {
  const TwoRooms f(d::kEast);
  const d::PlannedHallway& h = f.plan.hallways[0];
  EXPECT_EQ(h.x1, 25);
  EXPECT_EQ(h.x2, 38);
  ASSERT_EQ(f.built.gates.size(), 2u);
  const d::OldGate& older = f.built.gates[0];
  const d::OldGate& newer = f.built.gates[1];
  EXPECT_EQ(older.x, 25 * 16);
  EXPECT_EQ(older.y, 13 * 16);
  EXPECT_EQ(older.angle, -90);
  EXPECT_EQ(older.yscale, -1);
  EXPECT_EQ(older.gateDir, d::kEast);
  EXPECT_EQ(older.room, 0);
  EXPECT_EQ(newer.x, 39 * 16);
  EXPECT_EQ(newer.y, 16 * 16);
  EXPECT_EQ(newer.angle, 90);
  EXPECT_EQ(newer.gateDir, d::kWest);
  EXPECT_EQ(newer.room, 1);
  // Each gate covers the hallway's three rows at its own end.
  EXPECT_EQ(older.cellX0, 25);
  EXPECT_EQ(older.cellX1, 25);
  EXPECT_EQ(newer.cellX0, 38);
  for (const d::OldGate& g : f.built.gates) {
    EXPECT_EQ(g.cellY0, 13);
    EXPECT_EQ(g.cellY1, 15);
    EXPECT_TRUE(f.built.blocked.at(g.cellX0, 14));
  }
  for (const TileCase& c : {TileCase{30, 11, d::kOldTest1, 146}, TileCase{30, 12, d::kOldTest1, 170},
                            TileCase{30, 12, d::kOldCollision, 1}, TileCase{30, 13, d::kOldTest2, 101},
                            TileCase{30, 15, d::kOldTest1, 146}, TileCase{30, 15, d::kOldTest3, 146},
                            TileCase{30, 16, d::kOldCollision, 1}, TileCase{24, 11, d::kOldTest3, 172},
                            TileCase{39, 11, d::kOldTest3, 173}, TileCase{24, 12, d::kOldTest1, 196},
                            TileCase{39, 12, d::kOldTest1, 197}, TileCase{24, 15, d::kOldTest3, 148},
                            TileCase{39, 15, d::kOldTest3, 149}, TileCase{25, 14, d::kOldCollision, 0},
                            TileCase{25, 14, d::kOldTest2, 101}}) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " layer " << c.layer);
    EXPECT_EQ(f.at(c.layer, c.x, c.y), c.tile);
  }
  EXPECT_FALSE(f.built.blocked.at(31, 14)) << "the hallway's floor";
  EXPECT_TRUE(f.built.blocked.at(31, 12)) << "its wall";
}

TEST(OldFloorBuild, ANorthwardHallwayIsPaintedAndGatedAsTheOlderSetHasIt) {
  const TwoRooms f(d::kNorth);
  const d::PlannedHallway& h = f.plan.hallways[0];
  EXPECT_EQ(h.y1, 17);
  EXPECT_EQ(h.y2, 31);
  const d::OldGate& older = f.built.gates[0];
  const d::OldGate& newer = f.built.gates[1];
  EXPECT_EQ(older.x, 19 * 16);
  EXPECT_EQ(older.y, 31 * 16);
  EXPECT_EQ(older.xscale, -1);
  EXPECT_EQ(older.gateDir, d::kNorth);
  EXPECT_EQ(newer.x, 16 * 16);
  EXPECT_EQ(newer.y, 17 * 16);
  EXPECT_EQ(newer.xscale, 1);
  EXPECT_EQ(newer.gateDir, d::kSouth);
  for (const d::OldGate& g : f.built.gates) {
    EXPECT_EQ(g.cellX0, 16);
    EXPECT_EQ(g.cellX1, 18);
    EXPECT_EQ(g.cellY0, g.cellY1);
  }
  for (const TileCase& c : {TileCase{16, 16, d::kOldTest3, 149}, TileCase{18, 16, d::kOldTest3, 148},
                            TileCase{16, 20, d::kOldTest3, 173}, TileCase{18, 20, d::kOldTest3, 172},
                            TileCase{17, 20, d::kOldTest3, 0}, TileCase{15, 20, d::kOldCollision, 1},
                            TileCase{19, 20, d::kOldCollision, 1}, TileCase{16, 31, d::kOldTest1, 197},
                            TileCase{18, 31, d::kOldTest1, 196}, TileCase{17, 25, d::kOldTest2, 101}}) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " layer " << c.layer);
    EXPECT_EQ(f.at(c.layer, c.x, c.y), c.tile);
  }
}
