// The dialogue box: lock and pause on opening and what closing gives back, Interact and the
// choices, and trips that a conversation starts.
#include "engine/input/devices.hpp"
#include "engine/input/keycodes.hpp"
#include "engine/input/verbs.hpp"
#include "game/core/language/conversation.hpp"
#include "game/core/language/dialogue_functions.hpp"
#include "game/ui/input/verb_table.hpp"
#include "tests/support/dialogue_world.hpp"
#include "game/core/globals.hpp"
#include "game/shop/shop_globals.hpp"
#include "engine/core/log.hpp"
#include "engine/dialogue/line_parts.hpp"
#include "game/story/dialogue/speaker_table.hpp"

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
title: TwoHidden
---
Pick one.
-> A
    Took A.
-> B <<if false>>
    Never.
-> C <<if false>>
    Never.
-> D
    Took D.
===
title: LastHidden
---
Pick one.
-> A
    Took A.
-> B
    Took B.
-> C <<if false>>
    Never.
===
title: Bad
---
Me[player_normal: A bracket that is never closed.
Me]player_normal[: A bracket the wrong way round.
Stranger[nobody_normal]: A data without a portrait.
===
title: Long
---
Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt ut labore et dolore magna aliqua. Ut enim ad minim veniam, quis nostrud exercitation ullamco laboris nisi ut aliquip ex ea commodo consequat. Duis aute irure dolor in reprehenderit in voluptate velit esse cillum dolore eu fugiat nulla pariatur. Excepteur sint occaecat cupidatat non proident, sunt in culpa qui officia deserunt mollit anim id est laborum. Sed ut perspiciatis unde omnis iste natus error sit voluptatem accusantium doloremque laudantium, totam rem aperiam, eaque ipsa quae ab illo inventore veritatis et quasi architecto beatae vitae dicta sunt explicabo.
Next.
===
)";

}  // namespace

class DialogueBoxTest : public ttest::DialogueWorld {
 protected:
  void SetUp() override {
    DialogueWorld::SetUp();
    loadDialogue(kScript, "box_test.yarn");
  }
  std::string line() const { return conversation().line().text; }
  // Opens `node` and runs the frame that starts it.
  obj_textbox* open(const char* node) {
    textbox_open(node);
    frameWith();
    return rt.first<obj_textbox>();
  }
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

// Up and Down go to the nearest available option that way, over any number of hidden ones,
// and never onto a hidden one; at either end the highlight stays.
TEST_F(DialogueBoxTest, UpAndDownGoToTheNearestAvailableOption) {
  struct Case {
    const char* node;
    std::vector<int> keys;  // vk codes pressed in turn
    std::vector<int> select;  // the highlight after each
  };
  const Case cases[] = {
      {"Talk", {vk::Down, vk::Down, vk::Up, vk::Up}, {2, 2, 0, 0}},
      {"TwoHidden", {vk::Down, vk::Down, vk::Up}, {3, 3, 0}},
      {"LastHidden", {vk::Down, vk::Down, vk::Up, vk::Up}, {1, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.node);
    rt.destroyObject(obj_textbox::objectIndex());
    frameWith();
    startIn("room_a");
    obj_textbox* box = open(c.node);
    ASSERT_NE(box, nullptr);
    while (!box->displayOptions) frameWith(vk::letter('F'));
    EXPECT_EQ(box->select, 0);
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
      frameWith(c.keys[i]);
      EXPECT_EQ(box->select, c.select[i]) << "press " << i;
      EXPECT_TRUE(conversation().options()[static_cast<std::size_t>(box->select)].available);
    }
  }
}

// Interact turns a long line's pages one by one, then continues; a new line starts at its
// first page. (Without a renderer nothing is typed, so every page counts as fully shown.)
TEST_F(DialogueBoxTest, InteractTurnsThePagesOfALongLineThenContinues) {
  startIn("room_a");
  obj_textbox* box = open("Long");
  ASSERT_NE(box->shownText(), nullptr);
  const int pages = box->shownText()->pageCount();
  ASSERT_GE(pages, 2) << "the long line is several pages";
  for (int p = 1; p < pages; ++p) {
    frameWith(vk::letter('F'));
    EXPECT_EQ(box->shownText()->page(), p);
    EXPECT_NE(line(), "Next.");
  }
  frameWith(vk::letter('F'));
  EXPECT_EQ(line(), "Next.");
  EXPECT_EQ(box->shownText()->page(), 0);
}

// The table of speakers: the data picks the side, the portrait and the voice; the
// portrait's presence picks the wrap width.
TEST(SpeakerTable, TheDataPicksSideVoiceAndWidth) {
  static const auto sprites = [](std::string_view name) -> int {
    for (const char* known : {"spr_portrait_player_normal", "spr_portrait_dianzhang_happy",
                              "spr_portrait_suzuko_normal", "spr_portrait_fox_happy"})
      if (name == known) return 7;
    return -4;
  };
  struct Case {
    bool hasData;
    const char* data;
    SpeakerSide side;
    bool portrait;
    const char* voice;
    double low, high, textX, wrap;
  };
  const Case cases[] = {
      {true, "player_normal", SpeakerSide::left, true, "sfx_conversation_main_old", 0.7, 1.2, 352, 691},
      {true, "player_sleepy", SpeakerSide::left, false, "sfx_conversation_main_old", 0.7, 1.2, 352, 691},
      {true, "dianzhang_happy", SpeakerSide::right, true, "sfx_conversation_dianzhang", 0.9, 1.1, 32, 691},
      {true, "suzuko_normal", SpeakerSide::right, true, "sfx_conversation_ling", 0.9, 1.1, 32, 691},
      {true, "fox_happy", SpeakerSide::right, true, "sfx_conversation_main", 0.9, 1.1, 32, 691},
      {true, "dianzhang_angry", SpeakerSide::none, false, "sfx_conversation_main", 0.9, 1.1, 32, 1056},
      {false, "", SpeakerSide::none, false, "", 1, 1, 32, 1056},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    const Speaker s = speakerFor(c.hasData, c.data, +sprites);
    EXPECT_EQ(s.side, c.side);
    EXPECT_EQ(s.portrait >= 0, c.portrait);
    EXPECT_EQ(s.voice, c.voice);
    if (!s.voice.empty()) {
      EXPECT_DOUBLE_EQ(s.pitchLow, c.low);
      EXPECT_DOUBLE_EQ(s.pitchHigh, c.high);
    }
    EXPECT_DOUBLE_EQ(s.textX, c.textX);
    EXPECT_DOUBLE_EQ(s.wrapWidth, c.wrap);
    if (c.side == SpeakerSide::left) {
      EXPECT_DOUBLE_EQ(s.portraitX, 162);
    }
    if (c.side == SpeakerSide::right) {
      EXPECT_DOUBLE_EQ(s.portraitX, 973);
    }
  }
}

// How a delivered line splits, and the authoring errors that leave it without data.
TEST(LineFormat, SpeakerDataAndSpeech) {
  struct Case {
    const char* line;
    const char* speaker;
    const char* data;
    const char* speech;
    bool hasData, malformed;
  };
  const Case cases[] = {
      {"Manager[dianzhang_happy]: Welcome!", "Manager", "dianzhang_happy", "Welcome!", true, false},
      {"  Me [ player_normal ] :   Hi.  ", "Me", "player_normal", "Hi.", true, false},
      {"Blue: Hello there.", "Blue", "", "Hello there.", false, false},
      {"  No colon at all.  ", "", "", "  No colon at all.  ", false, false},
      {"Clock: 10:30 already?", "Clock", "", "10:30 already?", false, false},
      {"Me[player_normal: never closed", "Me", "", "never closed", false, true},
      {"Me]player_normal: closed first", "Me]player_normal", "", "closed first", false, true},
      {"Me: a [note] after the colon", "Me", "", "a [note] after the colon", false, false},
      {"[player_normal]: nobody named", "", "player_normal", "nobody named", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const fw::dialogue::LineParts p = fw::dialogue::splitLine(c.line);
    EXPECT_EQ(p.speaker, c.speaker);
    EXPECT_EQ(p.data, c.data);
    EXPECT_EQ(p.speech, c.speech);
    EXPECT_EQ(p.hasData, c.hasData);
    EXPECT_EQ(p.malformed, c.malformed);
  }
}

// Bad lines show without data, each with one debug line; a missing node closes the box
// with the runner's report.
TEST_F(DialogueBoxTest, AuthoringErrorsAreReportedOnceAndTheLinesStillShow) {
  startIn("room_a");
  fw::log::LogCapture log;
  obj_textbox* box = open("Bad");
  frames(3);
  EXPECT_EQ(log.count("malformed speaker data"), 1);
  EXPECT_EQ(box->currentSpeaker().side, SpeakerSide::none);
  // Without a renderer nothing types, so each press continues.
  frameWith(vk::letter('F'));
  EXPECT_EQ(log.count("malformed speaker data"), 2);
  frameWith(vk::letter('F'));
  EXPECT_EQ(log.count("no portrait sprite spr_portrait_nobody_normal"), 1);
  frames(3);
  EXPECT_EQ(log.count("no portrait sprite"), 1) << "once per line, not per frame";
  ASSERT_TRUE(rt.exists<obj_textbox>());
  EXPECT_EQ(box->currentSpeaker().voice, "sfx_conversation_main");

  log.clear();
  frameWith(vk::letter('F'));
  ASSERT_FALSE(rt.exists<obj_textbox>());
  textbox_open("NoSuchNode");
  frameWith();
  EXPECT_EQ(log.count("no node titled \"NoSuchNode\""), 1);
  EXPECT_FALSE(rt.exists<obj_textbox>());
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

// The player's state frame by frame while a conversation sends it back to the shop: the box
// locks it, the trip's caller puts it to "idle" and the wipe locks it again; the box's
// release while the wipe covers the screen leaves it locked, the wipe's end frees it.
TEST_F(DialogueBoxTest, TheLockTraceOfATripBackToTheShopFromDialogue) {
  startIn("room_a");
  shopGlobal.last_room_beveragesShop = room("room_b");
  auto* player = makePlayer();
  ASSERT_TRUE(player->setStateNamed("run"));
  textbox_open("BackToShop");
  EXPECT_EQ(player->stateName(), "lock");
  frameWith();
  std::vector<std::string> trace;
  auto note = [&] {
    const std::string s = std::string(rt.exists<obj_textbox>() ? "box " : "") +
                          (rt.exists<obj_transition>() ? "wipe " : "") + std::string(player->stateName());
    if (trace.empty() || trace.back() != s) trace.push_back(s);
  };
  note();
  frameWith(vk::letter('F'));  // <<beveragesShop_back>>: the wipe starts, the conversation ends
  note();
  for (int i = 0; i < tripFrames() + 2; ++i) {
    frameWith();
    note();
  }
  EXPECT_EQ(trace, (std::vector<std::string>{"box lock", "wipe lock", "idle"}));
  EXPECT_EQ(rt.roomName(), "room_b");
  EXPECT_FALSE(player->locked());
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
