// The trips other subsystems start: the shop's, the dungeon's and a cutscene's. Each sets
// the travel target and starts the wipe; a room that does not exist changes nothing.
#include <memory>

#include "engine/core/log.hpp"
#include "game/dungeon/world/run/dungeon_start.hpp"
#include "game/shop/business/shop_travel.hpp"
#include "game/shop/preparation/obj_beveragesShop_controller_preparation.hpp"
#include "game/ui/items/item_slots.hpp"
#include "game/story/cutscene/cutscene_tables.hpp"
#include "game/story/cutscene/start_cutscene.hpp"
#include "tests/support/travel_world.hpp"
#include "game/core/globals.hpp"
#include "game/ui/ui_globals.hpp"
#include "game/story/story_globals.hpp"
#include "game/shop/shop_globals.hpp"

using namespace fw::game;
using ttest::TravelWorld;

// Each trip is called directly and judged by the travel globals and the presence of the wipe; the
// room change itself is not awaited.
class TripTest : public TravelWorld {
 protected:
  void SetUp() override {
    TravelWorld::SetUp();
    fw::objects().add<obj_beveragesShop_controller_preparation>();
    for (const char* name : {"room_beveragesShop_0_preparation", "room_beveragesShop_bartending_new",
                             "room_beveragesShop_0", "room_trainStation"})
      addRoom(name);
    // No trip here aims at -1, so a matching target proves that the trip wrote it.
    coreGlobal.target_x = coreGlobal.target_y = -1;
  }
  void expectTarget(const char* roomName, double x, double y, double dir) {
    EXPECT_EQ(coreGlobal.target_room, room(roomName));
    EXPECT_DOUBLE_EQ(coreGlobal.target_x, x);
    EXPECT_DOUBLE_EQ(coreGlobal.target_y, y);
    EXPECT_DOUBLE_EQ(coreGlobal.target_direction, dir);
    EXPECT_TRUE(rt.exists<obj_transition>());
  }
};

TEST_F(TripTest, ToTheRecipeRoomRemembersWhereFrom) {
  startIn("room_beveragesShop_0_preparation");
  // Must exist before the trip, which marks it through toBartending.
  auto* controller = rt.create<obj_beveragesShop_controller_preparation>(0, 0);
  makePlayer();
  beveragesShop_bartending();
  expectTarget("room_beveragesShop_bartending_new", -10, -10, 270);
  EXPECT_EQ(shopGlobal.last_room_beveragesShop, room("room_beveragesShop_0_preparation"));
  EXPECT_TRUE(controller->toBartending);
}

TEST_F(TripTest, IntoTheBusinessRoomWakesTheDeactivatedPlayer) {
  startIn("room_beveragesShop_0_preparation");
  auto* player = makePlayer();
  // Nothing in the test reactivates the player, so finding it afterwards is the trip's doing.
  rt.deactivate(player->id());
  beveragesShop_start();
  EXPECT_TRUE(rt.exists(player->id()));
  expectTarget("room_beveragesShop_0", 156, 64, 270);
}

TEST_F(TripTest, BackToTheRememberedRoomIdleAndWithTheGuideCardOnAGuidedDay) {
  for (bool guided : {false, true}) {
    SCOPED_TRACE(guided);
    // Clears the previous pass, so that its player and wipe can't satisfy this pass's checks.
    rt.destroyObject(-1);
    startIn("room_beveragesShop_bartending_new");
    auto* player = makePlayer();
    // Starting from lock shows that the trip itself set idle: the wipe locks the player again,
    // which leaves idle as the previous state.
    player->setState(fw::game::obj_player::State::lock);
    shopGlobal.last_room_beveragesShop = room("room_beveragesShop_0_preparation");
    storyGlobal.guide = guided;
    // Reset in both passes, so the 1 expected on a guided day can't be left over.
    shopGlobal.UI_beveragesShop = 0;
    beveragesShop_back();
    expectTarget("room_beveragesShop_0_preparation", 156, 64, 270);
    EXPECT_EQ(player->previousStateName(), "idle") << "idle when the wipe locked it";
    EXPECT_DOUBLE_EQ(shopGlobal.UI_beveragesShop, guided ? 1 : 0);
  }
}

TEST_F(TripTest, IntoTheDungeonKeepsThePlayersFacing) {
  startIn("room_a");
  // Differs from the 270 that the shop trips set, so a fixed facing would show up.
  makePlayer()->direction = 180;
  dungeonGame_start();
  expectTarget("room_Dungeon", 0, 0, 180);
}

TEST_F(TripTest, CutsceneRoomByNameOrIndex) {
  cutscene_load();  // the cutscene tables, as the game manager builds them
  for (const fw::Value& where : {fw::Value("room_trainStation"), fw::Value(room("room_trainStation"))}) {
    SCOPED_TRACE(where.debugString());
    rt.destroyObject(-1);
    startIn("room_a");
    // Without this reset the second pass would succeed on the target left by the first.
    coreGlobal.target_room = -1;
    start_cutscene(fw::Value("opening"), fw::Value(0), where);
    EXPECT_EQ(coreGlobal.target_room, room("room_trainStation"));
    EXPECT_EQ(storyGlobal.cutScenrs_current_key, fw::Value("opening"));
    EXPECT_TRUE(rt.exists<obj_transition>());
  }
}

// Each call must leave both the target and the wipe untouched. The logs flag works both ways: a
// name, index or remembered room that leads nowhere must log, while a value of the wrong type must
// stay silent.
TEST_F(TripTest, NoSuchRoomNoTrip) {
  startIn("room_a");
  struct Case {
    const char* what;
    std::function<void()> call;
    bool logs;
  };
  const Case cases[] = {
      {"unknown cutscene room name", [] { start_cutscene(fw::Value("opening"), fw::Value("0"), fw::Value("room_x")); },
       true},
      {"cutscene room index out of range", [] { start_cutscene(fw::Value("opening"), fw::Value("0"), fw::Value(99)); },
       true},
      {"cutscene room of another kind", [] { start_cutscene(fw::Value("opening"), fw::Value("0"), fw::Value(true)); },
       false},
      {"nothing to go back to", [] { beveragesShop_back(); }, true},
  };
  // An index that is no room, for the last case.
  shopGlobal.last_room_beveragesShop = -4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fw::log::LogCapture log;
    // Starts from a real room, so that any write to the target shows.
    coreGlobal.target_room = room("room_a");
    c.call();
    EXPECT_EQ(coreGlobal.target_room, room("room_a"));
    EXPECT_FALSE(rt.exists<obj_transition>());
    EXPECT_EQ(!log.lines().empty(), c.logs);
  }

  // A game without the shop and dungeon rooms yet: the dialogue's trips go nowhere.
  fw::Runtime bare;
  // The trips take no runtime argument and work on the current one, so the bare runtime has to be
  // made current first.
  fw::Runtime::setCurrent(&bare);
  fw::RoomDef only;
  only.name = "room_only";
  bare.addRoom(only);
  bare.start(0);
  for (void (*trip)() : {beveragesShop_bartending, beveragesShop_start, dungeonGame_start}) {
    fw::log::LogCapture log;
    trip();
    EXPECT_EQ(bare.count<obj_transition>(), 0);
    EXPECT_TRUE(log.contains("unknown room"));
  }
  // Has to come before bare goes out of scope, or the current runtime would be a destroyed one
  // when the fixture tears down.
  fw::Runtime::setCurrent(&rt);
}

TEST_F(TripTest, TenBobaGoIntoTheBackpackWithAToast) {
  startIn("room_a");
  // A small table in memory fixes the stack limits, independent of the shipped item data.
  coreGlobal.Localdata_Items = std::make_shared<const fw::files::CsvTable>(
      fw::files::parseCsv("id,Name,MaxStack\nItems_0100,boba,99\nItems_0001,stone,1\n"));
  uiGlobal.PlayerBackpack = fw::game::emptyItemSlots(18);
  get_ten_boba();
  // Despite the function's name, five are added, as one stack in the first slot, and the toast
  // gives the same number.
  EXPECT_EQ(uiGlobal.PlayerBackpack.at(0), (fw::game::ItemSlot{"Items_0100", 5}));
  EXPECT_EQ(toastTexts(), std::vector<std::string>{"Obtained Boba × 5"});
  auto* toast = rt.first<par_notification>();
  EXPECT_DOUBLE_EQ(toast->textScale, 0.5);
  EXPECT_DOUBLE_EQ(toast->padding, 20);
}

TEST_F(TripTest, NoBobaIntoAFullBackpackAndTheToastSaysSo) {
  startIn("room_a");
  coreGlobal.Localdata_Items = std::make_shared<const fw::files::CsvTable>(
      fw::files::parseCsv("id,Name,MaxStack\nItems_0100,boba,99\nItems_0001,stone,1\n"));
  uiGlobal.PlayerBackpack = fw::game::emptyItemSlots(18);
  // Stones have a MaxStack of 1, so 18 of them take all 18 slots instead of piling up in one.
  for (int i = 0; i < 18; ++i) fw::game::addItem(uiGlobal.PlayerBackpack, "Items_0001", 1);
  // A copy of the whole backpack, so the comparison also catches a stone replaced or a count
  // changed.
  const auto before = uiGlobal.PlayerBackpack;
  get_ten_boba();
  EXPECT_EQ(uiGlobal.PlayerBackpack, before);
  EXPECT_EQ(toastTexts(), std::vector<std::string>{"Your backpack is full"});
}
