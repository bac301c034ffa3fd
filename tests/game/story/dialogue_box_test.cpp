// The dialogue box: lock and pause on opening and what closing gives back, Interact and the
// choices, and trips that a conversation starts.
#include "engine/input/devices.hpp"
#include "engine/input/keycodes.hpp"
#include "engine/input/verbs.hpp"
#include "game/core/language/conversation.hpp"
#include "game/core/language/dialogue_functions.hpp"
#include "game/ui/input/verb_table.hpp"
#include "tests/support/travel_world.hpp"
#include "game/core/globals.hpp"
#include "game/shop/shop_globals.hpp"

using namespace fw::game;
using ttest::TravelWorld;
namespace vk = fw::input::vk;

namespace {

const char* kScript = R"(title: Short
---
Only line.
===
title: Talk
---
fox[fox_happy]: Hello there.
Second line.
-> Yes
    You said yes.
-> Maybe <<if false>>
    Never.
-> No
    You said no.
===
title: FirstHidden
---
Pick one.
-> Hidden <<if false>>
    Never.
-> Shown
    Fine.
===
title: ToDungeon
---
Off to work.
<<dungeonGame_start>>
===
title: BackToShop
---
Done here.
<<beveragesShop_back>>
===
)";

}  // namespace

class DialogueBoxTest : public TravelWorld {
 protected:
  void SetUp() override {
    TravelWorld::SetUp();
    fw::input::Devices::setCurrent(&devices);
    fw::input::Verbs::setCurrent(&verbs);
    verbs.setTable(gameVerbTable());
    ASSERT_TRUE(conversation().load(kScript, "box_test.yarn"));
    textBox_function_load();
  }
  void TearDown() override {
    fw::input::Devices::setCurrent(nullptr);
    fw::input::Verbs::setCurrent(nullptr);
    conversation().unload();
    TravelWorld::TearDown();
  }
  // One frame with `key` pressed (0: none); the key is let go before the next one.
  void frameWith(int key = 0) {
    devices.beginFrame();
    if (key) devices.keyDown(key);
    verbs.update();
    rt.runFrame();
    if (!key) return;
    devices.beginFrame();
    devices.keyUp(key);
    verbs.update();
  }
  std::string line() const { return conversation().line().text; }

  fw::input::Devices devices;
  fw::input::Verbs verbs{devices};
};

TEST_F(DialogueBoxTest, OpeningLocksAndPausesAndClosingGivesBothBack) {
  startIn("room_a");
  auto* player = makePlayer();
  textbox_open("Short");
  EXPECT_EQ(player->stateName(), "lock");
  EXPECT_TRUE(coreGlobal.gamePause);

  frameWith(fw::input::vk::letter('F'));  // the press that opened it does not advance it
  EXPECT_EQ(line(), "Only line.");
  EXPECT_EQ(rt.first<obj_textbox>()->nodeTitle, "Short");
  frameWith(fw::input::vk::letter('F'));
  EXPECT_FALSE(rt.exists<obj_textbox>()) << "closes once the conversation stops";
  EXPECT_EQ(player->stateName(), "idle");
  EXPECT_FALSE(coreGlobal.gamePause);
  EXPECT_EQ(posted(), (std::vector<std::string>{"nodeTitle", "textbox_start", "textbox_end"}));
}

TEST_F(DialogueBoxTest, WhatItFindsIsWhatItLeaves) {
  struct Case {
    const char* room;
    bool paused;
    const char* playerBefore;
    const char* playerWhileOpen;
  };
  // In the dungeon the town player is left alone; the game stays paused until it closes.
  const Case cases[] = {{"room_a", true, "idle", "lock"},
                        {"room_a", false, "lock", "lock"},
                        {"room_Dungeon", false, "idle", "idle"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.room) + (c.paused ? " paused " : " running ") + c.playerBefore);
    rt.destroyObject(obj_player::objectIndex());
    startIn(c.room);
    auto* player = makePlayer();
    ASSERT_TRUE(player->setStateNamed(c.playerBefore));
    coreGlobal.gamePause = c.paused;
    textbox_open("Short");
    frameWith();
    EXPECT_EQ(player->stateName(), c.playerWhileOpen);
    EXPECT_TRUE(coreGlobal.gamePause);
    frameWith(vk::Space);  // the space bar is Interact inside the box
    ASSERT_FALSE(rt.exists<obj_textbox>());
    EXPECT_EQ(player->stateName(), c.playerBefore);
    EXPECT_EQ(coreGlobal.gamePause, c.paused);
  }
}

TEST_F(DialogueBoxTest, ChoicesSkipUnavailableOptions) {
  startIn("room_a");
  makePlayer();
  textbox_open("Talk");
  frameWith();
  EXPECT_EQ(line(), "fox[fox_happy]: Hello there.");
  frameWith(vk::letter('F'));
  EXPECT_EQ(line(), "Second line.");
  auto* box = rt.first<obj_textbox>();
  frameWith(vk::letter('F'));
  ASSERT_TRUE(box->displayOptions);
  EXPECT_EQ(box->select, 0);
  frameWith(vk::Down);
  EXPECT_EQ(box->select, 2) << "over the unavailable option";
  frameWith(vk::Up);
  EXPECT_EQ(box->select, 0);
  frameWith(vk::Up);
  EXPECT_EQ(box->select, 0) << "clamped at the first option";
  frameWith(vk::Down);
  fw::game::clearPostedTriggerEvents();
  frameWith(vk::letter('F'));
  EXPECT_FALSE(box->displayOptions);
  EXPECT_EQ(line(), "You said no.");
  EXPECT_EQ(posted(), std::vector<std::string>{"nodeTitle"}) << "a choice announces the node";
}

TEST_F(DialogueBoxTest, ChoicesOpenOnTheFirstAvailableOption) {
  startIn("room_a");
  textbox_open("FirstHidden");
  frameWith();
  frameWith(vk::letter('F'));
  auto* box = rt.first<obj_textbox>();
  ASSERT_TRUE(box->displayOptions);
  EXPECT_EQ(box->select, 1);
  frameWith(vk::letter('F'));
  EXPECT_EQ(line(), "Fine.");
}

TEST_F(DialogueBoxTest, AMissingNodeClosesAtOnceAndTheRoomEndClosesItToo) {
  startIn("room_a");
  auto* player = makePlayer();
  textbox_open("NoSuchNode");
  frameWith();
  EXPECT_FALSE(rt.exists<obj_textbox>());
  EXPECT_EQ(count(posted(), "textbox_end"), 1);
  EXPECT_EQ(player->stateName(), "idle");

  fw::game::clearPostedTriggerEvents();
  textbox_open("Talk");
  frameWith();
  rt.room_goto(room("room_b"));
  frameWith();
  EXPECT_FALSE(rt.exists<obj_textbox>());
  EXPECT_EQ(count(posted(), "textbox_end"), 1);
  EXPECT_EQ(player->stateName(), "idle");
  EXPECT_FALSE(coreGlobal.gamePause);
}

// A conversation that ends in a trip: the box closes while the wipe covers the screen, and
// the player must come out of the wipe free, not locked by the box's lock.
TEST_F(DialogueBoxTest, ATripStartedFromDialogueLeavesThePlayerFreeAfterwards) {
  struct Case {
    const char* node;
    const char* arrival;
  };
  const Case cases[] = {{"ToDungeon", "room_Dungeon"}, {"BackToShop", "room_b"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.node);
    rt.destroyObject(obj_player::objectIndex());
    startIn("room_a");
    shopGlobal.last_room_beveragesShop = room("room_b");
    auto* player = makePlayer();
    textbox_open(c.node);
    frameWith();
    frameWith(vk::letter('F'));  // runs the command: the wipe starts, the conversation ends
    EXPECT_FALSE(rt.exists<obj_textbox>());
    ASSERT_TRUE(rt.exists<obj_transition>());
    EXPECT_EQ(player->stateName(), "lock") << "the wipe holds the player";
    frames(tripFrames());
    EXPECT_EQ(rt.roomName(), c.arrival);
    EXPECT_EQ(player->stateName(), "idle");
  }
}
