// The furniture layout editor driven with the keys, the pad's verbs and direct snaps in a
// layout room: where a ghost snaps, how it turns, what confirming, cancelling and placing do
// to the floor and the stock, lifting pieces and tables with their chairs, the record and
// comfort written on leaving, the shop bar's paging, buying and lock text, the key hints,
// and furniture whose art is missing.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/files/paths.hpp"
#include "game/core/language/localisation.hpp"
#include "game/shop/layout/furniture_inventory.hpp"
#include "game/shop/layout/obj_layout_beveragesShop.hpp"
#include "tests/game/shop/plan_world.hpp"

using namespace plantest;
namespace vk = fw::input::vk;

namespace {

// Builds one saved piece as the layout record holds it. The centre is measured from the floor's
// corner at 16 pixels a cell: a 1 x 3 table at cell (0, 0) with direction 0 gets x = 8 and y = 24.
fw::Value entry(const char* id, int gx, int gy, int dir) {
  // The centre as the record keeps it: the box's middle less the floor's corner.
  const auto row = furnitureRow(id);
  // The box is the one after turning, so a quarter turn swaps width and height before the centre
  // is worked out. An id without a furniture row counts as 1 x 1.
  const CellBox box = turnedBox(row ? row->width : 1, row ? row->height : 1, dir);
  fw::Value r = fw::Value::record();
  r.rec().set("id", id);
  r.rec().set("x", 16.0 * gx + 8.0 * box.w);
  r.rec().set("y", 16.0 * gy + 8.0 * box.h);
  r.rec().set("grid_x", gx);
  r.rec().set("grid_y", gy);
  r.rec().set("dir", dir);
  return r;
}

// A 1 x 3 table at column 0 (slots at rows 0 and 2 facing down and up) with its two chairs.
fw::Value tableWithChairs() {
  // The chairs face the way their slots ask: direction 270 is facing 3, down, for the top slot,
  // and 90 is up for the bottom one. A chair turned any other way would not fit its slot.
  fw::Value rec = fw::Value::record();
  rec.rec().set("furniture_0", entry("Furniture_0200", 0, 0, 270));  // before its table: still seated
  rec.rec().set("furniture_1", entry("Furniture_0001", 0, 0, 0));
  rec.rec().set("furniture_2", entry("Furniture_0200", 0, 2, 90));
  return rec;
}

// Tests fill the furniture record, the stock and the money first and call enter() or editFloor()
// afterwards, because the editor builds its pieces and cards from them on entering.
class LayoutEditor : public PlanWorld {
 protected:
  // The base set-up runs first, then its shop values are replaced by an empty floor, an empty
  // stock, a comfort maximum of 100 and enough money that price matters only where a test lowers
  // it.
  void SetUp() override {
    PlanWorld::SetUp();
    rt.addRoom(fw::test::testRoom("room_beveragesShop_0_layout", 336, 208));
    shopGlobal.FurnitureData_beveragesShop = fw::Value::record();
    shopGlobal.ComfortValue_max = 100;
    uiGlobal.inventory_furniture = fw::Value::record();
    uiGlobal.money = 10000;
  }
  // The input source is set before the editor exists, so its first frame already runs with that
  // source. One idle frame follows, and tests then read a floor and cards that are set up.
  obj_layout_beveragesShop* enter(InputSource source = InputSource::Gamepad) {
    uiGlobal.input_source = source;
    EXPECT_TRUE(rt.start(room("room_beveragesShop_0_layout")));
    rt.create<obj_layout_drawOutline>(0, 0, "Instances");
    auto* ed = rt.create<obj_layout_beveragesShop>(0, 0, "Instances");
    idle(1);
    return ed;
  }
  // The bar slid away: floor editing with a pad.
  obj_layout_beveragesShop* editFloor(InputSource source = InputSource::Gamepad) {
    // The C key starts the bar's slide, and 31 frames outlast it. The state check stops a test
    // from going on with the keys still meant for the cards.
    auto* ed = enter(source);
    tap('C');
    idle(31);
    EXPECT_TRUE(ed->StateMachine.is(LayoutState::hide));
    return ed;
  }
  // Makes a ghost without going through a card, so neither stock nor money is checked. The id and
  // the direction must be set before init_function, which takes them up; the frame after it lets
  // the ghost snap to the cursor cell when a pad is in use.
  obj_layout_furniture_hover* inHand(const char* id, int dir = 0) {
    auto* g = rt.create<obj_layout_furniture_hover>(-9999, -9999, "Instances");
    g->furnitureID = id;
    g->direction = dir;
    g->init_function();
    idle(1);
    return g;
  }
  // Looked up anew at every call, because placing, cancelling and lifting create or destroy the
  // ghost and a kept pointer could be stale. Null means that nothing is in hand.
  obj_layout_furniture_hover* ghost() const { return rt.first<obj_layout_furniture_hover>(); }
  int pieces(const char* id = nullptr) {
    int n = 0;
    // A null id counts every piece on the floor.
    rt.each<obj_layout_furniture>([&](obj_layout_furniture& p) { n += !id || p.furnitureID == id; });
    return n;
  }
  static double stock(const char* id) { return inventory_count(uiGlobal.inventory_furniture, id); }
  static void setStock(const char* id, double n) { uiGlobal.inventory_furniture.rec().set(id, n); }
  // Steps right and down only and relies on the cursor wrapping to reach cells behind it. The
  // target must lie on the floor, columns 0 to 12 and rows 0 to 3, or the loops never end.
  void cursorTo(obj_layout_beveragesShop* ed, int c, int r) {
    while (ed->selected_grid_x != c) tap(vk::Right);
    while (ed->selected_grid_y != r) tap(vk::Down);
  }
  // Interact, then the placing alarm's five frames.
  void confirm() {
    tap('F');
    idle(5);
  }
  std::vector<std::string> keys(const fw::Value& rec) const {
    std::vector<std::string> out;
    for (const auto& m : rec.rec()) out.push_back(m.first);
    return out;
  }
};

// --- snapping, turning, placing ------------------------------------------------------------

TEST_F(LayoutEditor, GhostsSnapToTheNearerCellEdgeOrTheCellCentre) {
  // The floor starts at x = 16 with cells of 16 pixels, so 16 + 64 + 7 is cell 4 at offset 7. A
  // piece an even number of cells wide centres on a cell edge and picks the nearer one; an odd
  // width centres on the cell itself. Cell 4's centre is 16 + 64 + 8 = 88, with the left column at
  // 3.
  editFloor(InputSource::Keyboard);
  struct Case {
    const char* id;
    double mx;
    int grid_x;
    double x;
  } cases[] = {
      {"Furniture_0002", 16 + 64 + 7, 3, 80},  // two wide, offset 7: the edge between cells 3 and 4
      {"Furniture_0002", 16 + 64 + 8, 4, 96},  // offset 8 counts as the right half
      {"Furniture_0004", 16 + 64 + 7, 3, 88},  // three wide: the centre of cell 4 either way
      {"Furniture_0004", 16 + 64 + 8, 3, 88},
      {"Furniture_0200", 224, 13, 232},  // the grid's right edge counts as over it: column 13
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " at " + std::to_string(c.mx));
    auto* g = inHand(c.id);
    g->snapMouse(c.mx, 120);
    EXPECT_EQ(g->grid_x, c.grid_x);
    EXPECT_EQ(g->x, c.x);
    EXPECT_TRUE(g->adsorb);
    // Column 13 is one past the last, 12. The ghost still snaps there, so adsorb holds, but it may
    // not be placed.
    if (c.grid_x == 13) {
      EXPECT_FALSE(g->placeable);
    }
    rt.destroy(g->id());
    idle(1);
  }
  // Off the grid: not snapped, nothing placeable.
  auto* g = inHand("Furniture_0200");
  // x = 15 is one pixel left of the floor, and the same height was on the floor in the cases
  // above.
  g->snapMouse(15, 120);
  EXPECT_FALSE(g->adsorb);
  EXPECT_EQ(g->grid_x, -1);
  EXPECT_FALSE(g->placeable);
}

// The right edge of column 12 is 16 + 13 * 16 = 224, so the two-wide table covers columns 12 and
// 13 and fails on the second. A chair has an odd width and centres at 16 + 12 * 16 + 8 = 216.
TEST_F(LayoutEditor, OnTheCursorsLastColumnATwoWideTableFailsOnColumnThirteenAndAChairCentres) {
  auto* ed = editFloor();
  cursorTo(ed, 12, 0);
  auto* table = inHand("Furniture_0002");
  EXPECT_EQ(table->grid_x, 12);
  EXPECT_EQ(table->x, 224);  // the edge right of the cursor cell
  EXPECT_FALSE(table->placeable);
  // The marks are indexed from the candidate's own left column, so 1 here is column 13 of the
  // floor. Negative entries are skipped as cells without a verdict; the others must be 0, the mark
  // of a blocked cell.
  const CellMarks& m = table->candidate().furnitureBlocks;
  for (int j = 0; j < m.height(); ++j)
    if (m.at(1, j) >= 0) {
      EXPECT_EQ(m.at(1, j), 0) << "row " << j << " of column 13";
    }
  rt.destroy(table->id());
  idle(1);
  auto* chair = inHand("Furniture_0200");
  EXPECT_EQ(chair->grid_x, 12);
  EXPECT_EQ(chair->grid_y, 0);
  EXPECT_EQ(chair->x, 216);
  EXPECT_EQ(chair->y, 120);
}

// The R key turns by -90 and wraps: 0 to 270, then 180, 90 and 0 after three more. The wheel goes
// the other way, 0 to 90. Width and height swap at each quarter turn, so the box must always be
// read together with the direction.
TEST_F(LayoutEditor, TurnsWithTheKeysAndTheWheelAndSwapsTheBox) {
  editFloor(InputSource::Keyboard);
  auto* g = inHand("Furniture_0001");
  tap('R');
  EXPECT_EQ(g->direction, 270);
  EXPECT_EQ(g->width, 3);  // a 1 x 3 table across three cells of one row
  EXPECT_EQ(g->height, 1);
  taps('R', 3);
  EXPECT_EQ(g->direction, 0);
  EXPECT_EQ(g->width, 1);
  wheel(1);
  EXPECT_EQ(g->direction, 90);
  EXPECT_EQ(g->width, 3);
  // With a pad the shoulders turn it, left +90 and right -90.
  uiGlobal.input_source = InputSource::Gamepad;
  tap('Q');
  EXPECT_EQ(g->direction, 180);
  tap('E');
  tap('E');
  EXPECT_EQ(g->direction, 0);
}

// Confirming only sets an alarm of five frames, and the ghost stays in hand until it runs. Six
// idle frames outlast that alarm, so a placement that survived the cancel would show up as a
// piece, a lower stock or a taken cell.
TEST_F(LayoutEditor, BackTheFrameAfterConfirmingDropsTheGhostBeforeItPlaces) {
  auto* ed = editFloor();
  setStock("Furniture_0001", 2);
  // Row 1 and not 0: the table is three cells high and centred on the cursor cell, so it covers
  // rows 0 to 2. On row 0 it would reach above the floor.
  cursorTo(ed, 0, 1);
  auto* g = inHand("Furniture_0001");
  ASSERT_TRUE(g->placeable);
  tap('F');
  tap(vk::Escape);
  idle(6);
  EXPECT_FALSE(ghost());
  EXPECT_EQ(pieces(), 0);
  EXPECT_EQ(stock("Furniture_0001"), 2);
  EXPECT_EQ(ed->floor().code(0, 1), kCellFree);
  EXPECT_TRUE(rt.exists<obj_layout_beveragesShop>()) << "the cancelling press does not also leave";
}

// Being placeable when the key is pressed is not enough: the check is made again when the alarm
// runs, against the cell the ghost is on by then. A refused placement costs no stock and leaves
// the ghost in hand.
TEST_F(LayoutEditor, APlacementThatNoLongerPassesWhenItsAlarmRunsIsDropped) {
  fw::Value rec = fw::Value::record();
  // This table fills column 1, so column 0 is free for the ghost and one step right puts it on top
  // of the first table.
  rec.rec().set("furniture_0", entry("Furniture_0001", 1, 0, 0));
  shopGlobal.FurnitureData_beveragesShop = rec;
  auto* ed = editFloor();
  setStock("Furniture_0001", 1);
  cursorTo(ed, 0, 1);
  auto* g = inHand("Furniture_0001");
  ASSERT_TRUE(g->placeable);
  tap('F');         // the alarm is set ...
  tap(vk::Right);   // ... and the ghost moves onto the other table before it runs
  idle(5);
  EXPECT_EQ(pieces(), 1);
  EXPECT_EQ(stock("Furniture_0001"), 1);
  EXPECT_TRUE(ghost());
  EXPECT_FALSE(ghost()->placeable);
}

// The parameter pairs the chairs in stock at the start with whether the ghost is still there after
// two are placed. With 2 the stock runs out and the ghost goes; with 3 one is left and it stays.
class PlacingFromStock : public LayoutEditor, public ::testing::WithParamInterface<std::pair<double, bool>> {};

TEST_P(PlacingFromStock, TheGhostStaysWhileStockIsLeft) {
  const auto [stockBefore, ghostStays] = GetParam();
  fw::Value rec = fw::Value::record();
  rec.rec().set("furniture_0", entry("Furniture_0001", 0, 0, 0));
  shopGlobal.FurnitureData_beveragesShop = rec;
  auto* ed = editFloor();
  setStock("Furniture_0200", stockBefore);
  // The cursor starts on (0, 0), which is the table's top slot, so no movement is needed for the
  // first chair.
  auto* g = inHand("Furniture_0200", 270);  // the top slot faces down
  ASSERT_TRUE(g->placeable);
  confirm();
  EXPECT_EQ(pieces("Furniture_0200"), 1);
  ASSERT_TRUE(ghost()) << "stock is left after the first";
  // Two turns of +90 take 270 past 360 to 90, the way the bottom slot faces.
  taps('Q', 2);  // the bottom slot faces up
  cursorTo(ed, 0, 2);
  ASSERT_TRUE(ghost()->placeable);
  confirm();
  EXPECT_EQ(pieces("Furniture_0200"), 2);
  EXPECT_EQ(static_cast<bool>(ghost()), ghostStays);
  // At zero the entry is removed from the inventory record rather than kept as 0; the count below
  // still reads 0 for the missing key.
  EXPECT_EQ(uiGlobal.inventory_furniture.rec().has("Furniture_0200"), ghostStays);
  EXPECT_EQ(stock("Furniture_0200"), stockBefore - 2);
}

INSTANTIATE_TEST_SUITE_P(Stock, PlacingFromStock,
                         ::testing::Values(std::pair{2.0, false}, std::pair{3.0, true}));

// --- lifting -------------------------------------------------------------------------------

TEST_F(LayoutEditor, ALiftedChairLeavesItsSlotAndALiftedTableTakesItsChairsBack) {
  shopGlobal.FurnitureData_beveragesShop = tableWithChairs();
  auto* ed = editFloor();
  ASSERT_EQ(pieces(), 3);
  EXPECT_EQ(ed->comfortValue, 6 + 3 + 3);  // the chair before its table is seated all the same
  ASSERT_TRUE(ed->floor().slot(0, 0));
  EXPECT_NE(ed->floor().slot(0, 0)->chair, kNoPiece);

  // The top chair: a lifting ghost at direction 0, the slot free with its facing, one back.
  tap('F');
  ASSERT_TRUE(rt.first<obj_layout_furniture_hover_single>());
  EXPECT_EQ(ghost()->direction, 0);
  EXPECT_FALSE(ghost()->placeable) << "facing right, not the slot's way";
  EXPECT_EQ(pieces(), 2);
  EXPECT_EQ(ed->floor().code(0, 0), kCellSlot);
  EXPECT_EQ(ed->floor().slot(0, 0)->facing, 3);
  EXPECT_EQ(ed->floor().slot(0, 0)->chair, kNoPiece);
  EXPECT_EQ(stock("Furniture_0200"), 1);
  EXPECT_EQ(ed->comfortValue, 9);
  // One turn of -90 takes the ghost from 0 to 270, which is facing 3.
  tap('E');  // turned to the slot's facing it fits again
  EXPECT_EQ(ghost()->direction, 270);
  EXPECT_TRUE(ghost()->placeable);
  tap(vk::Escape);  // cancelled: it stays in stock
  idle(1);
  EXPECT_FALSE(ghost());
  EXPECT_EQ(stock("Furniture_0200"), 1);

  // The table: it and its other chair go back, the comfort with them.
  tap(vk::Down);
  tap('F');
  EXPECT_EQ(pieces(), 0);
  EXPECT_EQ(stock("Furniture_0001"), 1);
  EXPECT_EQ(stock("Furniture_0200"), 2);
  EXPECT_EQ(ed->comfortValue, 0);
  // The slots belong to the table. If one outlived it, a chair could be set down facing nothing.
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(ed->floor().code(0, r), kCellFree);
    EXPECT_FALSE(ed->floor().slot(0, r));
  }
}

// MaxStack limits buying, not lifting. With the limit applied here, a piece lifted at a full stack
// of 16 would vanish from both the floor and the stock.
TEST_F(LayoutEditor, ALiftedPieceGoesBackToStockEvenAtItsMaxStack) {
  shopGlobal.FurnitureData_beveragesShop = tableWithChairs();
  setStock("Furniture_0200", 16);  // the row's MaxStack
  editFloor();
  tap('F');
  EXPECT_EQ(stock("Furniture_0200"), 17);
}

// --- leaving -------------------------------------------------------------------------------

TEST_F(LayoutEditor, LeavingRenumbersTheRecordAndTravelsToThePreparationRoom) {
  fw::Value rec = fw::Value::record();
  const fw::Value base = tableWithChairs();
  rec.rec().set("furniture_0", base.get("furniture_1"));
  rec.rec().set("furniture_3", base.get("furniture_0"));
  rec.rec().set("furniture_7", base.get("furniture_2"));
  shopGlobal.FurnitureData_beveragesShop = rec;
  enter();
  EXPECT_FALSE(coreGlobal.timeFlow);
  EXPECT_FALSE(uiGlobal.HUD);
  tap(vk::Escape);
  EXPECT_EQ(keys(shopGlobal.FurnitureData_beveragesShop),
            (std::vector<std::string>{"furniture_0", "furniture_1", "furniture_2"}));
  EXPECT_EQ(shopGlobal.ComfortValue, 12);
  EXPECT_EQ(coreGlobal.target_room, room("room_beveragesShop_0_preparation"));
  EXPECT_EQ(coreGlobal.target_x, 156);
  EXPECT_EQ(coreGlobal.target_y, 64);
  EXPECT_EQ(coreGlobal.target_direction, 270);
}

// Thirteen tables of 10 comfort make 130. They all stand on one cell, which shows that loading
// counts every recorded piece without an overlap check. The editor keeps the raw 130, while the
// bar's scale stops at 1 and the written value at the maximum of 100.
TEST_F(LayoutEditor, ComfortAboveTheMaximumFillsTheBarAndIsWrittenClamped) {
  fw::Value rec = fw::Value::record();
  for (int i = 0; i < 13; ++i) rec.rec().set("furniture_" + std::to_string(i), entry("Furniture_0002", 0, 0, 0));
  shopGlobal.FurnitureData_beveragesShop = rec;
  auto* ed = enter();
  EXPECT_EQ(ed->comfortValue, 130);
  EXPECT_EQ(ed->comfortValueScale, 1);
  tap(vk::Escape);
  EXPECT_EQ(shopGlobal.ComfortValue, 100);
}

// The 40 stands for a value left from an earlier layout. It must be overwritten with 0, because
// the comfort is worked out again from the pieces and not adjusted.
TEST_F(LayoutEditor, AnEmptyRecordLeavesAnEmptyFloorAndWritesNothing) {
  shopGlobal.ComfortValue = 40;
  auto* ed = enter();
  EXPECT_EQ(pieces(), 0);
  EXPECT_EQ(ed->comfortValueScale, 0);
  tap(vk::Escape);
  EXPECT_TRUE(shopGlobal.FurnitureData_beveragesShop.rec().empty());
  EXPECT_EQ(shopGlobal.ComfortValue, 0);
}

TEST_F(LayoutEditor, TheCursorCellWrapsAndIgnoresDiagonals) {
  auto* ed = editFloor();
  tap(vk::Left);
  EXPECT_EQ(ed->selected_grid_x, 12);
  tap(vk::Right);
  EXPECT_EQ(ed->selected_grid_x, 0);
  tap(vk::Up);
  EXPECT_EQ(ed->selected_grid_y, 3);
  // Both keys go down within one frame; two taps would be two plain moves. If either key counted,
  // the cursor would leave (0, 3), since right leads to column 1 and down changes the row.
  frame([&] {
    devices.keyDown(vk::Right);
    devices.keyDown(vk::Down);
  });
  frame([&] {
    devices.keyUp(vk::Right);
    devices.keyUp(vk::Down);
  });
  EXPECT_EQ(ed->selected_grid_x, 0);
  EXPECT_EQ(ed->selected_grid_y, 3);
  // Back up, the cell is (0, 0) again.
  tap('C');
  idle(31);
  EXPECT_TRUE(ed->StateMachine.is(LayoutState::activation));
  EXPECT_EQ(ed->selected_grid_y, 0);
}

// --- the shop bar --------------------------------------------------------------------------

class LayoutBar : public LayoutEditor {
 protected:
  // A furniture table of eight tables (the first table's art) and one chair.
  void eightTables() {
    // Replaces the furniture table, so it has to run before enter(), which makes the cards from
    // it. The seat field is quoted because it contains commas itself. Eight tables against six
    // cards leave two pages beyond the first, offsets 1 and 2.
    std::string csv =
        "ID,Type,Sprite,CollisionSprite,Furniture_Width,Furniture_Height,Seat,Comfort_Value,Price,MaxStack,UnlockLevel\n";
    for (int i = 1; i <= 8; ++i)
      csv += "Furniture_100" + std::to_string(i) +
             ",Table,spr_furniture_0001,spr_furniture_0001_collision,1,3,\"0,-1,3|0,1,1\",6,100,6,0\n";
    csv += "Furniture_0200,Chair,spr_furniture_0200,spr_furniture_0200_collision,1,1,,3,40,16,0\n";
    coreGlobal.Localdata_Furniture =
        std::make_shared<const fw::files::CsvTable>(fw::files::parseCsv(csv, "Customization_furniture.csv"));
  }
  // Gives an empty string where the bar has no card at that index, so a comparison fails plainly
  // instead of reading through null.
  std::string shownOn(obj_layout_beveragesShop* ed, int i) const {
    auto* c = ed->card(i);
    return c ? c->furnitureID : std::string();
  }
};

// The piece shown is the offset plus the card's index. On the last card the next press raises the
// offset, 1 + 5 giving the seventh piece, until offset 2 shows the eighth; one more wraps to the
// start. Going left from there wraps to offset 2 and card 5, and the next press moves the card
// before any paging.
TEST_F(LayoutBar, TheVerbsPageThroughEightPiecesAndWrapBothWays) {
  eightTables();
  auto* ed = enter(InputSource::Keyboard);
  ASSERT_EQ(ed->buttonList.size(), 6u);
  taps(vk::Right, 5);
  EXPECT_EQ(ed->selected_button, 5);
  struct Step {
    int key, offset, selected;
    const char* shown;
  } steps[] = {
      {vk::Right, 1, 5, "Furniture_1007"}, {vk::Right, 2, 5, "Furniture_1008"}, {vk::Right, 0, 0, "Furniture_1001"},
      {vk::Left, 2, 5, "Furniture_1008"},  {vk::Left, 2, 4, "Furniture_1007"},
  };
  for (const Step& s : steps) {
    tap(s.key);
    EXPECT_EQ(ed->buttonIndexOffset, s.offset);
    EXPECT_EQ(ed->selected_button, s.selected);
    EXPECT_EQ(shownOn(ed, ed->selected_button), s.shown);
    // Counts the cards marked as selected, so a mark left behind on the old card after paging or
    // wrapping is caught.
    int selectedCards = 0;
    for (int i = 0; i < 6; ++i) selectedCards += ed->card(i)->selected;
    EXPECT_EQ(selectedCards, 1);
  }
}

// Paging by arrow moves the cards under the selection: piece 1 is offset 0 + card 1 before and
// offset 1 + card 0 after, so the same furniture stays selected. The offset stops at 8 - 6 = 2,
// and the third click to the right changes nothing.
TEST_F(LayoutBar, TheArrowsPageWithoutWrappingAndKeepTheSelectedPiece) {
  eightTables();
  auto* ed = enter(InputSource::Keyboard);
  auto* left = rt.first<obj_layout_beveragesShop_leftArrow>();
  auto* right = rt.first<obj_layout_beveragesShop_rightArrow>();
  tap(vk::Right);  // card 1: Furniture_1002
  left->click_function();
  EXPECT_EQ(ed->buttonIndexOffset, 0) << "nothing before the first";
  right->click_function();
  EXPECT_EQ(ed->buttonIndexOffset, 1);
  EXPECT_EQ(ed->selected_button, 0);
  EXPECT_EQ(shownOn(ed, 0), "Furniture_1002");
  right->click_function();
  right->click_function();
  EXPECT_EQ(ed->buttonIndexOffset, 2) << "nothing after the last";
  left->click_function();
  EXPECT_EQ(ed->buttonIndexOffset, 1);
}

// There are two tabs, tables and chairs, and going past either end does nothing. Card 1 is
// selected first so that a refused switch, which keeps it, can be told from a real one, which
// resets the selection to 0.
TEST_F(LayoutBar, TabsSwitchCategoriesOnlyToAnotherTab) {
  auto* ed = enter(InputSource::Keyboard);
  tap(vk::Right);
  tap('Q');  // the first tab has none to its left
  EXPECT_EQ(ed->selected_tag, 0);
  EXPECT_EQ(ed->selected_button, 1);
  tap('E');
  EXPECT_EQ(ed->selected_tag, 1);
  EXPECT_EQ(ed->buttonList.size(), 4u);  // the four chairs
  EXPECT_EQ(ed->selected_button, 0);
  EXPECT_EQ(shownOn(ed, 0), "Furniture_0200");
  tap('E');
  EXPECT_EQ(ed->selected_tag, 1);
  // Four chairs: the verbs wrap at both ends, the arrows do nothing.
  tap(vk::Left);
  EXPECT_EQ(ed->selected_button, 3);
  tap(vk::Right);
  EXPECT_EQ(ed->selected_button, 0);
  rt.first<obj_layout_beveragesShop_rightArrow>()->click_function();
  EXPECT_EQ(ed->buttonIndexOffset, 0);
}

// Pieces on the floor count towards MaxStack along with those in stock: 2 + 1 = 3 leaves room for
// one, and the purchase fills it to 4. The second try has money to spare, so the stack limit is
// the sole reason it is refused.
TEST_F(LayoutBar, BuyingNeedsTheMoneyTheLevelAndRoomUnderMaxStack) {
  // Furniture_0002: 220, MaxStack 4; two on the floor and one in stock leave room for one.
  fw::Value rec = fw::Value::record();
  rec.rec().set("furniture_0", entry("Furniture_0002", 0, 0, 0));
  rec.rec().set("furniture_1", entry("Furniture_0002", 3, 0, 0));
  shopGlobal.FurnitureData_beveragesShop = rec;
  setStock("Furniture_0002", 1);
  uiGlobal.money = 220;
  auto* ed = enter(InputSource::Keyboard);
  tap(vk::Right);
  ASSERT_EQ(ed->card(1)->furnitureID, "Furniture_0002");
  tap('Z');  // exactly the price
  EXPECT_EQ(uiGlobal.money, 0);
  EXPECT_EQ(stock("Furniture_0002"), 2);
  EXPECT_EQ(ed->card(1)->count, 2);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(ed->card(i)->priceColor, 255) << "every price above the money is red";
  uiGlobal.money = 1000;
  tap('Z');
  EXPECT_EQ(stock("Furniture_0002"), 2) << "two placed and two in stock fill the four";
  EXPECT_EQ(uiGlobal.money, 1000);
}

// Favour level 2 is below the 3 that this piece needs. It has one in stock and the money is ample,
// so the lock alone can be what refuses both keys.
TEST_F(LayoutBar, ALockedCardShowsItsLevelAndTakesNeitherBuyingNorTakingIntoHand) {
  const char* src = std::getenv("FW_SOURCE_DIR");
  fw::files::setGameRoot(src ? src : ".");
  // The text table and the language must be in place before the editor is entered, as the card's
  // lock text is checked in that language.
  ASSERT_TRUE(loadLocalisationTable());
  ASSERT_TRUE(localisation().setLanguage("Chinese"));
  shopGlobal.level_favorability_beveragesShop = 2;
  setStock("Furniture_0004", 1);
  auto* ed = enter(InputSource::Keyboard);
  taps(vk::Right, 3);
  auto* c = ed->card(3);
  ASSERT_EQ(c->furnitureID, "Furniture_0004");
  EXPECT_FALSE(c->unlock);
  EXPECT_EQ(c->text, "等级3解锁");
  tap('Z');
  tap('F');
  EXPECT_EQ(stock("Furniture_0004"), 1);
  EXPECT_EQ(uiGlobal.money, 10000);
  EXPECT_FALSE(ghost());
  EXPECT_TRUE(ed->StateMachine.is(LayoutState::activation));
}

// Taking into hand needs a stock of at least one, so the first press does nothing. After buying,
// the same key makes the ghost and starts the bar sliding away, while the stock stays at 1.
TEST_F(LayoutBar, ACardWithoutStockBuysButOnlyThenTakesIntoHand) {
  auto* ed = enter(InputSource::Gamepad);
  ASSERT_EQ(ed->card(0)->count, 0);
  tap('F');
  EXPECT_FALSE(ghost());
  tap('Z');
  EXPECT_EQ(ed->card(0)->count, 1);
  tap('F');
  ASSERT_TRUE(ghost());
  EXPECT_TRUE(ed->card(0)->confirm);
  EXPECT_TRUE(ed->StateMachine.is(LayoutState::moveIn));
  EXPECT_EQ(stock(ed->card(0)->furnitureID.c_str()), 1) << "the stock goes down only when it is set down";
}

// --- key hints, bad art --------------------------------------------------------------------

TEST_F(LayoutEditor, EachStateShowsItsKeyHintsWithTheGlyphsOfTheSourceInUse) {
  // Each row alternates a text key with the sprite of its key or button, and the order counts
  // because the whole row is compared. With a ghost in hand the preview hint gives way to the one
  // for turning, and while the bar is sliding the row is empty.
  struct Case {
    LayoutState state;
    bool ghost;
    InputSource source;
    const char* family;
    std::vector<std::string_view> row;
  } cases[] = {
      {LayoutState::activation, false, InputSource::Keyboard, "",
       {"hud_guide_PSCon_exit", "spr_vk_Esc", "hud_guide_PSCon_select", "spr_vk_F", "hud_guide_PSCon_preview",
        "spr_vk_C", "hud_guide_PSCon_buy", "spr_vk_Z"}},
      {LayoutState::hide, true, InputSource::Gamepad, "xbox one",
       {"hud_guide_PSCon_exit", "spr_gp_face1_xbox", "hud_guide_PSCon_select", "spr_gp_face2_xbox",
        "hud_guide_PSCon_rotate", "spr_gp_shoulderlr_xbox", "hud_guide_PSCon_move", "spr_gp_stickl_xbox"}},
      {LayoutState::hide, false, InputSource::Gamepad, "switch",
       {"hud_guide_PSCon_exit", "spr_gp_face1_switch", "hud_guide_PSCon_select", "spr_gp_face2_switch",
        "hud_guide_PSCon_exitPreview", "spr_gp_face3_switch", "hud_guide_PSCon_move", "spr_gp_stickl_switch"}},
      {LayoutState::hide, false, InputSource::Gamepad, "xbox",  // a family without glyphs of its own
       {"hud_guide_PSCon_exit", "spr_gp_face1_ps", "hud_guide_PSCon_select", "spr_gp_face2_ps",
        "hud_guide_PSCon_exitPreview", "spr_gp_face3_ps", "hud_guide_PSCon_move", "spr_gp_stickl_ps"}},
      {LayoutState::activation, false, InputSource::Touch, "",
       {"hud_guide_PSCon_exit", "spr_gp_face1_xbox", "hud_guide_PSCon_select", "spr_gp_face2_xbox",
        "hud_guide_PSCon_preview", "spr_gp_face3_xbox", "hud_guide_PSCon_buy", "spr_gp_face4_xbox"}},
      {LayoutState::moveIn, false, InputSource::Keyboard, "", {}},
      {LayoutState::moveOut, true, InputSource::Gamepad, "ps5", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(kLayoutStateNames[static_cast<std::size_t>(c.state)]) + " " + c.family);
    uiGlobal.input_source = c.source;
    // An empty family leaves the pad as it is. So the touch case runs with the pad of the case
    // before it still connected, whose glyphs were the ps ones, and must show the xbox set all the
    // same.
    if (*c.family) {
      devices.padDisconnect(0);
      devices.padConnect(0, c.family);
      frame([&] { devices.padButton(0, fw::input::pad::Start, true); });
      frame([&] { devices.padButton(0, fw::input::pad::Start, false); });
    }
    EXPECT_EQ(layoutHintRow(c.state, c.ghost), c.row);
  }
}

TEST_F(LayoutEditor, FurnitureWithoutItsArtIsLeftOutAndItsStockKept) {
  // Furniture_0009 has a complete row apart from its sprite, which names a picture that does not
  // exist. It therefore fails for its art and not for its size or seats.
  std::string csv =
      "ID,Type,Sprite,CollisionSprite,Furniture_Width,Furniture_Height,Seat,Comfort_Value,Price,MaxStack,UnlockLevel\n"
      "Furniture_0001,Table,spr_furniture_0001,spr_furniture_0001_collision,1,3,\"0,-1,3|0,1,1\",6,120,6,0\n"
      "Furniture_0009,Table,spr_furniture_none,spr_furniture_0001_collision,1,3,\"0,-1,3|0,1,1\",6,120,6,0\n"
      "Furniture_0200,Chair,spr_furniture_0200,spr_furniture_0200_collision,1,1,,3,40,16,0\n";
  coreGlobal.Localdata_Furniture =
      std::make_shared<const fw::files::CsvTable>(fw::files::parseCsv(csv, "Customization_furniture.csv"));
  fw::Value rec = fw::Value::record();
  rec.rec().set("furniture_0", entry("Furniture_0009", 0, 0, 0));
  rec.rec().set("furniture_1", entry("Furniture_0001", 2, 0, 0));
  shopGlobal.FurnitureData_beveragesShop = rec;
  setStock("Furniture_0009", 2);
  // The capture has to be open before the editor is entered, because the missing sprite is
  // reported while the pieces and cards are being made.
  fw::log::LogCapture log;
  auto* ed = enter();
  EXPECT_TRUE(log.contains("spr_furniture_none"));
  EXPECT_EQ(pieces(), 1);
  EXPECT_EQ(pieces("Furniture_0001"), 1);
  EXPECT_EQ(ed->FurnitureList_0, std::vector<std::string>{"Furniture_0001"});
  EXPECT_EQ(stock("Furniture_0009"), 2);
  // Leaving writes it back where it stood.
  tap(vk::Escape);
  // The piece that could not be shown is kept through the rewrite instead of being dropped. It is
  // written after the shown ones, so it goes from furniture_0 to furniture_1 with its id and cell
  // unchanged.
  const fw::Value written = shopGlobal.FurnitureData_beveragesShop;
  ASSERT_EQ(written.rec().size(), 2u);
  EXPECT_EQ(written.get("furniture_1").get("id").str(), "Furniture_0009");
  EXPECT_EQ(written.get("furniture_1").get("grid_x").real(), 0);
}

}  // namespace
