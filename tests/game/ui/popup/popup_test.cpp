// The message pop-up: its pause, its timing (the rise, "Menu", the continue button and its
// 20 frames), the text frame it owns, the dungeon's timed pause it holds, and the title.
#include <vector>

#include "engine/core/log.hpp"
#include "game/core/language/localisation.hpp"
#include "game/ui/title/obj_title_controller.hpp"
#include "game/ui/widgets/par_scrollable_frame_list.hpp"
#include "popup_fixture.hpp"

namespace popup_test {
namespace {

using Popup = obj_popupNotification;

// The tests create a message window, give it text and count the frames through its states: "hide",
// "moveOut" for the rise, "activation" while it takes input, and "moveIn" until the instance is
// gone. Opening takes the shared pause flags and the manager's pauseable, and closing must return
// them, so most tests call makeGame first and read those values around the window's life. In the
// dungeon the window also holds the controller's timed pause, and on the title it switches the
// title's input off instead.
class PopupTest : public PopupWorld {
 protected:
  // The pause is taken inside create, before set_text runs. The runtime owns the window, so the
  // pointer is good only until it closes; callers that wait for the end take its id first.
  Popup* open(const std::string& text = "A short note.") {
    auto* p = rt.create<Popup>(0, 0);
    p->set_text(text);
    return p;
  }
  // Counts the matches instead of looking for one, so an event posted twice on closing is caught
  // as well as a missing one.
  int posted(const char* name) {
    int n = 0;
    for (const std::string& e : postedTriggerEvents()) n += e == name;
    return n;
  }
};

TEST_F(PopupTest, PausesOnOpeningRisesInAThirdOfASecondAndGivesEverythingBackOnClosing) {
  makeGame();
  Popup* p = open();
  // "hide"'s entry ran inside the creation.
  EXPECT_EQ(p->stateName(), "hide");
  EXPECT_TRUE(coreGlobal.gamePause);
  EXPECT_FALSE(coreGlobal.timeFlow);
  EXPECT_FALSE(game->pauseable);
  EXPECT_DOUBLE_EQ(p->y_bg, coreGlobal._gui_H) << "hidden below the lower edge";
  EXPECT_EQ(p->depth, -110000);
  // This frame only leaves "hide"; the 18 frames of the rise are counted from here.
  frame();
  EXPECT_EQ(p->stateName(), "moveOut");
  EXPECT_DOUBLE_EQ(p->pos, 0) << "the panel moves from the next step on";
  EXPECT_EQ(untilActive(p), 18);
  EXPECT_DOUBLE_EQ(p->y_bg, p->yEnd);
  EXPECT_TRUE(p->Button_2.activation);

  const fw::InstanceId id = p->id();
  // The press spans two frames: the key going down starts "moveIn", and the release frame is the
  // first step of the slide, leaving 17.
  menu();
  EXPECT_EQ(untilGone<Popup>(id), 17) << "18 frames down, the first of them in the press's";
  EXPECT_FALSE(coreGlobal.gamePause);
  EXPECT_TRUE(coreGlobal.timeFlow);
  EXPECT_TRUE(game->pauseable) << "at once, not three frames later";
  EXPECT_EQ(posted("popup_end"), 1);
}

TEST_F(PopupTest, MenuIsIgnoredInTheRiseAndClosesAtOnceOnceOpen) {
  makeGame();
  Popup* p = open();
  // Five frames are well inside the 18 of the rise, so the press comes while the panel is still
  // moving.
  frames(5);
  menu();
  EXPECT_EQ(p->stateName(), "moveOut");
  untilActive(p);
  // Only the key-down frame is run, since a full press would add a second frame and hide whether
  // the change came in the same step.
  keyDownFrame(vk::Escape);
  EXPECT_EQ(p->stateName(), "moveIn") << "in the step of the press, without the button's 20 frames";
  EXPECT_FALSE(p->activation);
  EXPECT_FALSE(p->Button_2.activation);
}

TEST_F(PopupTest, ContinueClosesTwentyFramesAfterThePressAndASecondPressDoesNothing) {
  makeGame();
  Popup* p = open();
  untilActive(p);
  keyDownFrame(vk::letter('F'));  // Interact: the only button is always the selected one
  EXPECT_TRUE(p->Button_2.pressed);
  EXPECT_FALSE(p->Button_2.activation);
  // Armed in the press frame and not yet counted down. The release frame makes it 19 and the two
  // frames of the second press 17.
  EXPECT_EQ(p->alarm[0], 20);
  keyUpFrame(vk::letter('F'));
  interact();
  EXPECT_EQ(p->alarm[0], 17) << "the second press armed nothing";
  // Sixteen frames take the alarm from 17 to 1 with the window still open; the next one runs it
  // out and starts the slide.
  frames(16);
  EXPECT_EQ(p->stateName(), "activation");
  frame();
  EXPECT_EQ(p->stateName(), "moveIn");
}

// The alarm stands at 19 after the press and at 14 five frames later. The slide starts then and
// lasts longer than that, so the alarm runs out in the middle of it.
TEST_F(PopupTest, MenuAfterContinueStartsTheSlideAndTheAlarmThenChangesNothing) {
  makeGame();
  Popup* p = open();
  untilActive(p);
  interact();
  frames(5);
  menu();
  ASSERT_EQ(p->stateName(), "moveIn");
  std::vector<double> seen;
  const fw::InstanceId id = p->id();
  // The instance is checked before each read of pos, because p is no longer usable once the slide
  // has ended.
  for (int i = 0; i < 40 && rt.exists(id); ++i) {
    seen.push_back(p->pos);
    frame();
  }
  // pos must fall at every step. A late alarm that entered "moveIn" again would make it jump back
  // or stand still.
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_LT(seen[i], seen[i - 1]) << "the slide went on at step " << i;
  EXPECT_FALSE(rt.exists(id));
  EXPECT_EQ(posted("popup_end"), 1);
}

// The Menu key both closes this window and opens the pause menu in the dungeon, so one press must
// not do both.
TEST_F(PopupTest, TheMenuPressThatClosesItOpensNoPauseMenu) {
  makeGame();
  enterDungeon();
  Popup* p = open();
  untilActive(p);
  menu();
  EXPECT_FALSE(rt.exists<obj_temporaryMenu>());
  // The slide is still running here, so p can still be asked for its id.
  untilGone<Popup>(p->id());
  menu();
  EXPECT_TRUE(rt.exists<obj_temporaryMenu>()) << "once the pop-up has gone";
}

TEST_F(PopupTest, TheScrollFrameFollowsTheTextAndGoesWithThePopup) {
  makeGame();
  Popup* shortOne = open();
  auto* frameOfShort = rt.get<obj_scrollable_frame_popup>(shortOne->scrool_frame);
  ASSERT_NE(frameOfShort, nullptr);
  EXPECT_TRUE(frameOfShort->drawable);
  // One less than the window's own depth of -110000; lower depths are drawn in front, so the text
  // lies over the panel.
  EXPECT_EQ(frameOfShort->depth, -110001);
  EXPECT_DOUBLE_EQ(frameOfShort->scroll_height, 204) << "nothing to scroll";

  std::string lines;
  for (int i = 0; i < 30; ++i) lines += "line " + std::to_string(i) + "\n";
  Popup* longOne = open(lines);
  auto* frameOfLong = rt.get<obj_scrollable_frame_popup>(longOne->scrool_frame);
  ASSERT_NE(frameOfLong, nullptr);
  // The text is measured in units four times finer than the frame's, hence the division; 20 is
  // added to the result. A text 800 high would give 800 / 4 + 20 = 220.
  EXPECT_DOUBLE_EQ(frameOfLong->scroll_height, longOne->text->height() / 4 + 20);
  EXPECT_GT(frameOfLong->scroll_height, 204);

  // A long paragraph wraps short of the frame's bar column.
  std::string paragraph;
  for (int i = 0; i < 40; ++i) paragraph += "words and more words ";
  Popup* wrapped = open(paragraph);
  auto* frameOfWrapped = rt.get<obj_scrollable_frame_popup>(wrapped->scrool_frame);
  // Makes sure that the paragraph really wrapped, otherwise the loop over its lines would prove
  // little.
  ASSERT_GT(wrapped->text->lineCount(), 3);
  // The left border and the bar's edge are multiplied by 4 to compare them with line widths in the
  // text's finer units.
  for (float w : wrapped->text->lineWidths())
    EXPECT_LE(Popup::kTextBorderX * 4 + w, frameOfWrapped->scroll_bar_x1 * 4) << "a line runs under the bar";

  const fw::InstanceId frameId = shortOne->scrool_frame;
  shortOne->instance_destroy();
  EXPECT_FALSE(rt.exists(frameId)) << "a closed pop-up leaves no frame drawing its text";
  // Each window owns one frame, and closing one must leave another window's frame alone.
  EXPECT_TRUE(rt.exists(longOne->scrool_frame));
}

TEST_F(PopupTest, WithoutTextItShowsNoFrameAndStillOpensAndCloses) {
  makeGame();
  auto* p = rt.create<Popup>(0, 0);
  EXPECT_FALSE(rt.get<obj_scrollable_frame_popup>(p->scrool_frame)->drawable);
  untilActive(p);
  menu();
  // Going well below the 120 frames at which untilGone gives up shows that it closed by itself.
  EXPECT_LT(untilGone<Popup>(p->id()), 30);
  EXPECT_FALSE(coreGlobal.gamePause);
}

TEST_F(PopupTest, BrokenTagsAreReportedAndShownAsWritten) {
  makeGame();
  // The capture must exist before the window is opened, since the tags are reported when the text
  // is set.
  fw::log::LogCapture cap;
  // One text holds four faults. As [c_rde] is unknown, it opens nothing and the [/c] after it has
  // nothing to close; [wave] stays open to the end, and the last bracket has no partner.
  Popup* p = open("Hello [c_rde]world[/c] and [wave]more [broken");
  EXPECT_TRUE(cap.contains("message pop-up: unknown tag [c_rde]"));
  EXPECT_TRUE(cap.contains("nothing to close [/c]"));
  EXPECT_TRUE(cap.contains("unclosed [ [broken"));
  EXPECT_TRUE(cap.contains("never closed [wave]"));
  ASSERT_NE(p->text, nullptr);
  // Clears the earlier reports so that the next check sees only those of the second text.
  cap.clear();
  open("Sound [c_red]tags[/c] only.");
  EXPECT_FALSE(cap.contains("message pop-up")) << cap.lines().size();
}

TEST_F(PopupTest, TheRestartMessageBringsItsOwnTextWithLineBreaks) {
  makeGame();
  // The table and the language come first because this window sets its text during creation.
  ASSERT_TRUE(loadLocalisationTable());
  ASSERT_TRUE(localisation().setLanguage("English"));
  auto* p = rt.create<obj_popupNotification_restart>(0, 0);
  EXPECT_EQ(p->message, popup_restart_text());
  EXPECT_EQ(std::count(p->message.begin(), p->message.end(), '\n'), 8);
  // No placeholder may be left unfilled in the text the player reads.
  EXPECT_EQ(p->message.find("%s"), std::string::npos);
}

// What a modal window does with the dungeon's timed pause: the switch is held while it is
// open and set back to exactly what it was, so a countdown that ran out in the very step the
// window opened is still lifted once it closes.
struct HitStopCase {
  // Also becomes part of the test's name, so it has to differ between cases.
  const char* name;
  // Frames left of the timed pause. Zero together with on means that the countdown has ended but
  // the pause has not been lifted yet.
  double timer;
  bool on;
  bool pausedAfter;  // one step after the window has gone
};

class HitStopTest : public PopupTest, public ::testing::WithParamInterface<HitStopCase> {};

TEST_P(HitStopTest, TheTimedPauseComesBackAsTheWindowFoundIt) {
  const HitStopCase& c = GetParam();
  makeGame();
  obj_dungeonGame* dungeon = enterDungeon();
  coreGlobal.gamePause = c.on;  // a running hit-stop paused the game
  dungeon->pauseTimer = c.timer;
  dungeon->pauseTimerOn = c.on;
  for (int window = 0; window < 2; ++window) {
    SCOPED_TRACE(window == 0 ? "message pop-up" : "pause menu");
    // Set again for each window, because the first round has let the countdown run out and lifted
    // the pause.
    dungeon->pauseTimer = c.timer;
    dungeon->pauseTimerOn = c.on;
    coreGlobal.gamePause = c.on;
    // The cast gives both branches a common type: pointers to two different window classes cannot
    // meet in one conditional expression.
    ModalWindow* w = window == 0 ? static_cast<ModalWindow*>(open()) : rt.create<obj_temporaryMenu>(0, 0);
    const fw::InstanceId id = w->id();
    EXPECT_FALSE(dungeon->pauseTimerOn) << "held while open";
    untilActive(w);
    EXPECT_DOUBLE_EQ(dungeon->pauseTimer, c.timer) << "no time passes in the window";
    menu();
    untilGone<ModalWindow>(id);
    // Checked as soon as the window has gone, before further frames let the countdown go on.
    EXPECT_EQ(dungeon->pauseTimerOn, c.on);
    // A timer of 6 gets 8 frames, enough to run out; a timer of 0 gets a single frame, in which
    // the pause must be lifted.
    frames(c.timer > 0 ? static_cast<int>(c.timer) + 2 : 1);
    EXPECT_EQ(coreGlobal.gamePause, c.pausedAfter);
    EXPECT_FALSE(dungeon->pauseTimerOn);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, HitStopTest,
                         ::testing::Values(HitStopCase{"counting down", 6, true, false},
                                           HitStopCase{"ran out in the opening step", 0, true, false},
                                           HitStopCase{"none running", 0, false, false}),
                         [](const auto& info) {
                           // Test names may not contain spaces, so "none running" becomes
                           // "none_running".
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

TEST_F(PopupTest, OnTheTitleItSwitchesTheTitleOffAndPausesNothing) {
  rt.room_goto(rt.findRoom("room_title"));
  frame();
  auto* title = rt.create<obj_title_controller>(0, 0);
  ASSERT_TRUE(title->activation);
  // Cleared by hand, as makeGame is not called here; otherwise the check after opening could see
  // an older value.
  coreGlobal.gamePause = false;
  bool closed = false;
  Popup* p = open();
  // Set after opening but before the close that calls it; the local it captures outlives the
  // window.
  p->whenClosed = [&] { closed = true; };
  EXPECT_FALSE(title->activation);
  EXPECT_FALSE(coreGlobal.gamePause) << "no game manager, nothing paused";
  untilActive(p);
  menu();
  untilGone<Popup>(p->id());
  EXPECT_TRUE(title->activation);
  EXPECT_TRUE(closed);
  EXPECT_EQ(posted("popup_end"), 0);
}

TEST_F(PopupTest, AGameMessageOutlivesARoomChange) {
  makeGame();
  Popup* p = popup_message("The game could not be saved.");
  ASSERT_NE(p, nullptr);
  const fw::InstanceId id = p->id(), frameId = p->scrool_frame;
  // The window from popup_message and its text frame must both survive, and with them the pause. A
  // window made by open goes with the room, as the next test shows.
  rt.room_goto(rt.findRoom("room_Dungeon"));
  frame();
  EXPECT_TRUE(rt.exists(id));
  EXPECT_TRUE(rt.exists(frameId));
  EXPECT_TRUE(coreGlobal.gamePause);
}

TEST_F(PopupTest, AnOrdinaryPopupGoesWithItsRoomAndGivesThePauseBack) {
  // The window leaves here without its slide or any key, so what it took has to be given back when
  // it is removed, not at the end of "moveIn".
  makeGame();
  open();
  rt.room_goto(rt.findRoom("room_Dungeon"));  // an ordinary pop-up goes with its room
  frame();
  EXPECT_FALSE(rt.exists<Popup>());
  EXPECT_FALSE(rt.exists<obj_scrollable_frame_popup>());
  EXPECT_FALSE(coreGlobal.gamePause);
  EXPECT_TRUE(game->pauseable);
  // The count of open windows is back at zero, so nothing still holds the manager's pause.
  EXPECT_EQ(game->modalDepth, 0);
}

}  // namespace
}  // namespace popup_test
