// What the compliance windows share: the slide and the 20-step wait, and which presses
// each window takes.
#include <algorithm>
#include <functional>

#include "compliance_fixture.hpp"
#include "game/ui/widgets/par_scrollable_frame_list.hpp"

namespace compliance_test {
namespace {

// The age-rating notice: a one-button window with nothing else to do.
using Rating = obj_popupNotification_ageClassification;

// A frame length and the steps the slide takes at it: 0.3 s is 18 frames of 1/60 s, or 9 of 1/30
// s.
struct Pace {
  const char* what;
  double frameMicros;
  int slideSteps;
};
void PrintTo(const Pace& p, std::ostream* os) { *os << p.what; }

class SlideAndWait : public ComplianceWorld, public testing::WithParamInterface<Pace> {};

TEST_P(SlideAndWait, TheSlideKeepsItsTimeAndTheWaitCountsSteps) {
  startTitle();
  // With the fixed step off, the slide is timed by the case's own frame length.
  rt.setFixedStep(false);
  rt.setFrameMicros(GetParam().frameMicros);
  frame();
  auto* w = rt.create<Rating>(0, 0, "Instances");
  EXPECT_DOUBLE_EQ(w->y_bg, w->yStart) << "below the lower edge";
  frame();
  ASSERT_EQ(w->stateName(), "moveOut");
  // The frame that entered "moveOut" is already spent, so the count starts after it.
  EXPECT_EQ(untilActive(w), GetParam().slideSteps) << "0.3 s (18 frame units)";
  EXPECT_DOUBLE_EQ(w->y_bg, w->yEnd);
  clickOn(w->Button_2);
  EXPECT_EQ(w->stateName(), "activation");
  // clickOn runs two frames and the press falls in the first, so one step has passed when it
  // returns: 1 + 18 makes 19.
  frames(18);
  EXPECT_EQ(w->stateName(), "activation") << "still, 19 steps after the press";
  frame();
  EXPECT_EQ(w->stateName(), "moveIn") << "20 steps whatever the frame rate";
  // That leaves 17 frames at sixty a second and 8 at thirty.
  EXPECT_EQ(untilGone<Rating>(w->id()), GetParam().slideSteps - 1) << "the first step of the slide was the alarm's";
  EXPECT_TRUE(controller->activation);
}

INSTANTIATE_TEST_SUITE_P(Cases, SlideAndWait,
                         testing::Values(Pace{"AtSixty", 1e6 / 60, 18}, Pace{"AtThirty", 1e6 / 30, 9}));

// Per window: whether "Interact" confirms once the panel is in (with the pointer having
// hovered the confirm first, where that matters), and the button that would fire.
struct PressRule {
  const char* what;
  std::function<ModalWindow*(fw::Runtime&)> open;
  // Returns a reference, so the test reads the live button of the open window and sees "pressed"
  // change.
  std::function<button&(ModalWindow*)> confirm;
  bool interactConfirms;
};
void PrintTo(const PressRule& p, std::ostream* os) { *os << p.what; }

template <typename W>
std::function<ModalWindow*(fw::Runtime&)> opener() {
  // W is fixed when the template is instantiated, so windows of different types fit the one
  // function type of the table.
  return [](fw::Runtime& r) { return r.create<W>(0, 0, "Instances"); };
}
template <typename W>
std::function<button&(ModalWindow*)> confirmOf(button W::*b) {
  // The cast is unchecked: a row must give opener and confirmOf the same window type, or the
  // member is read from the wrong object.
  return [b](ModalWindow* w) -> button& { return static_cast<W*>(w)->*b; };
}

class PressRules : public ComplianceWorld, public testing::WithParamInterface<PressRule> {};

TEST_P(PressRules, InteractConfirmsOnlyInOneButtonWindowsAndNothingPressesWhileSliding) {
  startTitle();
  ModalWindow* w = GetParam().open(rt);
  fw::game::button& confirm = GetParam().confirm(w);
  // Three frames and the two of the click stay well short of the 18 steps a slide takes at sixty
  // frames a second.
  frames(3);
  clickOn(confirm);
  interact();
  EXPECT_FALSE(confirm.pressed) << "the panel is still sliding in";
  ASSERT_GE(untilActive(w), 0);
  // The pointer visits the confirm and leaves before the key. A window that ignores the key
  // therefore does so even after a hover, and no press can come from a pointer still resting on
  // the button.
  pointAt(confirm);
  frame([&] { devices.mouseMove(640, 20); });
  interact();
  EXPECT_EQ(confirm.pressed, GetParam().interactConfirms);
  // "pressed" was still false here, so the click alone accounts for it turning true.
  if (!GetParam().interactConfirms) {
    clickOn(confirm);
    EXPECT_TRUE(confirm.pressed) << "the pointer still presses";
  }
}

// The log-in window confirms with Button_0, the other four with Button_2. A new window needs a row
// with its own confirm and whether the key reaches it.
INSTANTIATE_TEST_SUITE_P(
    Windows, PressRules,
    testing::Values(
        PressRule{"LogIn", opener<obj_popupNotification_logIn>(),
                  confirmOf<obj_popupNotification_logIn>(&obj_popupNotification_logIn::Button_0), false},
        PressRule{"Verification", opener<obj_popupNotification_verification>(),
                  confirmOf<obj_popupNotification_verification>(&obj_popupNotification_verification::Button_2), false},
        PressRule{"Summary", opener<obj_popupNotification_verificationSmmary>(),
                  confirmOf<obj_popupNotification_verificationSmmary>(
                      &obj_popupNotification_verificationSmmary::Button_2),
                  true},
        PressRule{"AntiAddiction", opener<obj_popupNotification_anti_addiction>(),
                  confirmOf<obj_popupNotification_anti_addiction>(&obj_popupNotification_anti_addiction::Button_2),
                  true},
        PressRule{"AgeRating", opener<Rating>(), confirmOf<Rating>(&Rating::Button_2), true}));

TEST_F(ComplianceWorld, OneButtonWindowsConfirmWithoutThePointer) {
  startTitle();
  auto* w = rt.create<obj_popupNotification_verificationSmmary>(0, 0, "Instances");
  ASSERT_GE(untilActive(w), 0);
  // The choice stands on the button from the start; no pointer has moved in this test.
  EXPECT_EQ(w->current_button, 0);
  interact();
  EXPECT_TRUE(w->Button_2.pressed);
  EXPECT_FALSE(w->Button_2.activation) << "a second press does nothing";
}

TEST_F(ComplianceWorld, TheAntiAddictionNoticeDrawsOverTheOthersAndEveryCloseEndsTheGame) {
  startTitle();
  auto* logIn = rt.create<obj_popupNotification_logIn>(0, 0, "Instances");
  auto* notice = rt.create<obj_popupNotification_anti_addiction>(0, 0, "Instances");
  // A lower depth draws in front.
  EXPECT_LT(notice->depth, logIn->depth);
  EXPECT_EQ(notice->depth, -110001);
  ASSERT_GE(untilActive(notice), 0);
  interact();
  frames(20);
  EXPECT_FALSE(rt.ended()) << "the wait and the slide first";
  // The game ends when the window is removed, not when its button is pressed.
  untilGone<obj_popupNotification_anti_addiction>(notice->id());
  EXPECT_TRUE(rt.ended());
}

TEST_F(ComplianceWorld, TheTextFrameRidesWithItsPanelScrollsALongTextAndGoesWithIt) {
  startTitle();
  auto* w = rt.create<obj_popupNotification_verificationSmmary>(0, 0, "Instances");
  auto* f = rt.get<obj_scrollable_frame_popup>(w->scrool_frame);
  ASSERT_NE(f, nullptr);
  // One less than the panel's depth puts the text in front of it.
  EXPECT_EQ(f->depth, w->depth - 1);
  EXPECT_TRUE(f->drawable && f->activation) << "readable while the panel slides";
  // Still mid-slide, so the match with y_bg shows the frame moving along with the panel.
  frames(5);
  EXPECT_DOUBLE_EQ(f->y, w->y_bg + 36);
  EXPECT_DOUBLE_EQ(f->x, w->x_bg + 36);
  EXPECT_GT(f->scroll_height, 320) << "the titles and the rules are taller than the frame";
  // A quarter of the text's height plus 120 for the titles: a text 1200 high gives 300 + 120 =
  // 420.
  EXPECT_DOUBLE_EQ(f->scroll_height, w->text->height() / 4.0 + 120);
  // The id is kept because f must not be read once the frame is destroyed.
  const fw::InstanceId frameId = f->id();
  rt.destroy(w->id());
  frame();
  EXPECT_FALSE(rt.exists(frameId));
}

TEST_F(ComplianceWorld, ABodyThatFitsTheFrameDoesNotScroll) {
  startTitle();
  auto* w = rt.create<Rating>(0, 0, "Instances");
  auto* f = rt.get<obj_scrollable_frame_popup>(w->scrool_frame);
  ASSERT_NE(f, nullptr);
  EXPECT_GE(f->scroll_height, 320);
  // The height has a floor of 320: a text 1000 high gives 250 + 20 = 270 and is raised to 320.
  EXPECT_DOUBLE_EQ(f->scroll_height, std::max(320.0, w->text->height() / 4.0 + 20)) << "no title lines above it";
}

}  // namespace
}  // namespace compliance_test
