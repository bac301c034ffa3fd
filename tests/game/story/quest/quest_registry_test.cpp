// The quests' providers and actions in a small world: data reaches the game only by the
// registries, and a name that matches nothing changes nothing.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/files/csv.hpp"
#include "engine/files/json.hpp"
#include "game/core/globals.hpp"
#include "game/dungeon/dungeon_globals.hpp"
#include "game/dungeon/enemies/bosses/obj_boss_stamp.hpp"
#include "game/story/quest/quest_engine.hpp"
#include "game/story/dialogue/obj_textbox.hpp"
#include "game/story/quest/quest_givers.hpp"
#include "game/story/quest/quest_registry.hpp"
#include "game/story/story_globals.hpp"
#include "game/town/player/obj_player.hpp"
#include "game/ui/items/item_slots.hpp"
#include "game/ui/ui_globals.hpp"
#include "tests/support/game_world.hpp"

using fw::Value;
using fw::game::QuestEngine;

namespace {

class QuestRegistryWorld : public fw::test::GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    addRooms({"room_a", "room_b"});
    ASSERT_TRUE(rt.start(room("room_a")));
    fw::game::doRegisterAction(e);
    fw::game::doRegisterStatusProvider(e);
    fw::game::coreGlobal.Localdata_Items = std::make_shared<const fw::files::CsvTable>(
        fw::files::parseCsv("id,Name,MaxStack\nItems_0100,boba,99\nItems_2800,fish,5\n"));
    fw::game::uiGlobal.PlayerBackpack = fw::game::emptyItemSlots(4);
  }

  // Runs one action as a task file would name it.
  void act(const char* name, std::string_view params) {
    e.executeActions({fw::game::QuestAction{name, fw::files::parseJson(params)}}, std::nullopt, std::nullopt);
    EXPECT_FALSE(e.isActionExecuting()) << name << " continued";
  }
  Value ask(const char* name, std::string_view params = "{}") { return e.askStatus(name, fw::files::parseJson(params)); }

  QuestEngine e;
};

TEST_F(QuestRegistryWorld, AGlobalOfANewNameIsKeptForTheDataThatReadsIt) {
  act("changeGlobalVariable", R"({"variableName": "guide", "value": true})");
  EXPECT_TRUE(fw::game::storyGlobal.guide) << "a registered global is set through its field";
  fw::log::LogCapture log;
  act("changeGlobalVariable", R"({"variableName": "guide", "value": "yes"})");
  EXPECT_TRUE(fw::game::storyGlobal.guide);
  EXPECT_TRUE(log.contains("refused a value of kind text"));

  act("changeGlobalVariable", R"({"variableName": "metTheClerk", "value": 2})");
  EXPECT_EQ(ask("globalVariable", R"({"variableName": "metTheClerk"})").get("value").real(), 2);
  EXPECT_EQ(fw::game::globalRegistry().get("metTheClerk").real(), 2) << "what variable_global_get reads";
  EXPECT_FALSE(ask("globalVariable", R"({"variableName": "neverSet"})").rec().has("value"));
  fw::game::resetGlobals();
  EXPECT_FALSE(fw::game::globalRegistry().find("metTheClerk")) << "a new run forgets it";
}

TEST_F(QuestRegistryWorld, CreatingAnInstanceNeedsAKnownObjectAndLayer) {
  fw::log::LogCapture log;
  act("creatInstance", R"({"x": 10, "y": 20, "layerId": "Instances", "objectName": "obj_no_such"})");
  act("creatInstance", R"({"x": 10, "y": 20, "layerId": "Nowhere", "objectName": "obj_questStart"})");
  act("creatInstance", R"({"x": "10", "y": 20, "layerId": "Instances", "objectName": "obj_questStart"})");
  EXPECT_EQ(rt.count<fw::game::obj_questStart>(), 0);
  EXPECT_EQ(log.count("no object \"obj_no_such\""), 1);
  EXPECT_EQ(log.count("no layer \"Nowhere\""), 1);
  EXPECT_EQ(log.count("creatInstance: needs x, y"), 1);
  act("creatInstance", R"({"x": 10, "y": 20, "layerId": "Instances", "objectName": "obj_questStart"})");
  auto* giver = rt.first<fw::game::obj_questStart>();
  ASSERT_NE(giver, nullptr);
  EXPECT_EQ(giver->layer(), "Instances");
  EXPECT_DOUBLE_EQ(giver->x, 10);
}

TEST_F(QuestRegistryWorld, InstancePickingCountsExactlyThatObjectInOrder) {
  // A giver (a par_entity child) first: it does not count among the par_entity instances.
  rt.create<fw::game::obj_questStart>(0, 0);
  rt.create<fw::game::par_entity>(1, 0);
  auto* second = rt.create<fw::game::par_entity>(2, 0);
  act("changeInstanceVariable", R"({"_objectName": "par_entity", "_ind": 1, "variableName": "HasQuest", "value": true})");
  EXPECT_TRUE(second->HasQuest);
  EXPECT_FALSE(rt.first<fw::game::obj_questStart>()->HasQuest);

  fw::log::LogCapture log;
  act("changeInstanceVariable", R"({"_objectName": "par_entity", "_ind": 2, "variableName": "HasQuest", "value": true})");
  act("changeInstanceVariable", R"({"_objectName": "par_entity", "_ind": 0, "variableName": "madeUp", "value": 1})");
  act("changeInstanceVariable", R"({"_objectName": "par_entity", "_ind": 0.5, "variableName": "HasQuest", "value": 1})");
  EXPECT_FALSE(second->hasVar("madeUp")) << "only bound fields are reachable";
  EXPECT_EQ(log.count("has no field \"madeUp\""), 1);
  EXPECT_EQ(log.count("is not a whole number"), 1);

  auto* p1 = rt.create<fw::game::obj_player>(40, 50);
  auto* p2 = rt.create<fw::game::obj_player>(60, 70);
  p2->setStateNamed("lock");
  EXPECT_EQ(ask("getCurrentState", R"({"instanceName": "obj_player", "instanceInd": 1, "stateMachineNmae": "StateMachine"})")
                .get("value")
                .str(),
            "lock");
  EXPECT_EQ(ask("getCurrentState", R"({"instanceName": "obj_player", "instanceInd": 0, "stateMachineNmae": "StateMachine"})")
                .get("value")
                .str(),
            "idle");
  EXPECT_FALSE(ask("getCurrentState", R"({"instanceName": "obj_player", "instanceInd": 2, "stateMachineNmae": "StateMachine"})")
                   .rec()
                   .has("value"));
  EXPECT_FALSE(ask("getCurrentState", R"({"instanceName": "obj_player", "instanceInd": 0, "stateMachineNmae": "Other"})")
                   .rec()
                   .has("value"));
  const Value pos = ask("playerPosition");
  EXPECT_DOUBLE_EQ(pos.get("x").real(), p1->x);
  EXPECT_DOUBLE_EQ(pos.get("y").real(), p1->y);
}

TEST_F(QuestRegistryWorld, ProvidersWithNothingToAskAnswerNoValue) {
  const Value pos = ask("playerPosition");
  EXPECT_EQ(pos.get("x").real(), -1) << "no town player";
  EXPECT_EQ(pos.get("y").real(), -1);
  EXPECT_EQ(ask("interactInstance_player").get("value").real(), -4);
  EXPECT_EQ(ask("roomName").get("value").str(), "room_a");
  EXPECT_EQ(ask("targetRoomName").get("value").str(), "") << "no travel target";
  fw::game::coreGlobal.target_room = room("room_b");
  EXPECT_EQ(ask("targetRoomName").get("value").str(), "room_b");
  EXPECT_FALSE(ask("counter", R"({"counterName": "none"})").rec().has("value"));
  EXPECT_FALSE(ask("getQuestNode", R"({"id": "none"})").rec().has("value"));
  EXPECT_EQ(ask("itemCount", R"({"id": "Items_2800"})").get("value").real(), 0);
}

TEST_F(QuestRegistryWorld, ItemCountChangesAreAllOrNothing) {
  int posts = 0;
  fw::game::addTriggerListener("itemCount", [&](std::string_view) { ++posts; });
  act("changeItemCount", R"({"id": "Items_2800", "diffCount": 0})");
  EXPECT_EQ(posts, 0) << "0 changes nothing and posts nothing";
  act("changeItemCount", R"({"id": "Items_2800", "diffCount": 7})");
  EXPECT_EQ(fw::game::itemCounts(fw::game::uiGlobal.PlayerBackpack, "Items_2800"), 7);
  act("changeItemCount", R"({"id": "Items_2800", "diffCount": -8})");
  EXPECT_EQ(fw::game::itemCounts(fw::game::uiGlobal.PlayerBackpack, "Items_2800"), 7) << "too few: nothing taken";
  act("changeItemCount", R"({"id": "Items_2800", "diffCount": -7})");
  EXPECT_EQ(fw::game::itemCounts(fw::game::uiGlobal.PlayerBackpack, "Items_2800"), 0);
  act("changeItemCount", R"({"id": "Items_2800", "diffCount": 2.5})");
  EXPECT_EQ(fw::game::itemCounts(fw::game::uiGlobal.PlayerBackpack, "Items_2800"), 0);
  EXPECT_EQ(ask("itemCount", R"({"id": "Items_2800"})").get("value").real(), 0);
  EXPECT_EQ(posts, 2);
}

TEST_F(QuestRegistryWorld, StartNodesChangeOnEveryInstanceOfTheObject) {
  auto* a = rt.create<fw::game::obj_questStart>(0, 0);
  auto* b = rt.create<fw::game::obj_questStart>(0, 0);
  auto* other = rt.create<fw::game::obj_questEnd>(0, 0);
  act("setTextNode", R"({"objectName": "obj_questStart", "nodeId": "quest_10_offer"})");
  EXPECT_EQ(a->StartNode, "quest_10_offer");
  EXPECT_EQ(b->StartNode, "quest_10_offer");
  EXPECT_EQ(other->StartNode, "empty");
}

TEST_F(QuestRegistryWorld, MessagesWithoutAWindowAreWrittenAndTheQueueGoesOn) {
  fw::log::LogCapture log;
  act("showMessage", R"({"text": "开始任务0"})");
  EXPECT_TRUE(log.contains("message: 开始任务0"));
  act("textboxInit", R"({"startNode": "quest_test1"})");  // no box open: nothing
  act("cutscene_start", R"({"key": "0", "index": "0", "roomName": "room_none"})");
  EXPECT_TRUE(log.contains("no room \"room_none\""));
  EXPECT_EQ(fw::game::coreGlobal.target_room, -1);
  act("cutscene_start", R"({"key": "0", "index": "0", "roomName": "room_b"})");
  EXPECT_EQ(fw::game::coreGlobal.target_room, room("room_b"));
  act("bartending_free_cutscene_start", R"({"key": "bartending_free", "index": "2"})");
}

// --- the givers and the trigger area ----------------------------------------------------------

TEST_F(QuestRegistryWorld, AGiverOpensItsNodeAndAnEmptyOneNothing) {
  auto* giver = rt.create<fw::game::obj_questStart>(30, 40);
  EXPECT_TRUE(giver->InteractiveEvent);
  giver->interactive_event();
  EXPECT_EQ(rt.count<fw::game::obj_textbox>(), 0) << "StartNode \"empty\"";
  giver->StartNode = "quest_test1";
  giver->interactive_event();
  auto* box = rt.first<fw::game::obj_textbox>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->startNode, "quest_test1");
  EXPECT_DOUBLE_EQ(box->x, 30);
}

TEST_F(QuestRegistryWorld, TheAppleIsTakenIntoTheBackpack) {
  auto* apple = rt.create<fw::game::obj_quest_apple>(5, 5);
  const fw::InstanceId id = apple->id();
  apple->interactive_event();
  EXPECT_FALSE(rt.exists(id));
  EXPECT_EQ(fw::game::itemCounts(fw::game::uiGlobal.PlayerBackpack, fw::game::kTestQuestItem), 1);
  EXPECT_FALSE(fw::game::Quest_test::condition00());
  rt.create<fw::game::obj_quest_apple>(5, 5)->interactive_event();
  EXPECT_TRUE(fw::game::Quest_test::condition00());
}


TEST_F(QuestRegistryWorld, ATriggerAreaPostsOnceWhenThePlayerStandsInIt) {
  fw::SpriteMeta box;
  box.name = "spr_quest_triggerArea";
  box.width = box.height = 16;
  box.bboxRight = box.bboxBottom = 15;
  const int sprite = fw::assets().addSprite(box);
  int posts = 0;
  fw::game::addTriggerListener("playerPosition", [&](std::string_view) { ++posts; });
  rt.create<fw::game::obj_player>(100, 100)->mask_index = sprite;
  rt.create<fw::game::obj_tirrger_temporary>(0, 0);  // far from the player: waits
  // Two areas where the player already stands: each posts once in its first step.
  rt.create<fw::game::obj_tirrger_temporary>(92, 90);
  rt.create<fw::game::obj_tirrger_temporary>(94, 92);
  frames(1);
  EXPECT_EQ(posts, 2);
  EXPECT_EQ(rt.count<fw::game::obj_tirrger_temporary>(), 1);
  frames(3);
  EXPECT_EQ(posts, 2);
}

}  // namespace

namespace {

// --- what the quests hear of the dungeon's boss ----------------------------------------------

TEST_F(QuestRegistryWorld, TheStampBossDiesOnceSettingDefeatBossBeforeThePosting) {
  std::vector<double> heard;
  fw::game::addTriggerListener("globalVariable", [&](std::string_view) {
    heard.push_back(e.askStatus("globalVariable", fw::files::parseJson(R"({"variableName": "defeatBoss"})"))
                        .get("value")
                        .real());
  });
  auto* boss = rt.create<fw::game::obj_boss_stamp>(120, 80);
  boss->x = 10;  // it moved during the fight; the exit stands where it started
  frames(1);
  EXPECT_TRUE(heard.empty()) << "alive";
  boss->event_dead();
  frames(2);
  EXPECT_EQ(heard, std::vector<double>{1}) << "one posting, after the flag was set";
  EXPECT_EQ(rt.count<fw::game::obj_boss_stamp>(), 0);
}

}  // namespace
