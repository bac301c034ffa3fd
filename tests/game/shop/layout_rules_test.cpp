// The shop floor's layout rules with the game's own furniture table and shapes: the saved
// record read into the editor's maps, the placement check, lifting, writing the record
// back, the start-up comfort, the seats of a "Seat" cell and the furniture stock.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/runtime/assets.hpp"
#include "game/shop/business/shop_layout.hpp"
#include "game/shop/layout/furniture_inventory.hpp"
#include "game/shop/layout/furniture_rows.hpp"
#include "game/shop/layout/shop_floor.hpp"
#include "tests/game/shop/shop_world.hpp"
#include "tests/support/game_sprites.hpp"

using namespace fw::game;

namespace {

fw::Value entry(const char* id, double x, double y, int gx, int gy, int dir) {
  fw::Value r = fw::Value::record();
  r.rec().set("id", id);
  r.rec().set("x", x);
  r.rec().set("y", y);
  r.rec().set("grid_x", gx);
  r.rec().set("grid_y", gy);
  r.rec().set("dir", dir);
  return r;
}

class LayoutRules : public shoptest::ShopWorld {
 protected:
  void SetUp() override {
    ShopWorld::SetUp();
    fw::test::loadGameSprites();
  }
  static FurnitureRow row(const char* id) {
    const auto r = furnitureRow(id);
    EXPECT_TRUE(r) << id;
    return r.value_or(FurnitureRow{});
  }
  // Puts a piece down when the check lets it; answers whether it did.
  static bool tryPlace(ShopFloor& floor, const char* id, int dir, int gx, int gy) {
    FloorPiece p = makePiece(row(id), dir, gx, gy);
    if (!floor.check(p)) return false;
    floor.place(std::move(p));
    return true;
  }
};

TEST_F(LayoutRules, TheDefaultRecordFillsTheMapsWithDesksAndTenSeatedSlots) {
  ShopFloor floor;
  floor.load(newGameShopLayout());
  const std::vector<std::pair<int, int>> desks{{2, 1}, {5, 1}, {8, 1}, {10, 1}, {11, 1}};
  std::vector<std::pair<int, int>> chairs;
  for (int c : {2, 5, 8, 10, 11})
    for (int r : {0, 2}) chairs.emplace_back(c, r);
  for (int r = 0; r < kShopFloorRows; ++r)
    for (int c = 0; c < kShopFloorColumns; ++c) {
      SCOPED_TRACE(testing::Message() << "cell " << c << ", " << r);
      const bool desk = std::count(desks.begin(), desks.end(), std::make_pair(c, r)) > 0;
      const bool chair = std::count(chairs.begin(), chairs.end(), std::make_pair(c, r)) > 0;
      EXPECT_EQ(floor.code(c, r), desk || chair ? kCellTaken : kCellFree);
      const auto& slot = floor.slot(c, r);
      ASSERT_EQ(slot.has_value(), chair);
      if (!chair) continue;
      EXPECT_EQ(slot->facing, r == 0 ? 3 : 1);  // above the table facing down, below facing up
      ASSERT_NE(slot->chair, kNoPiece);
      EXPECT_EQ(floor.piece(slot->chair)->row.id, "Furniture_0200");
      EXPECT_EQ(floor.piece(slot->table)->row.id, c >= 10 ? "Furniture_0002" : "Furniture_0001");
    }
  EXPECT_DOUBLE_EQ(floor.comfortValue(), 3 * 6 + 10 + 10 * 3);
}

// A table's slots take only chairs that face the slot's way, modulo four quarter turns.
TEST_F(LayoutRules, TurnedTablesMakeSlotsThatTakeChairsFacingTheirWay) {
  struct Case {
    const char* table;
    int dir, gx, gy;            // the table
    int slotC, slotR, facing;   // one of its slots and the facing it holds
    int acceptedDir, refusedDir;
  };
  const Case cases[] = {
      // 1 x 3 turned by 90 is 3 x 1; the seat above (0, -1, facing 3) moves to the left, facing 4.
      {"Furniture_0001", 90, 2, 1, 2, 1, 4, 0, 270},
      // a seat facing 2 on a table at 270 holds facing 5: a chair facing 90 fits, 270 does not.
      {"Furniture_0006", 270, 4, 0, 4, 2, 5, 90, 270},
      {"Furniture_0001", 0, 6, 0, 6, 0, 3, 270, 90},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.table << " at " << k.dir);
    ShopFloor floor;
    const FloorPiece t = makePiece(row(k.table), k.dir, k.gx, k.gy);
    EXPECT_EQ(t.box, turnedBox(row(k.table).width, row(k.table).height, k.dir));
    ASSERT_TRUE(tryPlace(floor, k.table, k.dir, k.gx, k.gy));
    const auto& slot = floor.slot(k.slotC, k.slotR);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->facing, k.facing);
    EXPECT_EQ(floor.code(k.slotC, k.slotR), kCellSlot);
    EXPECT_FALSE(tryPlace(floor, "Furniture_0200", k.refusedDir, k.slotC, k.slotR));
    EXPECT_TRUE(tryPlace(floor, "Furniture_0200", k.acceptedDir, k.slotC, k.slotR));
    EXPECT_EQ(floor.code(k.slotC, k.slotR), kCellTaken);
    EXPECT_FALSE(tryPlace(floor, "Furniture_0200", k.acceptedDir, k.slotC, k.slotR)) << "the slot is taken";
  }
}

TEST_F(LayoutRules, PiecesNeedEveryCoveredCellFreeAndOnTheFloor) {
  struct Case {
    const char* id;
    int dir, gx, gy;
    bool placeable;
  };
  const Case cases[] = {
      {"Furniture_0001", 0, 4, 1, true},
      {"Furniture_0001", 0, 4, 2, false},   // its slots would reach row 4; the desk alone would fit
      {"Furniture_0006", 0, 10, 0, true},
      {"Furniture_0006", 0, 11, 0, false},  // its right slot in column 13
      {"Furniture_0001", 90, 10, 3, true},  // turned: 3 x 1 along the bottom row
      {"Furniture_0004", 0, 0, 0, false},   // onto the default tables' cells
      {"Furniture_0200", 0, 0, 3, false},   // a chair on a free cell, no slot
  };
  ShopFloor defaults;
  defaults.load(newGameShopLayout());
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.id << " at " << k.dir << " cell " << k.gx << ", " << k.gy);
    ShopFloor floor;
    if (std::string(k.id) == "Furniture_0004") floor = defaults;
    FloorPiece p = makePiece(row(k.id), k.dir, k.gx, k.gy);
    EXPECT_EQ(floor.check(p), k.placeable);
    // Every covered cell carries its mark; a failing piece has at least one 0.
    bool anyFail = false;
    for (int j = 0; j < p.furnitureBlocks.height(); ++j)
      for (int i = 0; i < p.furnitureBlocks.width(); ++i) anyFail = anyFail || p.furnitureBlocks.at(i, j) == 0;
    EXPECT_EQ(anyFail, !k.placeable);
  }
  // The check that failed at row 4 marks exactly that row.
  ShopFloor floor;
  FloorPiece low = makePiece(row("Furniture_0001"), 0, 4, 2);
  floor.check(low);
  EXPECT_EQ(low.furnitureBlocks.at(0, 0), 1);
  EXPECT_EQ(low.furnitureBlocks.at(0, 1), 1);
  EXPECT_EQ(low.furnitureBlocks.at(0, 2), 0);
}

TEST_F(LayoutRules, AChairAcrossSlotsOfTwoTablesFailsOnTheSecondTable) {
  // A two-cell bench whose shape covers both cells of its box; turned to 270 it lies across.
  fw::SpriteMeta shape;
  shape.name = "spr_test_bench_shape";
  shape.width = shape.height = 32;
  shape.xorigin = shape.yorigin = 16;
  shape.bboxRight = shape.bboxBottom = 31;
  fw::assets().addSprite(shape);
  std::string csv = shoptest::dataTableText("Customization_furniture.csv");
  csv += "Furniture_0299,Chair,spr_furniture_0200,spr_test_bench_shape,1,2,,1,10,4,0\n";
  coreGlobal.Localdata_Furniture = std::make_shared<const fw::files::CsvTable>(fw::files::parseCsv(csv, "furniture"));
  ShopFloor floor;
  ASSERT_TRUE(tryPlace(floor, "Furniture_0001", 0, 2, 0));
  ASSERT_TRUE(tryPlace(floor, "Furniture_0001", 0, 3, 0));
  FloorPiece bench = makePiece(row("Furniture_0299"), 270, 2, 0);
  ASSERT_EQ(bench.box, (CellBox{2, 1}));
  EXPECT_FALSE(floor.check(bench));
  EXPECT_EQ(bench.furnitureBlocks.at(0, 0), 1) << "the first table's slot passes";
  EXPECT_EQ(bench.furnitureBlocks.at(1, 0), 0) << "the second table's slot fails";
}

TEST_F(LayoutRules, LiftingATableTakesItsChairsAndFreesItsCells) {
  ShopFloor floor;
  floor.load(newGameShopLayout());
  const double before = floor.comfortValue();
  const PieceKey table = floor.slot(2, 0)->table;
  const std::vector<FloorPiece> removed = floor.lift(table);
  ASSERT_EQ(removed.size(), 3u);
  EXPECT_EQ(removed[0].row.id, "Furniture_0001");
  EXPECT_EQ(removed[1].row.id, "Furniture_0200");
  EXPECT_EQ(removed[2].row.id, "Furniture_0200");
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(floor.code(2, r), kCellFree);
    EXPECT_FALSE(floor.slot(2, r));
  }
  EXPECT_DOUBLE_EQ(floor.comfortValue(), before - 6 - 3 - 3);
  EXPECT_EQ(floor.pieces().size(), 11u);
  // A lifted chair leaves its slot free for another.
  const PieceKey chair = floor.slot(5, 0)->chair;
  ASSERT_EQ(floor.lift(chair).size(), 1u);
  EXPECT_EQ(floor.code(5, 0), kCellSlot);
  EXPECT_EQ(floor.slot(5, 0)->chair, kNoPiece);
  EXPECT_TRUE(tryPlace(floor, "Furniture_0201", 270, 5, 0));
}

TEST_F(LayoutRules, WritingRenumbersTheKeysAndClampsTheComfort) {
  fw::Value record = fw::Value::record();
  // Nine 3 x 3 tables (14 each) and a small one (4): 130, stacked on one cell (loading
  // does not check), keyed as an old editor might have left them.
  for (int i = 0; i < 9; ++i) record.rec().set("piece_" + std::to_string(9 - i), entry("Furniture_0004", 24, 24, 0, 0, 0));
  record.rec().set("furniture_40", entry("Furniture_0003", 8, 16, 0, 0, 0));
  ShopFloor floor;
  floor.load(record);
  EXPECT_DOUBLE_EQ(floor.comfortValue(), 130);
  EXPECT_DOUBLE_EQ(floor.comfortValueScale(100), 1);
  EXPECT_DOUBLE_EQ(layoutComfort(record), 100);
  double comfort = -1;
  const fw::Value written = floor.write(100, comfort);
  EXPECT_DOUBLE_EQ(comfort, 100);
  ASSERT_EQ(written.rec().size(), 10u);
  int n = 0;
  for (const auto& [key, e] : written.rec()) {
    EXPECT_EQ(key, "furniture_" + std::to_string(n++));
    EXPECT_EQ(e.rec().size(), 6u);
  }
  EXPECT_EQ(written.get("furniture_9").get("id").str(), "Furniture_0003");
  // Everything lifted: an empty record and no comfort.
  while (!floor.pieces().empty()) floor.lift(floor.pieces().front().key);
  EXPECT_TRUE(floor.write(100, comfort).rec().empty());
  EXPECT_DOUBLE_EQ(comfort, 0);
  // The default layout goes through unchanged but for its order.
  ShopFloor defaults;
  defaults.load(newGameShopLayout());
  const fw::Value again = defaults.write(100, comfort);
  EXPECT_EQ(again.rec().size(), 14u);
  EXPECT_DOUBLE_EQ(comfort, 58);
}

TEST_F(LayoutRules, EveryReaderLeavesOutBadEntriesWithOneDebugLineEach) {
  fw::Value record = fw::Value::record();
  record.rec().set("furniture_0", entry("Furniture_0001", 40, 24, 2, 0, 0));
  record.rec().set("furniture_1", fw::Value(7));
  record.rec().set("furniture_2", entry("Furniture_9999", 40, 24, 2, 0, 0));
  record.rec().set("furniture_3", entry("Furniture_0001", 200, 24, 12, 2, 0));  // rows 2..4
  fw::Value words = entry("Furniture_0200", 40, 8, 2, 0, 270);
  words.rec().set("x", "forty");
  record.rec().set("furniture_4", words);
  record.rec().set("furniture_5", entry("Furniture_0200", 40, 8, 2, 0, 45));
  fw::Value negative = entry("Furniture_0200", 40, 8, 2, 0, 270);
  negative.rec().set("grid_x", -3);
  record.rec().set("furniture_6", negative);
  record.rec().set("furniture_7", entry("Furniture_0200", 40, 8, 2, 0, 270));
  fw::log::LogCapture cap;
  const std::vector<LayoutEntry> kept = readLayoutRecord(record, furnitureSizes(), "test");
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].key, "furniture_0");
  EXPECT_EQ(kept[1].key, "furniture_7");
  EXPECT_EQ(cap.lines().size(), 6u);
  for (const std::string& line : cap.lines()) EXPECT_NE(line.find("test: shop layout entry furniture_"), std::string::npos) << line;
  // The editor, the rooms and the start-up comfort read the same two pieces.
  ShopFloor floor;
  floor.load(record);
  EXPECT_EQ(floor.pieces().size(), 2u);
  EXPECT_DOUBLE_EQ(layoutComfort(record), 6 + 3);
  // Not a record at all: an empty floor.
  EXPECT_TRUE(readLayoutRecord(fw::Value("furniture"), furnitureSizes(), "test").empty());
  EXPECT_DOUBLE_EQ(layoutComfort(fw::Value::array({1, 2})), 0);
}

TEST_F(LayoutRules, SeatCellsNeedAFinalBarForASingleSeat) {
  struct Case {
    const char* cell;
    std::size_t seats;
  };
  const Case cases[] = {
      {"0,-0.5,3|", 1}, {"0,-0.5,3", 0}, {"", 0}, {"none", 0},
      {"0,-1,3|0,1,1", 2}, {"-0.5,-1,3|0.5,-1,3|-0.5,1,1|0.5,1,1", 4}, {"a,b,c|0,1,1", 1}, {"0,1|", 0},
  };
  fw::log::LogCapture cap;
  for (const Case& k : cases) EXPECT_EQ(parseSeats(fw::Value(k.cell), "test").size(), k.seats) << k.cell;
  const std::vector<SeatOffset> s = parseSeats(fw::Value("-0.5,1,1|"), "test");
  ASSERT_EQ(s.size(), 1u);
  EXPECT_DOUBLE_EQ(s[0].dx, -0.5);
  EXPECT_DOUBLE_EQ(s[0].dy, 1);
  EXPECT_EQ(s[0].dir, 1);
}

// Each table's slots are exactly its seats' cells, in every direction: the shapes and the
// "Seat" cells of the furniture table agree.
TEST_F(LayoutRules, EveryTablesSeatsLieOnItsChairSlots) {
  for (const char* id : {"Furniture_0001", "Furniture_0002", "Furniture_0003", "Furniture_0004", "Furniture_0005",
                         "Furniture_0006"})
    for (int dir : {0, 90, 180, 270}) {
      SCOPED_TRACE(testing::Message() << id << " at " << dir);
      const FurnitureRow r = row(id);
      const std::vector<SeatOffset> seatList = parseSeats(r.seatCell, id);
      ASSERT_FALSE(seatList.empty());
      const FloorPiece p = makePiece(r, dir, 0, 0);
      std::vector<std::pair<int, int>> slots, seats;
      for (int j = 0; j < p.box.h; ++j)
        for (int i = 0; i < p.box.w; ++i) {
          EXPECT_FALSE(p.furnitureBlocks_desk.at(i, j) >= 0 && p.furnitureBlocks.at(i, j) < 0) << "desk outside the shape";
          if (p.furnitureBlocks.at(i, j) >= 0 && p.furnitureBlocks_desk.at(i, j) < 0) slots.emplace_back(i, j);
        }
      for (const SeatOffset& s : seatList) {
        const TurnedSeat t = turnSeatOffset(s, dir);
        seats.emplace_back(static_cast<int>(std::floor(p.box.w / 2.0 + t.rx)), static_cast<int>(std::floor(p.box.h / 2.0 + t.ry)));
      }
      std::sort(slots.begin(), slots.end());
      std::sort(seats.begin(), seats.end());
      EXPECT_EQ(slots, seats);
    }
}

TEST_F(LayoutRules, StockCountsAddUpToTheCapAndDisappearAtZero) {
  fw::Value stock = fw::Value::record();
  const DataTable& table = coreGlobal.Localdata_Furniture;
  EXPECT_DOUBLE_EQ(inventory_count(stock, "Furniture_0002"), 0);
  inventory_add(stock, table, "Furniture_0002", 3);  // MaxStack 4
  EXPECT_DOUBLE_EQ(inventory_count(stock, "Furniture_0002"), 3);
  inventory_add(stock, table, "Furniture_0002", 3);
  EXPECT_DOUBLE_EQ(inventory_count(stock, "Furniture_0002"), 4);
  // A piece lifted off the floor comes back even over the cap.
  inventory_return(stock, "Furniture_0002", 1);
  EXPECT_DOUBLE_EQ(inventory_count(stock, "Furniture_0002"), 5);
  struct Case {
    double count, take;
    bool present;
  };
  for (const Case& k : {Case{1, 1, false}, Case{1, 2, false}, Case{3, 1, true}, Case{0, 1, false}}) {
    fw::Value s = fw::Value::record();
    if (k.count > 0) s.rec().set("Furniture_0001", k.count);
    inventory_delete(s, "Furniture_0001", k.take);
    EXPECT_EQ(s.rec().has("Furniture_0001"), k.present) << k.count << " - " << k.take;
    if (k.present) {
      EXPECT_DOUBLE_EQ(inventory_count(s, "Furniture_0001"), k.count - k.take);
    }
  }
  // A damaged stock: a count that is no number reads 0 and the next add replaces it.
  fw::log::LogCapture cap;
  stock.rec().set("Furniture_0001", "many");
  EXPECT_DOUBLE_EQ(inventory_count(stock, "Furniture_0001"), 0);
  inventory_add(stock, table, "Furniture_0001", 2);
  EXPECT_DOUBLE_EQ(inventory_count(stock, "Furniture_0001"), 2);
  inventory_add(stock, table, "Furniture_9999", 1);
  EXPECT_FALSE(stock.rec().has("Furniture_9999"));
  fw::Value notAStock("stock");
  inventory_add(notAStock, table, "Furniture_0001", 1);
  EXPECT_TRUE(notAStock.isString());
  EXPECT_GE(cap.lines().size(), 3u);
}

}  // namespace
