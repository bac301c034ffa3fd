// The room hosts: what a cutscene room holds back while it plays and gives back after, the
// bus stop's replay, the shop's evening, the day-0 end upstairs, the exit that loads a chain,
// the trigger area, and a host with nothing to play.
#include "game/core/game/day_end.hpp"
#include "game/core/game/obj_game.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/core/globals.hpp"
#include "game/core/persistence/save_file.hpp"
#include "game/story/cutscene/cutscene_hosts.hpp"
#include "game/story/cutscene/cutscene_props.hpp"
#include "game/story/cutscene/cutscene_tables.hpp"
#include "game/town/npc/npc_tables.hpp"
#include "game/town/player/obj_player.hpp"
#include "game/town/town_globals.hpp"
#include "game/ui/ui_globals.hpp"
#include "tests/game/story/cutscene/cutscene_world.hpp"

using namespace fw::game;

namespace {

class HostTest : public ctest::CutsceneWorld {
 protected:
  void SetUp() override {
    CutsceneWorld::SetUp();
    addRooms({"room_trainstation", "room_myroom"});
    addHostRoom("room_busstation_cutScenes", "obj_busStation_cutScenes", /*trigger=*/true);
    addHostRoom("room_beveragesShop_0_cutScenes", "obj_beveragesShop_cutScenes");
    addHostRoom("room_livingroom_1F_cutScenes", "obj_livingRoom_cutScenes");
    addHostRoom("room_livingroom_2F_cutScenes", "obj_livingRoom_cutScenes");
    ASSERT_TRUE(rt.start(room("room_trainstation")));
    coreGlobal.Save = std::make_shared<SaveFile>("cutscene_hosts_test");
    game = rt.create<obj_game>(0, 0, "Instances");
    game->init = true;  // no first-step trip: the test takes the player round itself
    player = rt.create<obj_player>(40, 40, "Instances");
    player->persistent = true;
    cutscene_load();
  }
  // A room with its host and, for the bus stop, the trigger area at (100, 100), 16 x 16.
  void addHostRoom(const std::string& name, const char* host, bool trigger = false) {
    fw::RoomDef d = fw::test::testRoom(name, 400, 300);
    d.instances.push_back({host, "Instances", 0, 0, fw::Value::record()});
    if (trigger) {
      fw::Value size = fw::Value::record();
      size.rec().set("width", 16);
      size.rec().set("height", 16);
      d.instances.push_back({"obj_cutscene_trigger", "Instances", 100, 100, size});
    }
    rt.addRoom(d);
  }
  void go(const char* name, double x = 40, double y = 40) {
    coreGlobal.target_room = room(name);
    coreGlobal.target_x = x;
    coreGlobal.target_y = y;
    rt.room_goto(room(name));
    frame();
  }
  obj_cutscene* runner() { return rt.first<obj_cutscene>(); }

  obj_game* game = nullptr;
  obj_player* player = nullptr;
};

TEST_F(HostTest, WhileACutsceneRoomPlaysTheClockTheMenusThePlayerAndTheHudAreHeldAndComeBackAfter) {
  get_cutscene("opening", "0");
  storyGlobal.cutScenrs_current.erase(storyGlobal.cutScenrs_current.begin(), storyGlobal.cutScenrs_current.begin() + 4);
  const std::size_t steps = storyGlobal.cutScenrs_current.size();
  go("room_livingroom_1F_cutScenes");
  frames(2);  // the host's first step starts the runner; the runner's first sets the clock
  EXPECT_FALSE(coreGlobal.timeFlow);
  EXPECT_FALSE(game->pauseable);
  EXPECT_FALSE(rt.exists<obj_player>());
  EXPECT_FALSE(uiGlobal.HUD);
  EXPECT_FALSE(uiGlobal.HUD_taskbar);
  ASSERT_NE(runner(), nullptr);
  EXPECT_DOUBLE_EQ(coreGlobal.GameTime, 17 * 3600);
  go("room_myroom");
  EXPECT_TRUE(coreGlobal.timeFlow);
  EXPECT_TRUE(game->pauseable);
  EXPECT_TRUE(rt.exists<obj_player>());
  EXPECT_TRUE(uiGlobal.HUD);
  EXPECT_TRUE(uiGlobal.HUD_taskbar);
  EXPECT_EQ(storyGlobal.cutScenrs_current.size(), steps - 1);
  EXPECT_DOUBLE_EQ(coreGlobal.GameDays, 0);  // downstairs: the day goes on
}

TEST_F(HostTest, LeavingTheBusStopBeforeTheTriggerKeepsTheStepForTheNextVisit) {
  get_cutscene("opening", "0");
  storyGlobal.cutScenrs_current.erase(storyGlobal.cutScenrs_current.begin());
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    coreGlobal.GameTime = 0;
    go("room_busstation_cutScenes");
    frames(5);
    EXPECT_TRUE(rt.exists<obj_player>());  // the player walks here
    EXPECT_FALSE(uiGlobal.HUD);
    EXPECT_TRUE(uiGlobal.HUD_taskbar);
    EXPECT_DOUBLE_EQ(coreGlobal.GameTime, 11 * 3600);  // from the first action again
    EXPECT_EQ(rt.count<obj_bus_cutscene>(), 1);
    ASSERT_NE(runner(), nullptr);
    EXPECT_FALSE(runner()->trigger);
    go("room_trainstation");
    EXPECT_EQ(runner(), nullptr);
    EXPECT_EQ(storyGlobal.cutScenrs_current.size(), 5u);
  }
  // Now into the area: the step plays on and is used up when the room ends.
  go("room_busstation_cutScenes");
  frames(3);
  player->setState(obj_player::State::lock);  // held still, so its animation stays where it is put
  player->x = 108;
  player->y = 110;
  player->localImage = 0.5;  // mid-cycle: not yet
  frame();
  player->localImage = 0.5;
  frame();
  EXPECT_FALSE(runner()->trigger);
  player->localImage = 0;
  frame();
  EXPECT_TRUE(runner()->trigger);
  EXPECT_FALSE(rt.exists<obj_cutscene_trigger>());
  go("room_trainstation");
  EXPECT_EQ(storyGlobal.cutScenrs_current.size(), 4u);
}

TEST_F(HostTest, TheShopRoomsEndGivesTheTownsfolkTheirEveningOnlyAfterATutorial) {
  townGlobal.NPCBehaviour = buildNpcTables([](std::string_view n) { return fw::rt().findRoom(n); });
  for (bool offWork : {false, true}) {
    SCOPED_TRACE(offWork);
    townGlobal.NPCMap.clear();
    townGlobal.existNPC.clear();
    get_cutscene("bartending_free", "2");
    storyGlobal.guideUI_offWork = offWork;
    go("room_beveragesShop_0_cutScenes");
    frame();
    go("room_trainstation");
    if (!offWork) {
      EXPECT_TRUE(townGlobal.NPCMap.empty());
      continue;
    }
    ASSERT_EQ(townGlobal.NPCMap.size(), 7u);
    for (const char* name : kTownsfolk) {
      SCOPED_TRACE(name);
      const NPC* n = townGlobal.NPCMap.find(name);
      ASSERT_NE(n, nullptr);
      const NpcTables::Table* evening = townGlobal.NPCBehaviour.find(std::string(name) + "_evening");
      if (evening) {
        EXPECT_EQ(n->behaviour.size(), npc_get_behaviour(*evening).size());
      }
    }
    EXPECT_TRUE(townGlobal.existNPC.empty());
  }
}

TEST_F(HostTest, DayZeroEndsWhenTheUpstairsCutsceneRoomEnds) {
  get_cutscene("opening", "0");
  storyGlobal.cutScenrs_current.erase(storyGlobal.cutScenrs_current.begin(), storyGlobal.cutScenrs_current.begin() + 5);
  coreGlobal.GameDays = 0;
  go("room_livingroom_2F_cutScenes");
  frame();
  go("room_myroom");
  EXPECT_DOUBLE_EQ(coreGlobal.GameDays, 1);
  EXPECT_TRUE(storyGlobal.cutScenrs_current.empty());
  // On a later day the same room ends nothing.
  get_cutscene("opening", "1");
  go("room_livingroom_2F_cutScenes");
  frame();
  go("room_myroom");
  EXPECT_DOUBLE_EQ(coreGlobal.GameDays, 1);
}

TEST_F(HostTest, AHostWithNothingLoadedStartsNoRunnerAndSendsThePlayerBack) {
  go("room_trainstation", 60, 70);
  storyGlobal.cutScenrs_current.clear();
  go("room_livingroom_1F_cutScenes");
  frame();
  EXPECT_EQ(runner(), nullptr);
  ASSERT_TRUE(rt.exists<obj_transition>());
  EXPECT_EQ(coreGlobal.target_room, room("room_trainstation"));
  EXPECT_DOUBLE_EQ(coreGlobal.target_x, 60);
  EXPECT_DOUBLE_EQ(coreGlobal.target_y, 70);
}

TEST_F(HostTest, TheCutsceneExitLoadsItsChainAndTravelsWithTheArrivalAtTheOrigin) {
  fw::Record values;
  values.set("target_room", "room_beveragesShop_0_cutScenes");
  values.set("key", "bartending_free");
  values.set("index", "1");
  values.set("target_x", 50);
  rt.instance_create_layer(30, 30, "Instances", obj_roomchage_cutscene::objectIndex(), &values);
  player->direction = 90;
  frame();
  EXPECT_EQ(storyGlobal.cutScenrs_current_key, fw::Value("bartending_free"));
  EXPECT_EQ(storyGlobal.cutScenrs_current.size(), 2u);
  EXPECT_EQ(coreGlobal.target_room, room("room_beveragesShop_0_cutScenes"));
  EXPECT_DOUBLE_EQ(coreGlobal.target_x, 0);
  EXPECT_DOUBLE_EQ(coreGlobal.target_y, 0);
  EXPECT_DOUBLE_EQ(coreGlobal.target_direction, 90);
  EXPECT_EQ(rt.count<obj_transition>(), 1);
  get_cutscene("opening", "0");
  frame();  // a wipe runs: the exit does nothing more
  EXPECT_EQ(storyGlobal.cutScenrs_current_key, fw::Value("opening"));
}

}  // namespace
