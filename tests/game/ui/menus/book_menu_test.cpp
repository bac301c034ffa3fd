// The book: which keys open it and where, the pause it takes and gives back, its turns
// (speeds, refusals, timings) and its tabs, Back, and the system page's buttons.
#include <vector>

#include "book_fixture.hpp"
#include "game/ui/hud/oNumroll.hpp"
#include "game/ui/input/touch_layouts.hpp"
#include "game/ui/menus/obj_mainMenu_button_tag.hpp"

namespace book_test {
namespace {

using Book = obj_mainMenu;

// These tests open the book by key or through openAt, step the world frame by frame and check what
// it leaves in shared state. A book goes from "open" to a page state named "0" or "1", passes
// through "pageTurning" between pages, and ends in "close" before its instance goes away.
// pageMoves holds how far each sheet has turned, 0 lying right and 1 lying left, and the timings
// follow from the step added per frame. The pause flags, the HUD switches and the touch layout are
// globals or other instances, so their values are compared before, during and after the book's
// life.
class BookMenuTest : public BookWorld {};

// All cases share one world, so each is arranged, given its keys, checked and then undone at the
// end of the loop body. Without that cleanup a leftover book or wipe would decide the next case.
TEST_F(BookMenuTest, TheMenuKeysOpenTheBookAtItsPageOnlyWhereAndWhenTheGameMayPause) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::function<void()> keys;
    int page;  // -1: no book
  };
  const std::vector<Case> cases = {
      {"Menu", [] {}, [&] { press(vk::Escape); }, 1},
      {"BackPack", [] {}, [&] { press(vk::letter('B')); }, 0},
      {"both in one frame: Menu wins", [] {}, [&] { pressTogether(vk::letter('B'), vk::Escape); }, 1},
      {"pauseable cleared", [&] { game->pauseable = false; }, [&] { press(vk::Escape); }, -1},
      {"a room wipe running",
       [&] { rt.instance_create_depth(0, 0, 0, fw::objects().findQuiet("obj_transition")); },
       [&] { press(vk::letter('B')); }, -1},
      {"in the dungeon, BackPack",
       [&] {
         // The frame after room_goto lets the change of room happen, so the key arrives with
         // room_Dungeon current.
         rt.room_goto(rt.findRoom("room_Dungeon"));
         frame();
       },
       [&] { press(vk::letter('B')); }, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    c.keys();
    if (c.page < 0) {
      EXPECT_FALSE(rt.exists<Book>());
    } else {
      // An assertion that stops the test, because the next lines read through book().
      ASSERT_TRUE(rt.exists<Book>());
      EXPECT_EQ(book()->firstPage, c.page);
      // Still "open": a press takes two frames, far fewer than the 50 of the opening.
      EXPECT_EQ(book()->stateName(), "open");
    }
    rt.destroyObject(Book::objectIndex());
    rt.destroyObject(fw::objects().findQuiet("obj_transition"), false);
    game->pauseable = true;
    // Only the dungeon case has left room_test, so only that one needs the trip back.
    if (rt.roomName() != "room_test") {
      rt.room_goto(rt.findRoom("room_test"));
      frame();
    }
  }
}

// The closing takes about 45 frames and the two later presses only a few, so both arrive while the
// old instance still exists.
TEST_F(BookMenuTest, NoSecondBookWhileOneExistsEvenWhileItCloses) {
  Book* b = openAt(1);
  press(vk::Escape);  // Back: the book starts to close
  ASSERT_EQ(b->stateName(), "close");
  press(vk::letter('B'));
  press(vk::Escape);
  EXPECT_EQ(rt.count<Book>(), 1);
}

TEST_F(BookMenuTest, TheBookPausesHidesTheHudAndGivesBackWhatItFound) {
  struct Case {
    bool hud, taskbar, roll;
  };
  // Each switch is false in at least one case, so a book that simply turned everything on again at
  // its end would fail.
  for (const Case c : {Case{true, true, true}, Case{false, true, false}, Case{false, false, true}}) {
    SCOPED_TRACE(testing::Message() << c.hud << c.taskbar << c.roll);
    uiGlobal.HUD = c.hud;
    uiGlobal.HUD_taskbar = c.taskbar;
    auto* roll = rt.create<oNumroll>(0, 0);
    roll->visible = c.roll;
    Book* b = openAt(1);
    EXPECT_TRUE(coreGlobal.gamePause);
    EXPECT_FALSE(coreGlobal.timeFlow);
    EXPECT_FALSE(uiGlobal.HUD);
    EXPECT_FALSE(uiGlobal.HUD_taskbar);
    EXPECT_FALSE(roll->visible);
    EXPECT_TRUE(game->pauseable) << "the book's own existence keeps the keys from a second one";
    // The id is kept because b may no longer be used once the book has destroyed itself;
    // exists(id) stays valid to ask.
    const fw::InstanceId id = b->id();
    press(vk::Escape);
    // The limit of 80 frames is above the longest closing, so a book that never goes fails the
    // next check instead of hanging the test.
    for (int n = 0; n < 80 && rt.exists(id); ++n) frame();
    EXPECT_FALSE(rt.exists(id));
    EXPECT_FALSE(coreGlobal.gamePause);
    EXPECT_TRUE(coreGlobal.timeFlow);
    EXPECT_EQ(uiGlobal.HUD, c.hud);
    EXPECT_EQ(uiGlobal.HUD_taskbar, c.taskbar);
    EXPECT_EQ(roll->visible, c.roll);
    // Each case makes its own roll, so this one must not stay for the next case to hide and
    // restore.
    roll->instance_destroy();
  }
}

TEST_F(BookMenuTest, TheTouchControlsShowTheMenusLayoutAndGoBackToWhatWasThere) {
  devices.os().setOs(fw::input::Os::Android);  // the only system with on-screen controls
  auto* host = rt.create<obj_virtualButton>(0, 0);
  ASSERT_NE(host, nullptr);
  struct Case {
    const char* name;
    std::function<void()> before;
    int open, after;  // vbuttonMod
  };
  // Both layouts give 1 while the book is open. Only the value afterwards tells them apart: 0 in
  // the first case rules out leaving the menu layout on, 1 in the second rules out always going
  // back to walking.
  for (const Case& c : std::vector<Case>{{"over the walking layout", virtualButton_create, 1, 0},
                                         {"over a menu's layout", virtualButton_create_selected, 1, 1}}) {
    SCOPED_TRACE(c.name);
    c.before();
    Book* b = openAt(1);
    EXPECT_EQ(host->vbuttonMod, c.open);
    const fw::InstanceId id = b->id();
    press(vk::Escape);
    for (int n = 0; n < 80 && rt.exists(id); ++n) frame();
    EXPECT_EQ(host->vbuttonMod, c.after);
  }
}

TEST_F(BookMenuTest, TurnSpeedsGrowWithThePagesSkippedUpToTheMaximum) {
  Book* b = openAt(0);
  struct Case {
    int from, to;
    double speed;
  };
  // One page costs 0.02 and each further page adds 0.005, up to 0.035. From -1 to 2 is three
  // pages: 0.02 + 2 x 0.005 = 0.03. From -1 to 6 would give 0.05 and is cut to 0.035.
  for (const Case c : {Case{0, 1, 0.02}, Case{1, 0, 0.02}, Case{-1, 0, 0.02}, Case{-1, 1, 0.025},
                       Case{-1, 2, 0.03}, Case{-1, 3, 0.035}, Case{-1, 6, 0.035}})
    EXPECT_NEAR(b->turnSpeed(c.from, c.to), c.speed, 1e-12) << c.from << " -> " << c.to;
}

TEST_F(BookMenuTest, PageTurnToRefusesTheShownPageAndPagesOutsideTheBook) {
  Book* b = openAt(1);
  // 1 is the page already shown; 2, -1 and 5 lie outside the pages 0 and 1. A refusal must leave
  // both the state and the target as they were.
  for (int page : {1, 2, -1, 5}) {
    page_turnTo(page);
    EXPECT_EQ(b->stateName(), "1") << page;
    EXPECT_EQ(b->pageTarget, 1) << page;
  }
  page_turnTo(0);
  EXPECT_EQ(b->stateName(), "pageTurning");
  EXPECT_EQ(b->pageTarget, 0);
  EXPECT_NEAR(b->moveSpd, 0.02, 1e-12);
  // A faster turn is not slowed down by a change of mind.
  b->moveSpd = 0.03;
  // Page 1 was refused above but is accepted now, since the book is between pages. One page alone
  // would give 0.02, so the 0.03 already reached is the larger and stays.
  page_turnTo(1);
  EXPECT_EQ(b->pageTarget, 1);
  EXPECT_NEAR(b->moveSpd, 0.03, 1e-12);
}

// A single sheet at 0.02 a frame needs 1 / 0.02 = 50 frames, which is the figure for each turn
// here.
TEST_F(BookMenuTest, OpeningTurningAndClosingTakeTheirFrames) {
  struct Case {
    const char* name;
    int page;
    int open, turn, close;  // frame units; close within +-1 of the figure
  };
  for (const Case c : {Case{"from the backpack", 0, 50, 50, 50}, Case{"from the system page", 1, 50, 50, 45}}) {
    SCOPED_TRACE(c.name);
    press(c.page == 0 ? vk::letter('B') : vk::Escape);
    // The key's own second frame is the first step of the opening.
    EXPECT_EQ(until(c.page == 0 ? "0" : "1") + 1, c.open);
    Book* b = book();
    if (c.page == 1) {
      EXPECT_EQ(b->pageMoves[0], 1);
      EXPECT_EQ(b->pageMoves[1], 1) << "the cover and the leaf turn together";
    }
    // There and back again: the turn lands on the other page, then Back closes.
    const int other = 1 - c.page;
    page_turnTo(other);
    EXPECT_EQ(until(other == 0 ? "0" : "1"), c.turn);
    page_turnTo(c.page);
    EXPECT_EQ(until(c.page == 0 ? "0" : "1"), c.turn);
    const fw::InstanceId id = b->id();
    // The state is set directly rather than by the Back key, whose press would use up frames that
    // n does not count.
    b->changeState(Book::State::close);
    int n = 0;
    while (rt.exists(id) && n < 100) {
      frame();
      ++n;
    }
    // A book that never went would leave n at 100 and fail here.
    EXPECT_NEAR(n, c.close, 1);
  }
}

TEST_F(BookMenuTest, AReversedTurnGoesOnFromWhereTheLeafIs) {
  Book* b = openAt(1);
  page_turnTo(0);
  frames(20);
  const double mid = b->pageMoves[1];
  // Twenty steps of 0.02 take the leaf from 1 down to 0.6.
  EXPECT_NEAR(mid, 1 - 20 * 0.02, 1e-9);
  page_turnTo(1);
  frame();
  EXPECT_NEAR(b->pageMoves[1], mid + 0.02, 1e-9);
  // One step back has brought it to 0.62; the remaining 0.38 takes 19 steps. A turn that restarted
  // from an end would need 50.
  EXPECT_EQ(until("1"), 19);
}

TEST_F(BookMenuTest, TabKeysTurnBetweenThePagesButNotPastTheEnds) {
  Book* b = openAt(0);
  press(vk::letter('Q'));  // InHand_Left on tab 0
  EXPECT_EQ(b->stateName(), "0");
  press(vk::letter('E'));
  EXPECT_EQ(b->stateName(), "pageTurning");
  // The selected tab changes with the key press, before the leaf has arrived.
  EXPECT_EQ(b->selected_tag, 1);
  ASSERT_GE(until("1"), 0);
  press(vk::letter('E'));  // InHand_Right on tab 1
  EXPECT_EQ(b->stateName(), "1");
  std::vector<bool> selected;
  for (fw::InstanceId t : b->tagButtonList) selected.push_back(rt.get<obj_mainMenu_button_tag>(t)->selected);
  // Both flags are compared together, so a tab that stayed selected after the turn is caught too.
  EXPECT_EQ(selected, (std::vector<bool>{false, true}));
}

TEST_F(BookMenuTest, ATabClickTurnsToItsPageAndTabsSitAboveTheLeftPage) {
  Book* b = openAt(1);
  auto* tab0 = rt.get<obj_mainMenu_button_tag>(b->tagButtonList[0]);
  auto* tab1 = rt.get<obj_mainMenu_button_tag>(b->tagButtonList[1]);
  // The first tab starts at 184 and the second 116 further right, at 300; both have their top at
  // 64. The clicks below go 50 right and 26 down from these corners.
  EXPECT_EQ(tab0->x, 640 - 464 + 8);
  EXPECT_EQ(tab1->x, 640 - 464 + 8 + 116);
  EXPECT_EQ(tab0->y, 116 - 52);
  EXPECT_EQ(tab0->offset, 0) << "slid out once the cover is open";
  click(tab1->x + 50, tab1->y + 26);
  EXPECT_EQ(b->stateName(), "1") << "the shown page's tab does nothing";
  click(tab0->x + 50, tab0->y + 26);
  EXPECT_EQ(b->stateName(), "pageTurning");
  EXPECT_EQ(b->pageTarget, 0);
}

TEST_F(BookMenuTest, BackWaitsForTheTurnToEnd) {
  Book* b = openAt(1);
  page_turnTo(0);
  press(vk::Escape);
  EXPECT_EQ(b->stateName(), "pageTurning");
  // Reaching "0" shows that the early press was dropped, not kept for later: a remembered Back
  // would close the book only after the turn, and the next press would not be the one doing it.
  ASSERT_GE(until("0"), 0);
  press(vk::Escape);
  EXPECT_EQ(b->stateName(), "close");
}

TEST_F(BookMenuTest, TheArrowNudgeIsADeveloperShortcutAndNeverChangesTheState) {
  Book* b = openAt(1);
  press(vk::Up);
  EXPECT_EQ(b->pageMoves[1], 1) << "without the shortcuts the arrows only move the selection";
  // The switch is read at the time of the press, so setting it with the book already open is
  // enough.
  coreGlobal.Shortcut = true;
  press(vk::Up);
  // One press moves the leaf by a single turning step, although the press spans two frames.
  EXPECT_NEAR(b->pageMoves[1], 1 - 0.02, 1e-12);
  press(vk::Down);
  EXPECT_EQ(b->pageMoves[1], 1);
  EXPECT_EQ(b->stateName(), "1");
}

TEST_F(BookMenuTest, SystemPageSelectionWrapsAndAPressSwitchesTheBookOffUntilItsAlarm) {
  Book* b = openAt(1);
  EXPECT_EQ(b->selected_menu, 0) << "the restart button first";
  // With two buttons, 0 and 1, going up from 0 leads to 1 and going down from 1 would lead to 0.
  // Letters and arrows are mixed to cover both sets of keys.
  press(vk::letter('W'));  // Up from the first wraps to the last
  EXPECT_EQ(b->selected_menu, 1);
  press(vk::Down);
  EXPECT_EQ(b->selected_menu, 0);
  press(vk::letter('S'));
  EXPECT_EQ(b->selected_menu, 1);
  press(vk::letter('F'));  // Interact presses the selected one: end the game
  EXPECT_EQ(b->alarm[1], 19) << "armed for 20 frames, one gone";
  // The alarm's index matches the button's: button 1 arms alarm[1], and -1 means that alarm[0] was
  // never armed.
  EXPECT_EQ(b->alarm[0], -1);
  EXPECT_FALSE(b->activation);
  EXPECT_FALSE(b->Button_0.activation);
  EXPECT_FALSE(b->Button_1.activation);
  press(vk::Escape);
  EXPECT_EQ(b->stateName(), "1") << "Back no longer closes it";
  press(vk::letter('W'));
  // An active page would have moved the selection up to 0. The two presses take four frames, so
  // the alarm of 20 has not run out yet.
  EXPECT_EQ(b->selected_menu, 1);
}

TEST_F(BookMenuTest, TheSystemButtonsAreInactiveWhileThePageTurns) {
  Book* b = openAt(0);
  page_turnTo(1);
  // Ten frames bring the leaf to 0.2, well inside the turn when the key comes.
  frames(10);
  press(vk::letter('F'));
  EXPECT_EQ(b->alarm[0], -1);
  // A click on the restart button's place on the open book: its rectangle is the plate's
  // size around its centre.
  ASSERT_GE(until("1"), 0);
  // Once the page lies open the same button answers, which shows that the refusal above came from
  // the turn and not from a dead button.
  click(b->Button_0.x, b->Button_0.y);
  EXPECT_EQ(b->alarm[0], 19);
}

}  // namespace
}  // namespace book_test
