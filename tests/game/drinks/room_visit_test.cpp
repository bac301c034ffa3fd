// A visit of the recipe room as a whole: what the room does to the clock, the HUD and the
// town player and gives back at its end; the first-day guide's rules; the developer keys;
// and the free room's twins of the layout and the cup walls, followed by a stand-in station.
#include <gtest/gtest.h>

#include "game/core/game/obj_game.hpp"
#include "game/drinks/room/layout.hpp"
#include "game/drinks/room/menu.hpp"
#include "game/drinks/room/station.hpp"
#include "game/shop/shop_globals.hpp"
#include "game/story/story_globals.hpp"
#include "game/town/player/obj_player.hpp"
#include "tests/game/drinks/drink_world.hpp"

namespace g = fw::game;
using drinktest::DrinkWorld;

namespace {

class RoomVisit : public DrinkWorld {
 protected:
  void enterRoom(bool guide = false) {
    g::storyGlobal.guide = guide;
    rt.start(rt.findRoom("room_beveragesShop_bartending_new"));
    player = rt.create<g::obj_player>(100, 100);
    menu = rt.create<g::obj_bartending_menu>(0, 0);
    station = rt.create<g::obj_bartending_makeStation>(0, 0);
    controller = rt.create<g::obj_bartendingController>(0, 0);
    cup = rt.create<g::obj_buttonCup>(196, 121);
    frame();
  }
  g::obj_player* player = nullptr;
  g::obj_bartending_menu* menu = nullptr;
  g::obj_bartending_makeStation* station = nullptr;
  g::obj_bartendingController* controller = nullptr;
  g::obj_buttonCup* cup = nullptr;
};

}  // namespace

TEST_F(RoomVisit, TheRoomStopsTheClockHidesTheHudAndGivesAllBackWithTheTownPlayerAwake) {
  g::coreGlobal.timeFlow = true;
  enterRoom();
  EXPECT_FALSE(g::coreGlobal.timeFlow);
  EXPECT_FALSE(g::uiGlobal.HUD);
  EXPECT_FALSE(g::uiGlobal.HUD_taskbar);
  EXPECT_FALSE(rt.find(player->id()) && rt.find(player->id())->active());
  rt.room_goto(rt.findRoom("room_elsewhere"));
  frame();
  EXPECT_TRUE(g::coreGlobal.timeFlow);
  EXPECT_TRUE(g::uiGlobal.HUD);
  EXPECT_TRUE(g::uiGlobal.HUD_taskbar);
}

TEST_F(RoomVisit, AtItsEndTheRoomWakesTheTownPlayerStanding) {
  enterRoom();
  ASSERT_FALSE(player->active());
  menu->roomEnd();
  EXPECT_TRUE(player->active());
  EXPECT_EQ(player->state(), g::obj_player::State::idle);
}

TEST_F(RoomVisit, InTheGuideOnlyBobaMilkTeaOpensTheStationAndThereIsNoLeaveButton) {
  enterRoom(true);
  EXPECT_FALSE(rt.exists<g::obj_button_back_bartending>());
  menu->StateMachine_menu.change(g::PanelState::moveOut);
  frames(35);
  g::drinksGlobal.selectedRecipe = fw::Value(std::string("Beverage_Menu_0002"));
  menu->make();
  EXPECT_TRUE(g::drinksGlobal.selectedRecipe.isNumber());  // the choice is cleared
  EXPECT_TRUE(station->StateMachine_makeStation.is(g::PanelState::hide));
  g::drinksGlobal.selectedRecipe = fw::Value(std::string("Beverage_Menu_0001"));
  menu->make();
  EXPECT_TRUE(station->StateMachine_makeStation.is(g::PanelState::moveOut));
  g::storyGlobal.guide = false;
}

TEST_F(RoomVisit, OutsideTheGuideTheCupStaysChosenAndBackLeaves) {
  enterRoom();
  EXPECT_TRUE(rt.exists<g::obj_button_back_bartending>());
  frame([&] { holdKey(fw::input::vk::Right); });
  releaseKey(fw::input::vk::Right);
  frames(2);
  EXPECT_TRUE(cup->selected);
  frame([&] { holdKey('F'); });
  releaseKey('F');
  frames(2);
  EXPECT_FALSE(cup->activation);
  EXPECT_FALSE(menu->StateMachine_menu.is(g::PanelState::hide));
}

TEST_F(RoomVisit, TheDebugKeysDoNothingWithoutTheShortcutFlag) {
  enterRoom();
  g::coreGlobal.Shortcut = false;
  frame([&] { holdKey(fw::input::vk::Space); });
  releaseKey(fw::input::vk::Space);
  frame();
  EXPECT_EQ(controller->world()->liquid().count(), 0u);
  g::coreGlobal.Shortcut = true;
  frame([&] { holdKey(fw::input::vk::Space); });
  releaseKey(fw::input::vk::Space);
  frame();
  EXPECT_GT(controller->world()->liquid().count(), 0u);  // a box of spring drops, category 99
  EXPECT_TRUE(controller->SoftbodyList.empty());          // neither listed nor counted
  g::coreGlobal.Shortcut = false;
}

// --- the free room's twins ---------------------------------------------------------------------------

TEST_F(DrinkWorld, TheFreeStationLayoutPlacesItsButtonsCupAndRim) {
  rt.start(rt.findRoom("room_beveragesShop_bartending_free"));
  auto* s = rt.create<drinktest::obj_bartending_makeStation_free>(0, 0);
  s->setVar("makeStationX", 0.0);
  s->setVar("makeStationY", 0.0);
  s->setVar("makeStationWidth", 640.0);
  s->setVar("makeStationHeight", 720.0);
  auto* rim = rt.create<g::obj_cup_top>(0, 0, "Instances_4");
  s->cup_top = rim->id();
  g::update_position_makeStation_free(*s);
  EXPECT_DOUBLE_EQ(s->cupX, 320);
  EXPECT_DOUBLE_EQ(s->cupY, 360);
  EXPECT_DOUBLE_EQ(rim->x, 320);
  EXPECT_DOUBLE_EQ(rim->y, 360);
}

TEST_F(DrinkWorld, TheFreeCupsWallsFollowTheirStationAndLetNothingThrough) {
  auto* c = enter("room_beveragesShop_bartending_free", false);
  station = rt.create<drinktest::obj_bartending_makeStation_free>(0, 0);
  station->cupX = -320;  // off screen, as a station starts to open
  station->cup_top = rt.create<g::obj_cup_top>(-320, 360, "Instances_4")->id();
  g::cupWall_creat_free(station->cupX, station->cupY);
  frame();
  EXPECT_EQ(rt.count<g::par_cupWall_free>(), 7);
  for (int i = 0; i < 18; ++i) {  // the slide in: the walls are at the cup every step
    station->cupX = -320 + 640.0 * (i + 1) / 18;
    frame();
    for (fw::InstanceId w : rt.all(g::par_cupWall_free::objectIndex())) {
      EXPECT_NEAR(rt.find(w)->x, station->cupX / 4, 1e-9);
    }
  }
  rt.find(station->cup_top)->x = station->cupX;  // the station's layout keeps the rim on the cup
  select(*c, "Ingredient_0001");
  for (int i = 0; i < 120; ++i) frame([&] { holdKey('Z'); });
  releaseKey('Z');
  frames(120);
  EXPECT_EQ(count("Ingredient_0001"), 120);  // poured at the moved cup, all kept
}
