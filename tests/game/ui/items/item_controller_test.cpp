// obj_item_controller: the stores it builds from the save, their release, one controller
// per run, and the numpad developer keys.
#include <memory>

#include "engine/core/log.hpp"
#include "engine/input/devices.hpp"
#include "engine/input/keycodes.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/persistence/save_file.hpp"
#include "game/ui/items/item_slots.hpp"
#include "game/ui/items/obj_item_controller.hpp"
#include "game/ui/items/register.hpp"
#include "items_fixture.hpp"
#include "game/core/globals.hpp"
#include "game/ui/ui_globals.hpp"

using namespace itest;
using fw::Value;
namespace g = fw::game;
using g::coreGlobal;
using g::uiGlobal;

namespace {

class ItemController : public ItemsTest {
 protected:
  void SetUp() override {
    ItemsTest::SetUp();
    g::registerItemObjects();
    fw::Runtime::setCurrent(&rt);
    fw::input::Devices::setCurrent(&devices);
    rt.setFixedStep(true);
    fw::RoomDef room;
    room.name = "room_test";
    fw::LayerDef layer;
    layer.name = "Instances";
    room.layers.push_back(layer);
    rt.addRoom(room);
    rt.start(0);
    save = std::make_shared<g::SaveFile>("items_test");
    coreGlobal.Save = save;
  }
  void TearDown() override {
    fw::Runtime::setCurrent(nullptr);
    fw::input::Devices::setCurrent(nullptr);
    ItemsTest::TearDown();
  }
  g::obj_item_controller* makeController() { return rt.create<g::obj_item_controller>(0, 0); }
  // One frame of input then the game's step, as the app runs them.
  void frame(int pressKey = 0) {
    devices.beginFrame();
    if (pressKey) devices.keyDown(pressKey);
    rt.runStep();
    if (pressKey) devices.keyUp(pressKey);
  }

  fw::Runtime rt;
  fw::input::Devices devices;
  std::shared_ptr<g::SaveFile> save;
};

TEST_F(ItemController, CreateBuildsTheStoresFromAShortSave) {
  save->set("PlayerBackpack", slots({E(), S(A, 3), S(B, 2)}));
  save->set("Money", 42);
  save->set("Souls", 7);
  makeController();

  Value want = emptySlots(18);
  want.arr()[1] = S(A, 3);
  want.arr()[2] = S(B, 2);
  EXPECT_EQ(show(uiGlobal.PlayerBackpack), show(want));
  EXPECT_EQ(uiGlobal.CountPlayerBackpack, 18);
  EXPECT_EQ(show(uiGlobal.warehouse_grinding_products), show(emptySlots(6)));
  EXPECT_EQ(show(uiGlobal.warehouse_grinding_materials), show(emptySlots(24)));
  EXPECT_EQ(uiGlobal.money, 42);
  EXPECT_EQ(uiGlobal.souls, 7);
  // The furniture inventory is the save's own record: the day-end save writes its edits.
  ASSERT_TRUE(uiGlobal.inventory_furniture.isRecord());
  EXPECT_EQ(uiGlobal.inventory_furniture.recordPtr(), save->get("inventory_furniture").recordPtr());
  // The backpack is the controller's own: editing it (as the backpack page edits a held
  // stack in place) leaves the saved value as it was.
  g::addItem_pos(uiGlobal.PlayerBackpack, A, 1, 1);
  uiGlobal.PlayerBackpack[2].count = 9;
  EXPECT_EQ(show(save->get("PlayerBackpack")), show(slots({E(), S(A, 3), S(B, 2)})));
}

TEST_F(ItemController, ANewGameStartsWithTheDefaultBackpack) {
  makeController();
  const g::ItemSlots& bp = uiGlobal.PlayerBackpack;
  ASSERT_EQ(bp.size(), 18u);
  EXPECT_TRUE(bp[0].empty());
  EXPECT_EQ(bp[1], (g::ItemSlot{"Items_3315", 1}));
  EXPECT_EQ(bp[4], (g::ItemSlot{"Items_2000", 3}));
  EXPECT_EQ(bp[10], (g::ItemSlot{"Items_0100", 5}));
  for (std::size_t i = 11; i < 18; ++i) EXPECT_TRUE(bp[i].empty()) << i;
  EXPECT_EQ(uiGlobal.money, 500);
  // Playing with the backpack must not edit the save's defaults (a restart reads them).
  g::deleteItem(uiGlobal.PlayerBackpack, Seed, 2);
  uiGlobal.PlayerBackpack[1].count = 9;
  EXPECT_EQ(show(save->get("PlayerBackpack").arr()[1]), show(S("Items_3315", 1)));
  EXPECT_EQ(show(save->get("PlayerBackpack").arr()[10]), show(S("Items_0100", 5)));
}

TEST_F(ItemController, OverlongAndMalformedSavedSlotsAreDropped) {
  Value saved = Value::arrayOf(fw::Array(20, S(A, 1)));
  saved.arr()[0] = Value("junk");
  saved.arr()[1] = S(A, 0);
  saved.arr()[2] = Value::array({A});
  save->set("PlayerBackpack", saved);
  fw::log::LogCapture log;
  makeController();
  Value want = Value::arrayOf(fw::Array(18, S(A, 1)));
  for (std::size_t i = 0; i < 3; ++i) want.arr()[i] = E();
  EXPECT_EQ(show(uiGlobal.PlayerBackpack), show(want));
  EXPECT_EQ(log.count("left empty"), 3);
  EXPECT_EQ(log.count("only the first 18"), 1);
}

TEST_F(ItemController, CleanUpReleasesTheStores) {
  auto* c = makeController();
  c->instance_destroy();
  EXPECT_TRUE(uiGlobal.PlayerBackpack.empty());
  EXPECT_TRUE(uiGlobal.inventory_furniture.isUndefined());
  EXPECT_TRUE(uiGlobal.warehouse_grinding_products.empty());
  EXPECT_TRUE(uiGlobal.warehouse_grinding_materials.empty());
  // Scripts and dumps see released stores as undefined, as before they were built.
  EXPECT_TRUE(g::slotsToValue(uiGlobal.PlayerBackpack).isUndefined());
}

// A second controller must not rebuild the stores from the save (the day's items would be
// lost) nor release them when it goes.
TEST_F(ItemController, ASecondControllerRemovesItselfAndKeepsTheStores) {
  makeController();
  g::addItem(uiGlobal.PlayerBackpack, A, 2);
  const std::string before = show(uiGlobal.PlayerBackpack);
  makeController();
  EXPECT_EQ(rt.count<g::obj_item_controller>(), 1);
  EXPECT_EQ(show(uiGlobal.PlayerBackpack), before);
}

TEST_F(ItemController, NumpadKeysDoNothingWithoutShortcut) {
  makeController();
  const std::string before = show(uiGlobal.PlayerBackpack);
  clearCounters();
  for (int d = 0; d <= 9; ++d) frame(fw::input::vk::numpad(d));
  EXPECT_EQ(show(uiGlobal.PlayerBackpack), before);
  EXPECT_EQ(posts, 0);
}

struct DevKeyCase {
  int digit;
  const char* item;
  int change;  // in the backpack's count of the item
};

void PrintTo(const DevKeyCase& k, std::ostream* os) { *os << "numpad " << k.digit; }

class DevKey : public ItemController, public ::testing::WithParamInterface<DevKeyCase> {};

TEST_P(DevKey, ChangesTheBackpackOncePerPress) {
  save->set("PlayerBackpack", slots({S(A, 10), S(A, 5)}));
  makeController();
  coreGlobal.Shortcut = true;
  const DevKeyCase& k = GetParam();
  const int before = g::itemCounts(uiGlobal.PlayerBackpack, k.item);
  // Held over a second frame: still one press.
  devices.beginFrame();
  devices.keyDown(fw::input::vk::numpad(k.digit));
  rt.runStep();
  devices.beginFrame();
  rt.runStep();
  EXPECT_EQ(g::itemCounts(uiGlobal.PlayerBackpack, k.item), before + k.change);
  EXPECT_EQ(posts, 1);
}

INSTANTIATE_TEST_SUITE_P(Numpad, DevKey,
                         ::testing::Values(DevKeyCase{1, A, 1}, DevKeyCase{5, A, 5}, DevKeyCase{7, A, 7},
                                           DevKeyCase{2, A, -1}, DevKeyCase{6, A, -5}, DevKeyCase{8, A, -7},
                                           DevKeyCase{0, Seed, 1}, DevKeyCase{3, Rod, 1}),
                         [](const ::testing::TestParamInfo<DevKeyCase>& i) {
                           return "Numpad" + std::to_string(i.param.digit);
                         });

}  // namespace
