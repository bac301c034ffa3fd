// The room wipe: its timing, the order of what happens when it ends, the day end on the way
// home from the dungeon, and the first-day guide dialogues.
#include "game/core/language/conversation.hpp"
#include "engine/core/log.hpp"
#include "tests/support/travel_world.hpp"
#include "game/core/globals.hpp"
#include "game/story/story_globals.hpp"
#include "game/shop/shop_globals.hpp"
#include "game/dungeon/dungeon_globals.hpp"

using namespace fw::game;
using ttest::TravelWorld;

namespace {

// What the world looks like at the moment "transition_end" is posted.
struct EndSnapshot {
  // Tells "the event came and nothing was on screen" from "the event never came", since the other
  // fields are empty in both cases.
  bool seen = false;
  std::vector<std::string> toasts;
  std::string boxNode;  // "" without a dialogue box
  std::string playerState;
  std::vector<std::string> eventsBefore;
};

}  // namespace

// Fixture for trips through the wipe. A test puts the world in a room, sets a target, calls
// createTransition() and runs frames: coverFrames() of them until the room changes, tripFrames()
// until the wipe is gone.
class WipeTest : public TravelWorld {
 protected:
  // Has to be called before the wipe ends. The listener copies the state while the event is being
  // delivered, because looking only after the frame could not show what was already in place when
  // the event went out.
  void watchEnd() {
    addTriggerListener("transition_end", [this](std::string_view) {
      end.seen = true;
      end.toasts = toastTexts();
      if (auto* box = rt.first<obj_textbox>()) end.boxNode = box->startNode;
      if (auto* p = rt.first<obj_player>()) end.playerState = p->stateName();
      end.eventsBefore = posted();
    });
  }
  EndSnapshot end;
};

TEST_F(WipeTest, LocksCoversChangesRoomUncoversThenGivesBackInOrder) {
  startIn("room_a");
  auto* player = makePlayer();
  ASSERT_EQ(player->stateName(), "idle");
  // Everything that waits for an arrival is set up at once: two ingredients, a recipe and a guide
  // dialogue. That way the order in which the wipe hands them out can be checked in one trip.
  dungeonGlobal.hasAddIng = true;
  dungeonGlobal.addIngIndex = 0;
  dungeonGlobal.addIngNotic = fw::Value::array({fw::Value::array({"ingredient_matcha", "ingredient_taro"})});
  shopGlobal.notic_addRecipe = fw::Value("Beverage_Menu_0003_name");
  storyGlobal.guide = true;
  storyGlobal.guideUI_offWork_myroom = true;
  setTarget("room_myroom", 144, 120, 90);
  watchEnd();

  // The lock and the start event happen inside this call, before any frame has run.
  createTransition();
  EXPECT_EQ(player->stateName(), "lock");
  EXPECT_EQ(posted(), std::vector<std::string>{"transition_start"});

  // Stops one frame short of full cover, so that the next single frame pins down the exact moment
  // of the room change.
  frames(coverFrames() - 1);
  EXPECT_EQ(rt.roomName(), "room_a") << "not yet covered";
  frames(1);
  EXPECT_EQ(rt.roomName(), "room_myroom") << "the room changes at the end of frame 2N";
  EXPECT_DOUBLE_EQ(player->x, 144);
  EXPECT_DOUBLE_EQ(player->y, 120);
  EXPECT_EQ(player->stateName(), "lock") << "locked while uncovering";
  EXPECT_TRUE(rt.exists<obj_transition>());

  // Uncovering lasts as long as covering. One frame before its end the wipe still exists and the
  // end event has not gone out.
  frames(coverFrames() - 1);
  EXPECT_TRUE(rt.exists<obj_transition>());
  EXPECT_FALSE(end.seen);
  frames(1);
  EXPECT_FALSE(rt.exists<obj_transition>()) << "gone after 4N frames";

  ASSERT_TRUE(end.seen);
  // Ingredient toasts first (in key order), then the recipe; the guide box is open by the
  // time "transition_end" goes out.
  EXPECT_EQ(end.toasts, (std::vector<std::string>{"Obtained Matcha", "Obtained Taro", "Taro Milk Tea unlocked!"}));
  EXPECT_EQ(end.boxNode, "Guide_firstday_myroom_offWork");
  EXPECT_EQ(end.eventsBefore.front(), "transition_start");
  // What was shown is marked as done, otherwise the next arrival would show it again. For the
  // recipe, -4 stands for nothing pending.
  EXPECT_FALSE(dungeonGlobal.hasAddIng);
  EXPECT_EQ(shopGlobal.notic_addRecipe, fw::Value(-4));
  EXPECT_FALSE(storyGlobal.guideUI_offWork_myroom);
  EXPECT_EQ(count(posted(), "transition_end"), 1);
}

// The "lock" pass is the one that matters: a wipe that simply went to idle at the end would pass
// with "idle" but would release a player held by a cutscene.
TEST_F(WipeTest, PlayerGetsBackTheStateItLeftAndALockedOneStaysLocked) {
  for (const char* before : {"idle", "lock"}) {
    SCOPED_TRACE(before);
    // Removes the player of the previous pass, so the one made below is the only one.
    rt.destroyObject(obj_player::objectIndex());
    startIn("room_a");
    auto* player = makePlayer();
    ASSERT_TRUE(player->setStateNamed(before));  // "lock": a cutscene holds the player
    setTarget("room_b");
    watchEnd();
    // Without this reset, seen would still be true from the first pass and the check below would
    // prove nothing.
    end = {};
    createTransition();
    frames(tripFrames());
    ASSERT_TRUE(end.seen);
    EXPECT_EQ(end.playerState, before) << "restored before transition_end";
    EXPECT_EQ(player->stateName(), before);
    // The listener of this pass would otherwise stay registered and run again beside the one added
    // in the next pass.
    fw::game::clearTriggerListeners();
  }
}

TEST_F(WipeTest, TravelFromTheTitleAnnouncesOnlyTheArrival) {
  startIn("room_title");
  setTarget("room_a");
  createTransition();
  frames(tripFrames());
  EXPECT_EQ(rt.roomName(), "room_a");
  // The whole list is compared, so a "transition_start" on leaving the title would fail here.
  EXPECT_EQ(posted(), std::vector<std::string>{"transition_end"});
}

TEST_F(WipeTest, DayEndsOnceOnlyWhenLeavingTheDungeonForTheRoom) {
  struct Case {
    const char* from;
    const char* to;
    int dayEnds;
  };
  // The second and third cases each meet only one half of the condition, so neither leaving the
  // dungeon nor arriving home is enough by itself.
  const Case cases[] = {{"room_Dungeon", "room_myroom", 1}, {"room_Dungeon", "room_a", 0}, {"room_a", "room_myroom", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    // The listener below refers to locals of its pass, so it has to be gone before the next pass
    // posts anything. The posted events are cleared because dayEnd is counted per case.
    fw::game::clearTriggerListeners();
    fw::game::clearPostedTriggerEvents();
    startIn(c.from);
    coreGlobal.GameDays = 3;
    std::string roomAtDayEnd;
    bool coveredAtDayEnd = false;
    addTriggerListener("dayEnd", [&](std::string_view) {
      roomAtDayEnd = rt.roomName();
      auto* w = rt.first<obj_transition>();
      // index equals frames at the turning point, when the screen is fully covered; the day end
      // must not be visible to the player.
      coveredAtDayEnd = w && w->index == w->frames;
    });
    setTarget(c.to);
    createTransition();
    // The five extra frames would reveal a second dayEnd posted after the wipe is gone.
    frames(tripFrames() + 5);
    EXPECT_EQ(rt.roomName(), c.to);
    EXPECT_EQ(count(posted(), "dayEnd"), c.dayEnds);
    // Starting from day 3, the count is 4 after the trip home from the dungeon and still 3 after
    // the others.
    EXPECT_DOUBLE_EQ(coreGlobal.GameDays, 3 + c.dayEnds);
    if (c.dayEnds) {
      EXPECT_EQ(roomAtDayEnd, "room_Dungeon") << "runs in the room being left";
      EXPECT_TRUE(coveredAtDayEnd);
    }
  }
}

TEST_F(WipeTest, FrameCountComesFromTheArtAndTheTurningPointHoldsTheLastFrame) {
  fw::SpriteMeta art;
  art.name = "spr_transition";
  art.width = art.height = 16;
  art.frames = 6;
  // Registered before the wipe is created, because its frame count is checked straight after
  // creation.
  fw::assets().addSprite(art);
  startIn("room_a");
  setTarget("room_b");
  auto* wipe = createTransition();
  ASSERT_EQ(wipe->frames, 6);
  std::vector<int> shown;
  const fw::InstanceId id = wipe->id();
  while (auto* w = rt.get<obj_transition>(id)) {
    rt.runFrame();
    // Looked up again by id, since running the frame may have destroyed the instance. The wipe is
    // gone after frame 24, which is why only 23 values are recorded.
    if ((w = rt.get<obj_transition>(id))) shown.push_back(w->shownFrame());
  }
  // 24 frames in all: up through 0..5 (two steps per frame), the last frame at the turn,
  // then back down; never a wrap to frame 0 between.
  ASSERT_EQ(shown.size(), 23u);
  // On the way up, entry k is k/2 rounded down: entry 2 shows 1, entry 11 shows 5. Entry 12 would
  // be 6, past the last frame, and is held at 5. The way down mirrors this: entry 13 is 5.5 and
  // shows 5, entry 15 is 4.5 and shows 4, entry 23 shows 0.
  const std::vector<int> expected = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 5, 5, 5, 4, 4, 3, 3, 2, 2, 1, 1, 0};
  EXPECT_EQ(shown, expected);
}

TEST_F(WipeTest, TargetIsReadWhenCoveredNotBefore) {
  startIn("room_a");
  setTarget("room_b");
  createTransition();
  frames(coverFrames() - 1);
  setTarget("room_myroom");  // a second caller while still covering wins
  // While a wipe is running, createTransition() returns that one instead of making another.
  EXPECT_EQ(createTransition()->id(), rt.first<obj_transition>()->id()) << "no second wipe";
  frames(1);
  EXPECT_EQ(rt.roomName(), "room_myroom");
  setTarget("room_b");  // while uncovering: for the next trip only
  frames(coverFrames());
  EXPECT_EQ(rt.roomName(), "room_myroom");
  EXPECT_FALSE(rt.exists<obj_transition>());
}

TEST_F(WipeTest, ARoomChangeFromElsewhereWhileCoveringHoldsAndIsUncovered) {
  startIn("room_a");
  auto* player = makePlayer();
  setTarget("room_b");
  createTransition();
  // Halfway through covering, before the wipe has read its target.
  frames(coverFrames() / 2);
  rt.room_goto(rt.findRoom("room_myroom"));
  frames(1);
  ASSERT_EQ(rt.roomName(), "room_myroom");
  // A full trip is longer than what the wipe has left. It must still finish properly: uncover,
  // give the player back and post the end event once.
  frames(tripFrames());
  EXPECT_EQ(rt.roomName(), "room_myroom") << "the wipe did not travel on to its own target";
  EXPECT_FALSE(rt.exists<obj_transition>());
  EXPECT_EQ(player->stateName(), "idle");
  EXPECT_EQ(count(posted(), "transition_end"), 1);
}

TEST_F(WipeTest, NoSuchRoomUncoversInPlace) {
  startIn("room_a");
  // Even without a room to go to, the wipe runs its full course and posts "transition_end", so
  // whatever waits for that event still gets it.
  coreGlobal.target_room = -1;
  fw::log::LogCapture log;
  createTransition();
  frames(tripFrames());
  EXPECT_EQ(rt.roomName(), "room_a");
  EXPECT_FALSE(rt.exists<obj_transition>());
  EXPECT_EQ(count(posted(), "transition_end"), 1);
  EXPECT_TRUE(log.contains("no room -1"));
}

TEST_F(WipeTest, AtMostOneGuideDialoguePerArrival) {
  // The box starts its conversation on its first draw: with nodes to show, it stays open.
  ASSERT_TRUE(conversation().load("title: Guide_firstday_myroom_offWork\n---\nHome at last.\n===\n"
                                  "title: Guide_firstday_offWork\n---\nDone for today.\n===\n",
                                  "guide_test.yarn"));
  // Both flags are set from the start, so the first arrival has to pick the one for its own room
  // and leave the other alone.
  storyGlobal.guide = true;
  storyGlobal.guideUI_offWork_myroom = true;
  storyGlobal.guideUI_offWork_businessRegion = true;
  startIn("room_a");
  setTarget("room_myroom");
  createTransition();
  frames(tripFrames());
  ASSERT_EQ(rt.count<obj_textbox>(), 1);
  EXPECT_EQ(rt.first<obj_textbox>()->startNode, "Guide_firstday_myroom_offWork");
  EXPECT_FALSE(storyGlobal.guideUI_offWork_myroom);
  EXPECT_TRUE(storyGlobal.guideUI_offWork_businessRegion) << "kept for a later arrival in the business region";

  // The old box is removed first, so a count of 1 after the second trip can only be a new box.
  rt.destroyObject(obj_textbox::objectIndex());
  setTarget("room_businessRegion");
  createTransition();
  frames(tripFrames());
  ASSERT_EQ(rt.count<obj_textbox>(), 1);
  EXPECT_EQ(rt.first<obj_textbox>()->startNode, "Guide_firstday_offWork");
  EXPECT_FALSE(storyGlobal.guideUI_offWork_businessRegion);

  // Off a guided day the flags do nothing.
  rt.destroyObject(obj_textbox::objectIndex());
  storyGlobal.guide = false;
  storyGlobal.guideUI_offWork_myroom = true;
  setTarget("room_myroom");
  createTransition();
  frames(tripFrames());
  EXPECT_EQ(rt.count<obj_textbox>(), 0);
  // The flag stays set, since it is cleared only when its dialogue is actually opened.
  EXPECT_TRUE(storyGlobal.guideUI_offWork_myroom);
  // Drops the script loaded above so that it does not carry over into other tests.
  conversation().unload();
}

// A pending reward with no keys in it shows no toast, but it still counts as handled: hasAddIng is
// cleared and does not linger until the next trip.
TEST_F(WipeTest, AnEmptyRewardListShowsNothing) {
  startIn("room_a");
  dungeonGlobal.hasAddIng = true;
  dungeonGlobal.addIngIndex = 0;
  dungeonGlobal.addIngNotic = fw::Value::array({fw::Value::array()});
  setTarget("room_b");
  createTransition();
  frames(tripFrames());
  EXPECT_TRUE(toastTexts().empty());
  EXPECT_FALSE(dungeonGlobal.hasAddIng);
}
