// The free drink-making room: the shelf built from the usable ingredients, the direction
// scans over the 7 x 4 cells, Interact and the drop table keeping tiles, blocks and grid in
// step, the station's complete button and its hold, the judges, and what a visit gives back.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/log.hpp"
#include "engine/files/csv.hpp"
#include "engine/input/keycodes.hpp"
#include "game/core/language/localisation.hpp"
#include "game/drinks/judging.hpp"
#include "game/drinks/room/free_room.hpp"
#include "game/shop/shop_globals.hpp"
#include "game/story/story_globals.hpp"
#include "game/town/player/obj_player.hpp"
#include "game/ui/widgets/widget_input.hpp"
#include "tests/game/drinks/drink_world.hpp"
#include "tests/support/game_sprites.hpp"

namespace g = fw::game;
namespace vk = fw::input::vk;
using drinktest::DrinkWorld;
using g::FreeCell;
using g::FreeMove;

namespace {

// Drives the free drink-making room through a simulated runtime: tests place the room's instances,
// feed key and mouse input or call methods directly, step frames, and compare the grid, the tiles
// and the shared drink globals. The shelf is built from the ingredient list and the data tables,
// so a test that changes either for a room does it before enterRoom. Shelf, tiles, cup and station
// meet in the grid functions and the globals, and expectConsistent checks that they still agree
// after a move. The direction scans take an occupancy function and need no room, and the judges
// need only part counts and tables.
const std::vector<std::string> kDefaultUsable = {
    "Ingredient_0001", "Ingredient_0002", "Ingredient_0003", "Ingredient_0004", "Ingredient_0005",
    "Ingredient_0006", "Ingredient_0008", "Ingredient_0009", "Ingredient_0010", "Ingredient_0007",
    "Ingredient_0010", "Ingredient_0011", "Ingredient_0012"};

class FreeRoom : public DrinkWorld {
 protected:
  // The base set-up has to run first, because the sprites, the extra room and the globals are laid
  // on top of the world it prepares. Values set here are defaults: a test may still replace them
  // until it calls enterRoom.
  void SetUp() override {
    DrinkWorld::SetUp();
    fw::test::loadGameSprites();  // tiles need their pictures, the cup its mask
    // A finished drink sends the player to this room, so it has to be registered for the
    // target_room comparison to have a real room to find.
    rt.addRoom(drinktest::drinkRoom("room_beveragesShop_0_cutScenes"));
    // The list has thirteen entries and the shelf ten places, so the second Ingredient_0010 and
    // the two after it stay off the shelf. Ingredient_0009, at index 7, gets no tile with the
    // loaded tables, which leaves the gap at (2, 1) that several tests below rely on.
    g::shopGlobal.usableIngredients = kDefaultUsable;
    g::storyGlobal.guide = false;
  }
  // The room's four instances in the room's order.
  void enterRoom() {
    // The room is started before anything is created in it, and the single frame at the end lets
    // each instance take its first step. Tests can therefore use tiles, blocks and the cup as soon
    // as this returns.
    rt.start(rt.findRoom("room_beveragesShop_bartending_free"));
    station = rt.create<g::obj_bartending_makeStation_free>(0, 0);
    shelf = rt.create<g::obj_bartending_free_ingredient>(0, 0);
    cup = rt.create<g::obj_buttonCup_free>(92, 157);
    controller = rt.create<g::obj_bartendingController>(0, 0);
    frame();
  }
  // Twenty frames are enough because the slide takes eighteen. The ASSERT leaves only this helper
  // when it fails, not the calling test, so the caller runs on and may report further failures.
  void openStation() {
    cup->open();
    frames(20);
    ASSERT_TRUE(station->StateMachine_makeStation.is(g::PanelState::activation));
  }
  // The lookup is typed, so a cell without an ingredient tile gives null. That includes (6, 3)
  // while the cup stands in it, since the cup is a different kind of instance.
  g::obj_button_ingredient_free* tile(int x, int y) { return rt.get<g::obj_button_ingredient_free>(g::freeTileAt(x, y)); }
  // The pour selection is a loosely typed value that may hold something other than a string.
  // Mapping that case to "-" lets the tests compare one plain string whether or not an ingredient
  // is chosen.
  static std::string pour() {
    const fw::Value& v = g::drinksGlobal.selected;
    return v.isString() ? v.str() : "-";
  }
  // An empty cell reads as an empty string, so a test can check for "no tile here" without
  // handling a null pointer.
  std::string idAt(int x, int y) {
    auto* t = tile(x, y);
    return t ? t->ingredientID : "";
  }
  // The press and the release each get a frame of their own because both edges matter: a direction
  // key moves the selection on the frame it goes down, while F moves the selected tile when it is
  // let go.
  void press(int key) {
    frame([&] { devices.keyDown(key); });
    frame([&] { devices.keyUp(key); });
  }
  // Every tile stands on one block that holds it, in the grid cell it names, flagged as a
  // slot tile exactly in row 3.
  void expectConsistent() {
    // The check runs in both directions. Each tile must be found again through its block and its
    // grid cell, and the occupied cells are then counted. A tile left behind in a second cell
    // would pass the first half but make the cell count exceed the tile count.
    int tiles = 0;
    rt.each<g::obj_button_ingredient_free>([&](g::obj_button_ingredient_free& t) {
      ++tiles;
      // A failed ASSERT inside this lambda ends the visit to this tile only, which also keeps a
      // missing block from being dereferenced below. The remaining tiles are still checked.
      fw::Instance* b = rt.find(t.block);
      ASSERT_NE(b, nullptr) << t.ingredientID;
      // The block keeps its tile as a script variable holding a number, so it has to be turned
      // back into an instance id before it can be compared.
      EXPECT_EQ(fw::InstanceId::fromReal(b->getVar("button").real()), t.id()) << t.ingredientID;
      EXPECT_EQ(g::freeTileAt(t.grid_x, t.grid_y), t.id()) << t.ingredientID;
      EXPECT_EQ(g::freeBlockAt(t.grid_x, t.grid_y), t.block) << t.ingredientID;
      // The flag must be true in row 3 and false elsewhere, so a tile sent back to the shelf with
      // the flag still set fails here too.
      EXPECT_EQ(t.selected_drag, t.grid_y == 3) << t.ingredientID;
      EXPECT_DOUBLE_EQ(t.x, b->x);
      EXPECT_DOUBLE_EQ(t.y, b->y);
    });
    // The whole grid is walked, including (6, 3). The typed lookup leaves the cup out, so the
    // total stays comparable with the number of tiles whether the station is open or closed.
    int inGrid = 0;
    for (int x = 0; x < g::kFreeCols; ++x)
      for (int y = 0; y < g::kFreeRows; ++y)
        if (rt.get<g::obj_button_ingredient_free>(g::freeTileAt(x, y))) ++inGrid;
    EXPECT_EQ(inGrid, tiles);
  }

  // These are plain pointers to instances that the runtime created. They stay null until
  // enterRoom, or the test itself, fills them.
  g::obj_bartending_makeStation_free* station = nullptr;
  g::obj_bartending_free_ingredient* shelf = nullptr;
  g::obj_buttonCup_free* cup = nullptr;
  g::obj_bartendingController* controller = nullptr;
};

}  // namespace

// --- the shelf -------------------------------------------------------------------------------------

struct ShelfCase {
  const char* name;
  std::vector<std::string> usable;
  // The key is (column, row). The test looks up all ten shelf cells here and expects an empty one
  // where the map has no entry, so a tile in a wrong cell fails at that cell.
  std::map<std::pair<int, int>, std::string> tiles;  // every other shelf cell is empty
  const char* debugFragment;                          // "" for none
};

class ShelfBuild : public FreeRoom, public ::testing::WithParamInterface<ShelfCase> {};

// A list index i stands at column i % 5 and row i / 5. Index 6 of the default list,
// Ingredient_0008, is therefore expected at (1, 1). An entry that gets no tile leaves its own cell
// empty and does not pull later entries forward.
TEST_P(ShelfBuild, TheFirstTenEntriesStandOnTheirOwnBlocksAndNothingMovesForward) {
  g::shopGlobal.usableIngredients = GetParam().usable;
  // The capture has to exist before the room is entered, because the line about an unusable entry
  // is written while the shelf is being built.
  fw::log::LogCapture log;
  enterRoom();
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 5; ++x) {
      const auto want = GetParam().tiles.find({x, y});
      EXPECT_EQ(idAt(x, y), want == GetParam().tiles.end() ? "" : want->second) << "cell " << x << "," << y;
      // Every block stands where the shelf's spacing puts it, empty or not.
      fw::Instance* b = rt.find(g::freeBlockAt(x, y));
      ASSERT_NE(b, nullptr);
      // With these spacings the block of cell (4, 1) stands at x 192 + 28 * 4 = 304 and y 44 + 49
      // = 93.
      EXPECT_DOUBLE_EQ(b->x, 192 + 28 * x);
      EXPECT_DOUBLE_EQ(b->y, 44 + 49 * y);
    }
  // The cell checks above would miss a tile that was created but never entered in the grid.
  // Comparing the number of instances with the size of the map catches it.
  EXPECT_EQ(rt.count<g::obj_button_ingredient_free>(), static_cast<int>(GetParam().tiles.size()));
  for (int i = 0; i < g::kFreeSlots; ++i) {
    fw::Instance* s = rt.find(g::freeBlockAt(i, 3));
    ASSERT_NE(s, nullptr);
    // The slots sit closer together than the shelf blocks, 26 apart instead of 28, so slot 3
    // stands at x 175 + 78 = 253. They start without tiles, whatever the ingredient list holds.
    EXPECT_DOUBLE_EQ(s->x, 175 + 26 * i);
    EXPECT_DOUBLE_EQ(s->y, 160);
    EXPECT_EQ(g::freeTileAt(i, 3), fw::kNoInstance);
  }
  // With the station closed the cup occupies the last cell of row 3, which is how the direction
  // keys can reach it.
  EXPECT_EQ(g::freeTileAt(6, 3), cup->id());
  if (*GetParam().debugFragment) {
    EXPECT_EQ(log.count(GetParam().debugFragment), 1);
  }
  expectConsistent();
}

// The default list shows the gap: Ingredient_0009 at index 7 would belong in (2, 1), yet
// Ingredient_0010 still stands in (3, 1). The last case does the same with an id that has no table
// row: index 1 stays empty, Ingredient_0002 keeps (2, 0), and one debug line names the id.
INSTANTIATE_TEST_SUITE_P(
    Lists, ShelfBuild,
    ::testing::Values(
        ShelfCase{"TheSavesDefault",
                  kDefaultUsable,
                  {{{0, 0}, "Ingredient_0001"}, {{1, 0}, "Ingredient_0002"}, {{2, 0}, "Ingredient_0003"},
                   {{3, 0}, "Ingredient_0004"}, {{4, 0}, "Ingredient_0005"}, {{0, 1}, "Ingredient_0006"},
                   {{1, 1}, "Ingredient_0008"}, {{3, 1}, "Ingredient_0010"}, {{4, 1}, "Ingredient_0007"}},
                  ""},
        ShelfCase{"AShortList", {"Ingredient_0007", "Ingredient_0003"},
                  {{{0, 0}, "Ingredient_0007"}, {{1, 0}, "Ingredient_0003"}}, ""},
        ShelfCase{"NoRowLeavesItsBlockEmpty",
                  {"Ingredient_0001", "Ingredient_9999", "Ingredient_0002"},
                  {{{0, 0}, "Ingredient_0001"}, {{2, 0}, "Ingredient_0002"}},
                  "Ingredient_9999"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FreeRoom, AnIngredientWithoutAPictureGetsNoTileAndADebugLine) {
  // The replacement table gives both ingredients a row, so the only difference that matters is the
  // bartending picture. The second row names one that does not exist.
  g::coreGlobal.Localdata_BeveragesShop_Ingredient = std::make_shared<const fw::files::CsvTable>(fw::files::parseCsv(
      "ID,Name,Type,Sprite,Sprite_Bartending\n"
      "Ingredient_0001,ingredient_milk,Liquid,spr_ingredient_milk,spr_ingredient_bartending_milk\n"
      "Ingredient_0002,ingredient_blackTea,Liquid,spr_ingredient_blackTea,spr_no_such_picture\n"));
  // The ingredient without a picture is put first on purpose. Its cell (0, 0) must stay empty
  // while the good one keeps (1, 0), which shows that a missing picture closes no gap either.
  g::shopGlobal.usableIngredients = {"Ingredient_0002", "Ingredient_0001"};
  fw::log::LogCapture log;
  enterRoom();
  EXPECT_EQ(idAt(0, 0), "");
  EXPECT_EQ(idAt(1, 0), "Ingredient_0001");
  EXPECT_EQ(log.count("no picture"), 1);
}

// --- the direction scans ------------------------------------------------------------------------

struct ScanCase {
  const char* name;
  FreeMove move;
  // A start of (-1, -1) means that nothing is selected yet.
  FreeCell from;
  bool cupHome;  // the station is closed: the cup stands in (6, 3)
  FreeCell to;
};

class Scan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(Scan, StopsAtTheFirstOccupiedCellInTheScansOrder) {
  // The default shelf: rows 0 and 1 full but (2, 1); the slots empty.
  const bool cup = GetParam().cupHome;
  // This predicate copies the default shelf by hand, so the scan is tested without a runtime or
  // data tables. Row 2 holds nothing, and the single cell of row 3 that can be occupied is the
  // cup's.
  auto occupied = [cup](int x, int y) {
    if (y == 0) return x < 5;
    if (y == 1) return x < 5 && x != 2;
    return y == 3 && x == 6 && cup;
  };
  const auto to = g::freeScan(GetParam().move, GetParam().from, occupied);
  // An empty result means that the scan found no occupied cell. The ASSERT keeps the lines below
  // from reading a cell that is not there.
  ASSERT_TRUE(to.has_value());
  EXPECT_EQ(to->x, GetParam().to.x);
  EXPECT_EQ(to->y, GetParam().to.y);
}

// Right from (1, 1) passes the gap at column 2 and stops at (3, 1). Down from (4, 1) finds row 2
// empty, reads row 3 from column 4 and reaches the cup at column 6; with the cup away it goes on
// to row 0 and stops at (4, 0). Up from (2, 3) reads row 1 leftwards from column 2, passes the gap
// and stops at (1, 1). Left from (0, 3) reads the rows above from column 0, hence (0, 1) and not
// (4, 1).
INSTANTIATE_TEST_SUITE_P(
    Moves, Scan,
    ::testing::Values(ScanCase{"RightSkipsTheGap", FreeMove::right, {1, 1}, true, {3, 1}},
                      ScanCase{"RightWrapsWithinTheRow", FreeMove::right, {4, 1}, true, {0, 1}},
                      ScanCase{"RightFromNothingStartsAtTheCorner", FreeMove::right, {-1, -1}, true, {0, 0}},
                      ScanCase{"RightFromTheCupGoesOnAtRowZero", FreeMove::right, {6, 3}, true, {0, 0}},
                      ScanCase{"LeftFromNothingStartsAtColumnSix", FreeMove::left, {-1, -1}, true, {4, 0}},
                      ScanCase{"LeftWrapsWithinTheRow", FreeMove::left, {0, 1}, false, {4, 1}},
                      ScanCase{"LeftFromColumnZeroContinuesOnTheRowsAbove", FreeMove::left, {0, 3}, false, {0, 1}},
                      ScanCase{"DownSkipsTheEmptyRowsToTheCup", FreeMove::down, {4, 1}, true, {6, 3}},
                      ScanCase{"DownWithTheStationOpenWrapsToRowZero", FreeMove::down, {4, 1}, false, {4, 0}},
                      ScanCase{"DownReadsTheRowRightwardsFromTheColumn", FreeMove::down, {2, 0}, true, {3, 1}},
                      ScanCase{"UpFromNothingStartsAtRowThree", FreeMove::up, {-1, -1}, true, {6, 3}},
                      ScanCase{"UpReadsTheRowLeftwards", FreeMove::up, {2, 3}, true, {1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScanEdges, NothingOccupiedMovesNothingAndALoneCellKeepsTheSelection) {
  // With nothing occupied the scan has to end with an empty result instead of circling the grid
  // for ever.
  EXPECT_FALSE(g::freeScan(FreeMove::right, {2, 2}, [](int, int) { return false; }).has_value());
  const auto lone = [](int x, int y) { return x == 3 && y == 1; };
  // The start cell itself belongs to the scan and is reached after the others. A lone occupied
  // cell is therefore found again from each direction and the selection stays where it is.
  for (FreeMove m : {FreeMove::right, FreeMove::left, FreeMove::down, FreeMove::up}) {
    const auto to = g::freeScan(m, {3, 1}, lone);
    ASSERT_TRUE(to.has_value());
    EXPECT_EQ(*to, (FreeCell{3, 1}));
  }
}

TEST_F(FreeRoom, TheKeysMoveTheSelectionAndADiagonalMovesNothing) {
  enterRoom();
  press(vk::Right);
  EXPECT_EQ(shelf->select_index_x, 0);
  EXPECT_EQ(shelf->select_index_y, 0);
  // The index pair on the shelf and the selected flag on the tile or cup are separate state.
  // Checking both shows that the old holder loses its flag when the new one gains it.
  EXPECT_TRUE(tile(0, 0)->selected);
  frame([&] { devices.keyDown(vk::Up); });  // Up from (0, 0): row 3 read leftwards, the cup
  EXPECT_EQ(shelf->select_index_x, 6);
  EXPECT_EQ(shelf->select_index_y, 3);
  EXPECT_TRUE(cup->selected);
  EXPECT_FALSE(tile(0, 0)->selected);
  press(vk::Right);  // Up still held: the direction is 45 degrees
  EXPECT_EQ(shelf->select_index_x, 6);
  EXPECT_EQ(shelf->select_index_y, 3);
  // Up has been held since the earlier step. It is released with a frame of its own so that the
  // next Down is the only direction held.
  devices.keyUp(vk::Up);
  frame();
  press(vk::Down);  // row 0 from column 6 rightwards
  press(vk::Down);
  EXPECT_EQ(shelf->select_index_x, 0);
  EXPECT_EQ(shelf->select_index_y, 1);
  EXPECT_FALSE(cup->selected);
  EXPECT_TRUE(tile(0, 1)->selected);
}

// --- Interact -------------------------------------------------------------------------------------

TEST_F(FreeRoom, InteractMovesAShelfTileToTheFirstFreeSlotAndBackToTheFirstFreeShelfCell) {
  enterRoom();
  // The first Right starts from no selection and lands on (0, 0), so the F that follows has a tile
  // to act on.
  press(vk::Right);  // milk at (0, 0)
  press('F');
  EXPECT_EQ(idAt(0, 3), "Ingredient_0001");
  EXPECT_EQ(idAt(0, 0), "");
  EXPECT_EQ(shelf->select_index_y, 3);  // the selection follows the tile
  EXPECT_EQ(pour(), "-");  // the station is closed: nothing to pour
  expectConsistent();
  // The second tile takes slot 1; sent back, the first goes to the first free shelf cell,
  // which is milk's old (0, 0), not the gap at (2, 1).
  shelf->select_index_x = 1;
  // The index is written directly and interact called without a key, so no frame passes and the
  // test depends only on the move itself.
  shelf->select_index_y = 0;
  shelf->interact();
  EXPECT_EQ(idAt(1, 3), "Ingredient_0002");
  // Black tea came from (1, 0), and that cell is free as well. The return looks for the first free
  // cell in reading order and does not remember where the tile stood, so (0, 0) wins.
  shelf->select_index_x = 1;
  shelf->select_index_y = 3;
  shelf->interact();
  EXPECT_EQ(idAt(0, 0), "Ingredient_0002");
  EXPECT_EQ(idAt(1, 3), "");
  expectConsistent();
}

TEST_F(FreeRoom, InteractWithEverySlotFullMovesNothing) {
  enterRoom();
  // Five moves empty row 0 into slots 0 to 4 and a sixth takes (0, 1) into slot 5. The seventh,
  // from (1, 1), finds no free slot and must leave its tile and the grid untouched.
  for (int x = 0; x < 5; ++x) {
    shelf->select_index_x = x;
    shelf->select_index_y = 0;
    shelf->interact();
  }
  shelf->select_index_x = 0;
  shelf->select_index_y = 1;
  shelf->interact();  // the sixth slot
  shelf->select_index_x = 1;
  shelf->select_index_y = 1;
  shelf->interact();
  EXPECT_EQ(idAt(1, 1), "Ingredient_0008");
  for (int i = 0; i < 6; ++i) EXPECT_NE(idAt(i, 3), "");
  expectConsistent();
}

// --- the drop table ------------------------------------------------------------------------------

enum class Spot { emptySlot, fullSlot, emptyBlock, fullBlock, ownBlock, nowhere };

struct DropCase {
  const char* name;
  // Which tile is dragged also decides what a spot means: a shelf tile dropped on a full slot
  // displaces a tile, while the same tile dropped on another shelf block goes home.
  bool fromSlot;  // the dragged tile stands in slot 0 (milk), else on shelf (1, 0) (black tea)
  Spot spot;
  // Afterwards: the cell of the dragged tile, and where the other tile of a swap went.
  FreeCell dragged;
  FreeCell other;  // (-1, -1) when no other tile moves
  const char* pour;  // the pour selection with the station open; "-" for none
};

class Drop : public FreeRoom, public ::testing::WithParamInterface<DropCase> {};

TEST_P(Drop, EveryMoveKeepsTilesBlocksAndGridInStep) {
  const DropCase& c = GetParam();
  // Three ingredients are enough. After the two moves below milk stands in slot 0, boba in slot 1
  // and black tea alone on the shelf at (1, 0), which leaves both free and taken targets in each
  // area.
  g::shopGlobal.usableIngredients = {"Ingredient_0001", "Ingredient_0002", "Ingredient_0003"};
  enterRoom();
  // Milk into slot 0 and boba into slot 1 by Interact; black tea stays at (1, 0).
  for (int x : {0, 2}) {
    shelf->select_index_x = x;
    shelf->select_index_y = 0;
    shelf->interact();
  }
  openStation();
  auto* milk = tile(0, 3);
  auto* tea = tile(1, 0);
  auto* boba = tile(1, 3);
  ASSERT_TRUE(milk && tea && boba);
  // The selection is cleared and a known pour choice written last, right before the drop. Any
  // change to either afterwards is then the drop's own doing, and the case that lands nowhere can
  // show Ingredient_0003 unchanged.
  controller->clearSelection();
  g::drinksGlobal.selected = fw::Value(std::string("Ingredient_0003"));  // something chosen before
  auto* dragged = c.fromSlot ? milk : tea;
  // The drop point lies 20 above the block's own position. For slot 3 that is x 253 and y 160 - 20
  // = 140.
  auto at = [&](FreeCell cell) {
    fw::Instance* b = rt.find(g::freeBlockAt(cell.x, cell.y));
    return std::pair<double, double>{b->x, b->y - 20};
  };
  std::pair<double, double> p{20, 20};  // the wall above the cup: no block
  switch (c.spot) {
    case Spot::emptySlot: p = at({3, 3}); break;
    case Spot::fullSlot: p = at({1, 3}); break;
    case Spot::emptyBlock: p = at({4, 1}); break;
    case Spot::fullBlock: p = at({1, 0}); break;
    case Spot::ownBlock: p = at({1, 0}); break;
    case Spot::nowhere: break;
  }
  if (c.spot == Spot::fullBlock && !c.fromSlot) p = at({0, 0});  // (0, 0) is empty: milk left it
  // No mouse press picked the tile up, so the drag flag is set by hand before drop is called with
  // the point where the tile is let go.
  dragged->drag = true;
  dragged->drop(p.first, p.second);
  EXPECT_EQ(dragged->grid_x, c.dragged.x);
  EXPECT_EQ(dragged->grid_y, c.dragged.y);
  if (c.other.x >= 0) {
    // The tile that makes room is boba when slot 1 is the target and black tea when milk lands on
    // (1, 0). Cases without a swap skip this and rely on the consistency check at the end.
    auto* other = c.fromSlot ? (c.spot == Spot::fullSlot ? boba : tea) : boba;
    EXPECT_EQ(other->grid_x, c.other.x);
    EXPECT_EQ(other->grid_y, c.other.y);
  }
  // The selection has to end on the dragged tile wherever it came to rest, even when it was sent
  // back to its old cell.
  EXPECT_EQ(shelf->select_index_x, dragged->grid_x);
  EXPECT_EQ(shelf->select_index_y, dragged->grid_y);
  EXPECT_TRUE(shelf->active);
  EXPECT_EQ(pour(), c.pour);
  expectConsistent();
}

// In the swap cases the displaced tile takes the cell the dragged one left: black tea dropped on
// slot 1 sends boba to (1, 0), although (0, 0) comes first and is free. A drop into a slot makes
// the dragged ingredient the pour choice, a drop that ends on the shelf clears the choice, and a
// miss leaves it as it was.
INSTANTIATE_TEST_SUITE_P(
    Table, Drop,
    ::testing::Values(
        DropCase{"SlotToEmptySlot", true, Spot::emptySlot, {3, 3}, {-1, -1}, "Ingredient_0001"},
        DropCase{"ShelfToEmptySlot", false, Spot::emptySlot, {3, 3}, {-1, -1}, "Ingredient_0002"},
        DropCase{"SlotToFullSlotSwaps", true, Spot::fullSlot, {1, 3}, {0, 3}, "Ingredient_0001"},
        DropCase{"ShelfToFullSlotSendsItsTileToTheShelf", false, Spot::fullSlot, {1, 3}, {1, 0}, "Ingredient_0002"},
        DropCase{"SlotToEmptyBlock", true, Spot::emptyBlock, {4, 1}, {-1, -1}, "-"},
        DropCase{"SlotToFullBlockSwaps", true, Spot::fullBlock, {1, 0}, {0, 3}, "-"},
        DropCase{"ShelfToAnotherBlockGoesBack", false, Spot::fullBlock, {1, 0}, {-1, -1}, "-"},
        DropCase{"ShelfToItsOwnBlock", false, Spot::ownBlock, {1, 0}, {-1, -1}, "-"},
        DropCase{"NowhereGoesBackAndKeepsThePour", true, Spot::nowhere, {0, 3}, {-1, -1}, "Ingredient_0003"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FreeRoom, TheHoverBoxIsThreeQuartersOfTheBodyStandingOnTheTile) {
  enterRoom();
  auto* t = tile(0, 0);  // milk: its picture is the body
  ASSERT_GT(t->width, 0);
  // The tile's position is the bottom centre of its picture. The box reaches 3/8 of the width to
  // each side and 3/4 of the height upwards, so a picture 24 wide and 32 tall at (200, 90) would
  // be hit from x 191 to 209 and from y 66 to 90.
  const double left = t->x - 3 * t->width / 8, top = t->y - 3 * t->height / 4;
  struct Probe {
    double x, y;
    bool in;
  };
  // The probes lie half a unit or one unit either side of an edge, so a box that is even one unit
  // too large or too small fails.
  for (const Probe& p : {Probe{left + 0.5, t->y - 0.5, true}, Probe{left - 0.5, t->y - 1, false},
                         Probe{t->x, top + 0.5, true}, Probe{t->x, top - 0.5, false},
                         Probe{t->x, t->y + 0.5, false}}) {
    // The mouse is given in window units, four to one room unit, so the probe points are scaled up
    // before they are sent.
    frame([&] { devices.mouseMove(p.x * 4, p.y * 4); });
    EXPECT_EQ(t->hover, p.in) << p.x << "," << p.y;
  }
}

// --- the station and its complete button ---------------------------------------------------------

TEST_F(FreeRoom, TheCompleteButtonNeedsFiveHundredLiquidDropsAndLosesItsHoldBelow) {
  enterRoom();
  openStation();
  auto* button = rt.first<g::obj_button_complete_bartending_makeStation_free>();
  ASSERT_NE(button, nullptr);
  // Milk and tea give 300 + 199 = 499, one short of the needed 500. The 40 toppings would carry
  // the sum past it if they were counted.
  g::drinksGlobal.partCount.set("Ingredient_0001", 300);
  g::drinksGlobal.partCount.set("Ingredient_0002", 199);
  g::drinksGlobal.partCount.set("Ingredient_0003", 40);  // toppings never count
  EXPECT_DOUBLE_EQ(g::softbody_get_count(), 499);
  frame([&] { devices.keyDown('F'); });
  // F stays down for longer than a full hold takes, and the timer must still read zero. Time held
  // while the drink is too small is not saved up.
  frames(70);
  EXPECT_FALSE(button->complete);
  EXPECT_EQ(button->image_index, 2);
  EXPECT_DOUBLE_EQ(button->timer_complete, 0);
  g::drinksGlobal.partCount.set("Ingredient_0002", 200);
  // F has been down all along. Once the count reaches 500 the timer starts without a new press,
  // and thirty frames later it reads about thirty.
  frames(30);
  EXPECT_TRUE(button->complete);
  EXPECT_NEAR(button->timer_complete, 30, 1);
  g::drinksGlobal.partCount.set("Ingredient_0002", 199);  // drops fell out mid-hold
  frame();
  EXPECT_EQ(button->image_index, 2);
  EXPECT_DOUBLE_EQ(button->timer_complete, 0);
  devices.keyUp('F');
  frame();
  // The interrupted hold must leave no trace: the station is still open and no verdict has been
  // written.
  EXPECT_TRUE(station->StateMachine_makeStation.is(g::PanelState::activation));
  EXPECT_TRUE(g::drinksGlobal.bartending_free_condition_result.arr().empty());
}

TEST_F(FreeRoom, AReleaseAtFiftyNineStartsOverAndStillMovesTheSelectedTile) {
  // F serves two purposes here, the hold on the complete button and Interact on the selected tile.
  // This test pins down what happens when a hold is given up and the release still counts as an
  // Interact.
  enterRoom();
  shelf->select_index_x = 0;
  shelf->select_index_y = 0;
  shelf->interact();  // milk into slot 0, selected there
  openStation();
  press(vk::Up);  // the selection was cleared on opening: Up lands on slot 0
  ASSERT_EQ(idAt(0, 3), "Ingredient_0001");
  g::drinksGlobal.partCount.set("Ingredient_0001", 600);
  auto* button = rt.first<g::obj_button_complete_bartending_makeStation_free>();
  frame([&] { devices.keyDown('F'); });
  // The press frame and these 58 bring the timer to about 59, just short of finishing.
  frames(58);
  EXPECT_NEAR(button->timer_complete, 59, 0.5);
  frame([&] { devices.keyUp('F'); });
  EXPECT_DOUBLE_EQ(button->timer_complete, 0);
  EXPECT_EQ(idAt(0, 3), "");  // the release sent milk back to the shelf
  EXPECT_EQ(idAt(0, 0), "Ingredient_0001");
  EXPECT_TRUE(station->StateMachine_makeStation.is(g::PanelState::activation));
}

TEST_F(FreeRoom, AFinishedHoldJudgesOnceOnThatFramesDrinkAndTravelsWithTheCupEmptied) {
  // Chain "0"'s conditions: black tea's share, then coconut jelly's count.
  g::drinksGlobal.bartending_free_condition = fw::Value::array(
      {fw::Value::array({g::judgeFunction("bartending_free_judging_liquid"), fw::Value("Ingredient_0001"),
                         fw::Value("Ingredient_0002"), fw::Value("Ingredient_0002")}),
       fw::Value::array({g::judgeFunction("bartending_free_judging_ingredients"), fw::Value("Ingredient_0005"),
                         fw::Value("CounLevel_2")})});
  enterRoom();
  openStation();
  g::drinksGlobal.partCount.set("Ingredient_0001", 400);
  // The share is 100 / (400 + 100) = 0.2, inside tea's range of 0.1 to 0.4.
  g::drinksGlobal.partCount.set("Ingredient_0002", 100);  // a share of 0.2: right
  g::drinksGlobal.partCount.set("Ingredient_0005", 12);   // over 6..9
  frame([&] { devices.keyDown('F'); });
  // The loop stops on the first frame the station leaves its open state, so the verdicts are read
  // right after the judging. The limit of 80 keeps a hold that never finishes from hanging the
  // test.
  for (int i = 0; i < 80 && station->StateMachine_makeStation.is(g::PanelState::activation); ++i) frame();
  ASSERT_TRUE(station->StateMachine_makeStation.is(g::PanelState::moveIn));
  const fw::Value verdicts = g::drinksGlobal.bartending_free_condition_result;
  ASSERT_EQ(verdicts.arr().size(), 2u);
  EXPECT_EQ(verdicts.arr()[0].str(), "==");
  EXPECT_EQ(verdicts.arr()[1].str(), ">");
  // Judged again, the share would be 400 / 800 = 0.5 and the verdict ">". The "==" still found
  // after the slide shows that the drink was judged once.
  g::drinksGlobal.partCount.set("Ingredient_0002", 400);  // changes after the press judge nothing
  devices.keyUp('F');
  frames(25);
  EXPECT_TRUE(station->StateMachine_makeStation.is(g::PanelState::hide));
  EXPECT_EQ(g::drinksGlobal.bartending_free_condition_result.arr()[0].str(), "==");
  // Closing also empties the cup and removes its walls, while the verdicts have to survive the
  // trip to the next room.
  EXPECT_DOUBLE_EQ(g::drinksGlobal.partCount.count("Ingredient_0002"), 0);
  EXPECT_EQ(rt.count<g::par_cupWall_free>(), 0);
  EXPECT_EQ(g::coreGlobal.target_room, rt.findRoom("room_beveragesShop_0_cutScenes"));
  EXPECT_TRUE(g::room_transition_running());
}

TEST_F(FreeRoom, BackThrowsTheDrinkAwayWritesNoVerdictAndGivesTheCupBack) {
  // The old entry is a marker. If Back wrote verdicts, the list would be rebuilt, so its unchanged
  // length shows that leaving this way judges nothing.
  g::drinksGlobal.bartending_free_condition_result = fw::Value::array({fw::Value("old")});
  enterRoom();
  openStation();
  EXPECT_EQ(g::freeTileAt(6, 3), fw::kNoInstance);  // the cup is at the station
  EXPECT_FALSE(cup->activation);
  g::drinksGlobal.partCount.set("Ingredient_0001", 600);
  press(vk::Escape);
  frames(25);
  EXPECT_TRUE(station->StateMachine_makeStation.is(g::PanelState::hide));
  EXPECT_DOUBLE_EQ(g::drinksGlobal.partCount.count("Ingredient_0001"), 0);
  EXPECT_EQ(g::drinksGlobal.bartending_free_condition_result.arr().size(), 1u);
  // The cup must return to its grid cell and become active again, or the station could not be
  // opened a second time from the keys.
  EXPECT_EQ(g::freeTileAt(6, 3), cup->id());
  EXPECT_TRUE(cup->activation);
  EXPECT_FALSE(g::room_transition_running());
  EXPECT_EQ(rt.count<g::obj_button_complete_bartending_makeStation_free>(), 0);
}

TEST_F(FreeRoom, TheStationSlidesInEighteenFramesAndTheCupLeavesTheKeysScan) {
  enterRoom();
  cup->open();
  int frames_ = 0;
  // The limit of 40 ends the loop if the station never opens. The count is then 40 and the
  // comparison with 18 fails instead of the test hanging.
  while (!station->StateMachine_makeStation.is(g::PanelState::activation) && frames_ < 40) {
    frame();
    ++frames_;
  }
  EXPECT_EQ(frames_, 18);
  EXPECT_DOUBLE_EQ(station->makeStationX, 0);
  EXPECT_DOUBLE_EQ(station->cupX, 320);
  // Right from (4, 1) never lands on (6, 3) while the cup is away.
  shelf->select_index_x = 4;
  shelf->select_index_y = 1;
  press(vk::Right);
  EXPECT_EQ(shelf->select_index_x, 0);
  EXPECT_EQ(shelf->select_index_y, 1);
}

// --- a visit ----------------------------------------------------------------------------------------

TEST_F(FreeRoom, TheVisitStopsTheClockAndGivesBackTheOneTownPlayerItPutToSleep) {
  // The room is built by hand instead of through enterRoom, because the player and the running
  // clock have to be there before the shelf appears and puts them to rest.
  rt.start(rt.findRoom("room_beveragesShop_bartending_free"));
  auto* player = rt.create<g::obj_player>(100, 100);
  g::coreGlobal.timeFlow = true;
  station = rt.create<g::obj_bartending_makeStation_free>(0, 0);
  shelf = rt.create<g::obj_bartending_free_ingredient>(0, 0);
  cup = rt.create<g::obj_buttonCup_free>(92, 157);
  frame();
  EXPECT_FALSE(g::coreGlobal.timeFlow);
  EXPECT_FALSE(g::uiGlobal.HUD);
  EXPECT_FALSE(player->active());
  // The end of the room is called directly, without travelling. The count afterwards shows that
  // the same player was woken and no second one created.
  shelf->roomEnd();
  EXPECT_TRUE(player->active());
  EXPECT_EQ(rt.count<g::obj_player>(), 1);
  EXPECT_TRUE(g::coreGlobal.timeFlow);
  EXPECT_TRUE(g::uiGlobal.HUD);
  EXPECT_TRUE(g::uiGlobal.HUD_taskbar);
}

TEST_F(FreeRoom, TheLessonIsOpenedOnlyOnAGuidedDay) {
  enterRoom();
  EXPECT_FALSE(shelf->guideUI_1);
  // The flag is changed after the room has been entered, and one frame is enough for the lesson to
  // open. It is therefore read while the room runs and not only on entry.
  g::storyGlobal.guide = true;
  frame();
  EXPECT_TRUE(shelf->guideUI_1);
}

// --- the judges ---------------------------------------------------------------------------------

struct JudgeCase {
  const char* name;
  double milk, tea, jelly;
  const char* noFocus;   // milk's share against 0.4 .. 0.6
  const char* focusTea;  // tea's share against 0.1 .. 0.4
  const char* jellyVerdict;
};

// The judges read the part counts and the ingredient table, so the drink world is enough and no
// room is started.
class Judges : public DrinkWorld, public ::testing::WithParamInterface<JudgeCase> {};

TEST_P(Judges, SharesAndCountsAgainstTheirInclusiveBounds) {
  const JudgeCase& c = GetParam();
  g::drinksGlobal.partCount.set("Ingredient_0001", c.milk);
  g::drinksGlobal.partCount.set("Ingredient_0002", c.tea);
  g::drinksGlobal.partCount.set("Ingredient_0005", c.jelly);
  // Without a focus the first liquid is judged, and its share is taken of these two liquids only:
  // the jelly count does not enter the sum.
  EXPECT_EQ(g::bartending_free_judging_liquid("Ingredient_0001", "Ingredient_0002"), c.noFocus);
  EXPECT_EQ(g::bartending_free_judging_liquid("Ingredient_0001", "Ingredient_0002", fw::Value("Ingredient_0002")),
            c.focusTea);
  // Any focus but the first liquid judges the second one's share.
  EXPECT_EQ(g::bartending_free_judging_liquid("Ingredient_0001", "Ingredient_0002", fw::Value("Ingredient_0007")),
            c.focusTea);
  EXPECT_EQ(g::bartending_free_judging_ingredients("Ingredient_0005", "CounLevel_2"), c.jellyVerdict);
}

// Milk and tea add up to 1000 in each case, so a count of 400 is a share of exactly 0.4. That
// equals milk's lower bound and passes, while 399 falls below it. The same counts test tea from
// its side: 400 and 100 pass, 601 is too much and 99 too little. Jelly passes from 6 to 9, with 5
// and 10 just outside.
INSTANTIATE_TEST_SUITE_P(
    Bounds, Judges,
    ::testing::Values(JudgeCase{"ShareFourTenths", 400, 600, 6, "==", ">", "=="},
                      JudgeCase{"ShareSixTenths", 600, 400, 9, "==", "==", "=="},
                      JudgeCase{"ShareOneTenth", 900, 100, 5, ">", "==", "<"},
                      JudgeCase{"JustOverSixTenths", 601, 399, 10, ">", "==", ">"},
                      JudgeCase{"JustUnderFourTenths", 399, 601, 0, "<", ">", "<"},
                      JudgeCase{"TeaJustUnderOneTenth", 901, 99, 7, ">", "<", "=="}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrinkWorld, ACountColumnWithMinEqualToMaxPassesOnlyThatCount) {
  // The bounds are quoted because they contain a comma, which would otherwise split the cell in
  // two. The second row uses a semicolon, so it cannot be read as two numbers.
  g::coreGlobal.Localdata_BeveragesShop_Ingredient = std::make_shared<const fw::files::CsvTable>(
      fw::files::parseCsv("ID,Name,Type,CounLevel_2\nIngredient_0005,j,Bottom,\"7,7\"\n"
                          "Ingredient_0003,b,Bottom,\"1;2\"\n"));
  const std::pair<double, const char*> cases[] = {{6, "<"}, {7, "=="}, {8, ">"}};
  for (const auto& [n, want] : cases) {
    g::drinksGlobal.partCount.set("Ingredient_0005", n);
    EXPECT_EQ(g::bartending_free_judging_ingredients("Ingredient_0005", "CounLevel_2"), want) << n;
  }
  fw::log::LogCapture log;
  // An unreadable range gives an empty verdict, which is distinct from the three real ones, and
  // one debug line.
  EXPECT_EQ(g::bartending_free_judging_ingredients("Ingredient_0003", "CounLevel_2"), "");
  EXPECT_EQ(log.count("not two numbers"), 1);
}

TEST_F(DrinkWorld, TheRecipeJudgeNamesTheEarliestRowListingEverythingInTheCup) {
  g::coreGlobal.Localdata_BeveragesShop_Menu = std::make_shared<const fw::files::CsvTable>(fw::files::parseCsv(
      "ID,Name,Type,Ingredients\n"
      "Beverage_Menu_0000,first_name,MilkTea,\"Ingredient_0000,Ingredient_0001,Ingredient_0002\"\n"
      "Beverage_Menu_0001,second_name,MilkTea,\"Ingredient_0000,Ingredient_0003,Ingredient_0001,Ingredient_0002\"\n"));
  EXPECT_EQ(g::bartending_free_judging_recipe(), "");  // an empty cup
  // Milk alone is a subset of both lists, so order in the table decides. Adding Ingredient_0003
  // rules out the first row and leaves the second.
  g::drinksGlobal.partCount.set("Ingredient_0001", 300);
  EXPECT_EQ(g::bartending_free_judging_recipe(), g::loc("first_name"));  // both rows list it: the earlier wins
  g::drinksGlobal.partCount.set("Ingredient_0003", 3);
  EXPECT_EQ(g::bartending_free_judging_recipe(), g::loc("second_name"));
  g::drinksGlobal.partCount.set("Ingredient_0000", 1);  // the cup entry itself is left out of each list
  EXPECT_EQ(g::bartending_free_judging_recipe(), "");
}

TEST_F(DrinkWorld, JudgingRebuildsTheVerdictsAndABadConditionKeepsItsPlace) {
  // Three old verdicts against two conditions show that the list is rebuilt and not overwritten in
  // place, since a leftover third entry would be seen in the size.
  g::drinksGlobal.bartending_free_condition_result = fw::Value::array({fw::Value("a"), fw::Value("b"), fw::Value("c")});
  g::drinksGlobal.bartending_free_condition = fw::Value::array(
      {fw::Value("not a condition"),
       fw::Value::array({g::judgeFunction("bartending_free_judging_liquid"), fw::Value("Ingredient_0001"),
                         fw::Value("Ingredient_0002")})});
  g::drinksGlobal.partCount.set("Ingredient_0001", 500);
  g::drinksGlobal.partCount.set("Ingredient_0002", 500);
  fw::log::LogCapture log;
  g::bartending_free_judging();
  const fw::Value& r = g::drinksGlobal.bartending_free_condition_result;
  ASSERT_EQ(r.arr().size(), 2u);
  // The bad condition still gets an empty verdict at its own index, so the verdict of condition 1
  // is found at index 1. That one is 500 / 1000 = 0.5, within 0.4 to 0.6.
  EXPECT_EQ(r.arr()[0].str(), "");
  EXPECT_EQ(r.arr()[1].str(), "==");
  EXPECT_EQ(log.count("not [judge"), 1);
}
