// The title screen: which buttons there are, how the keys and the pointer select and press
// them, and what Play, Continue and Quit do.
#include <algorithm>
#include <vector>

#include "engine/core/log.hpp"
#include "game/accounts/obj_popupNotification_PrivacyAgreement.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/ui/title/obj_controls.hpp"
#include "game/ui/title/obj_title_settings.hpp"
#include "title_fixture.hpp"
#include "game/core/globals.hpp"

namespace {

using namespace title_test;

// --- selection ---------------------------------------------------------------------------------

struct SelectionCase {
  const char* name;
  bool android;
  bool saveExists;
  std::vector<char> keys;      // 'R' Right_Select, 'L' Left_Select
  std::vector<int> selection;  // select_index after each key
};

class TitleSelection : public TitleWorld, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(TitleSelection, KeysStepOverButtonsThatCannotBePressed) {
  const SelectionCase& c = GetParam();
  if (c.android) onAndroid();
  if (c.saveExists) makeSaveFile();
  startTitle();
  if (c.android) {
    // The privacy agreement comes first; agreeing is not what is tested here.
    controller->alarm[1] = -1;
    controller->activation = true;
  }
  for (std::size_t i = 0; i < c.keys.size(); ++i) {
    c.keys[i] == 'R' ? right() : left();
    EXPECT_EQ(selected(), c.selection[i]) << "after key " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Title, TitleSelection,
    ::testing::Values(
        // Continue (1) is skipped without a save; Language (5) is never clickable.
        SelectionCase{"RightSkipsContinue", false, false, {'R', 'R', 'R', 'R', 'R'}, {0, 2, 3, 4, 0}},
        SelectionCase{"LeftFromNothingLandsOnQuit", false, false, {'L', 'L', 'L', 'L'}, {4, 3, 2, 0}},
        SelectionCase{"LeftWrapsFromPlayToQuit", false, false, {'R', 'L'}, {0, 4}},
        SelectionCase{"ContinueWithASave", false, true, {'R', 'R', 'L', 'L'}, {0, 1, 0, 4}},
        SelectionCase{"AndroidWithoutSaveKeepsPlay", true, false, {'R', 'R', 'L', 'L'}, {0, 0, 0, 0}},
        SelectionCase{"AndroidWithSave", true, true, {'R', 'R', 'L'}, {0, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TitleWorld, DesktopListsSixButtonsAndroidTwo) {
  startTitle();
  EXPECT_EQ(controller->buttonCount(), 6);
  for (int i = 0; i < 6; ++i) ASSERT_NE(button(i), nullptr) << i;
  EXPECT_EQ(rt.count<obj_controls>(), 1);

  rt.destroyObject(obj_button_parent::objectIndex());
  rt.destroyObject(obj_controls::objectIndex());
  rt.destroy(controller->id());
  onAndroid();
  controller = rt.create<obj_title_controller>(0, 0);
  for (int i = 0; i < 6; ++i) {
    // The room places all six; four leave before they register.
    switch (i) {
      case 0: place<obj_button_play>(0); break;
      case 1: place<obj_button_continue>(1); break;
      case 2: place<obj_button_help>(2); break;
      case 3: place<obj_button_titleSettings>(3); break;
      case 4: place<obj_button_quit>(4); break;
      default: place<obj_button_language>(5); break;
    }
  }
  EXPECT_EQ(controller->buttonCount(), 2);
  EXPECT_EQ(rt.count<obj_button_parent>(), 2);
  EXPECT_EQ(rt.count<obj_controls>(), 0);
  frame();
  // The two buttons share the row between them.
  EXPECT_DOUBLE_EQ(button(0)->x - title_view_x(), obj_button_play::kAndroidStartX);
  EXPECT_DOUBLE_EQ(button(1)->x - title_view_x(), obj_button_continue::kAndroidStartX);
}

TEST_F(TitleWorld, ContinueIsOfferedOnlyWhileTheSaveFileExists) {
  startTitle();
  EXPECT_FALSE(button(1)->clickable);
  EXPECT_EQ(button(1)->look(), obj_button_parent::Look::Disabled);
  click(1);
  EXPECT_EQ(selected(), -1) << "a dimmed button is not hovered";
  EXPECT_FALSE(rt.exists<obj_transition>());

  rt.destroyObject(obj_button_continue::objectIndex());
  makeSaveFile();
  ASSERT_TRUE(fs::exists(storage / "save.ssave"));
  place<obj_button_continue>(1);
  EXPECT_TRUE(button(1)->clickable);
}

TEST_F(TitleWorld, KeyStepsSoundEveryTimeHoverSelectsSilently) {
  startTitle();
  hover(3);
  EXPECT_EQ(selected(), 3);
  EXPECT_FALSE(playing("sfx_UI_hover"));
  frame([&] { devices.mouseMove(-50, -50); });  // off every button, so it does not select again
  for (int i = 0; i < 3; ++i) {
    mix.stopAll();
    right();
    EXPECT_TRUE(playing("sfx_UI_hover")) << "step " << i;
  }
  // Settings -> Quit -> Play (past Language) -> Help (past Continue, without a save).
  EXPECT_EQ(selected(), 2);
}

TEST_F(TitleWorld, InteractWithNothingSelectedDoesNothing) {
  startTitle();
  interact();
  EXPECT_EQ(selected(), -1);
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(button(i)->pressedLook()) << i;
  EXPECT_FALSE(rt.exists<obj_transition>());
  EXPECT_FALSE(playing("sfx_UI_select"));
}

// --- pressing ----------------------------------------------------------------------------------------

TEST_F(TitleWorld, PressedLookHoldsTenFramesAndRestartsOnASecondPress) {
  startTitle();
  obj_button_parent* help = button(2);
  click(2);  // the press, then the release one frame later
  EXPECT_TRUE(playing("sfx_UI_select"));
  EXPECT_DOUBLE_EQ(help->y, kButtonY + obj_button_parent::kPressDepth);
  frames(8);  // 9 frames after the press
  EXPECT_DOUBLE_EQ(help->y, kButtonY + obj_button_parent::kPressDepth);
  frame();  // 10 frames after it: back up
  EXPECT_DOUBLE_EQ(help->y, kButtonY);

  click(2);
  frames(3);
  click(2);  // the second press 5 frames after the first
  frames(8);
  EXPECT_DOUBLE_EQ(help->y, kButtonY + obj_button_parent::kPressDepth) << "9 frames after the second press";
  frame();
  EXPECT_DOUBLE_EQ(help->y, kButtonY);
}

TEST_F(TitleWorld, HelpShowsAndHidesTheControlsText) {
  startTitle();
  auto* controls = rt.first<obj_controls>();
  ASSERT_NE(controls, nullptr);
  EXPECT_FALSE(controls->help);
  click(2);
  EXPECT_TRUE(controls->help);
  frame([&] { devices.mouseMove(-50, -50); });
  interact();  // Help stays selected from the hover; the key path presses the same way
  EXPECT_FALSE(controls->help);
}

TEST_F(TitleWorld, QuitSwitchesTheTitleOffAndEndsTheGameTwentyFramesLater) {
  startTitle();
  click(4);  // the press, then one more frame
  EXPECT_FALSE(controller->activation);
  EXPECT_DOUBLE_EQ(button(4)->y, kButtonY + obj_button_parent::kPressDepth);
  // Nothing on the title reacts any more.
  right();
  click(0);
  EXPECT_EQ(selected(), 4);
  EXPECT_FALSE(rt.exists<obj_transition>());
  frames(10);  // 15 frames after the press: still lowered, Quit's own wait outlasts the look
  EXPECT_DOUBLE_EQ(button(4)->y, kButtonY + obj_button_parent::kPressDepth);
  frames(4);  // 19 frames after the press
  EXPECT_FALSE(rt.ended());
  frame();
  EXPECT_TRUE(rt.ended());
}

TEST_F(TitleWorld, PlayTravelsToTheParentRoomBehindOneWipe) {
  startTitle();
  tap(0);
  EXPECT_EQ(coreGlobal.target_room, rt.findRoom("room_parent"));
  ASSERT_EQ(rt.count<obj_transition>(), 1);
  // While the wipe runs nothing on the title reacts, so a second travel cannot start.
  right();
  click(0);
  EXPECT_EQ(selected(), 0);
  EXPECT_EQ(rt.count<obj_transition>(), 1);
  for (int i = 0; i < 120 && rt.roomName() != "room_parent"; ++i) frame();
  EXPECT_EQ(rt.roomName(), "room_parent");
}

TEST_F(TitleWorld, ContinueLoadsTheSaveBeforeItTravels) {
  coreGlobal.Save->set("Money", 1234.0);
  makeSaveFile();
  coreGlobal.Save->set("Money", 500.0);  // what a new game would start from
  startTitle();
  right();
  right();
  interact();
  EXPECT_EQ(coreGlobal.Save->get("Money").real(), 1234);
  EXPECT_TRUE(rt.exists<obj_transition>());
}

// --- the title's switch ---------------------------------------------------------------------------------

TEST_F(TitleWorld, WindowsOverTheTitleSilenceItsButtons) {
  startTitle();
  click(3);  // Settings
  ASSERT_TRUE(rt.exists<obj_title_settings>());
  EXPECT_FALSE(controller->activation);
  frame([&] { devices.mouseMove(-50, -50); });
  const int before = selected();
  right();
  click(2);
  EXPECT_EQ(selected(), before);
  EXPECT_FALSE(rt.first<obj_controls>()->help);
  // The drift goes on underneath.
  const double x = controller->x;
  frame();
  EXPECT_DOUBLE_EQ(controller->x, x + 2.5);
}

TEST_F(TitleWorld, AndroidOpensThePrivacyAgreementAfterThirtyFrames) {
  onAndroid();
  startTitle();
  EXPECT_FALSE(controller->activation);
  frames(29);
  EXPECT_FALSE(rt.exists<obj_popupNotification_PrivacyAgreement>());
  frame();
  ASSERT_TRUE(rt.exists<obj_popupNotification_PrivacyAgreement>());
  // Until it closes, neither taps nor keys reach the title.
  frames(30);
  tap(0);
  right();
  EXPECT_EQ(selected(), -1);
  EXPECT_FALSE(rt.exists<obj_transition>());
}

TEST_F(TitleWorld, TheDriftMovesTheViewTwoAndAHalfPixelsEveryStep) {
  startTitle();
  frames(4);
  EXPECT_DOUBLE_EQ(controller->x, 10);
  EXPECT_DOUBLE_EQ(title_view_x(), 10);
  EXPECT_DOUBLE_EQ(controller->y, 0);
  for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(button(i)->x, 10 + buttonStartX(i)) << i;
}

TEST_F(TitleWorld, LanguageLabelHoldsFadesAndComesBack) {
  startTitle();
  auto* lang = static_cast<obj_button_language*>(button(5));
  std::vector<double> alpha;
  for (int i = 0; i < 240; ++i) {
    frame();
    alpha.push_back(lang->alpha);
  }
  // A one-second hold at full strength ...
  for (int i = 0; i < 58; ++i) EXPECT_DOUBLE_EQ(alpha[static_cast<std::size_t>(i)], 0.5) << i;
  // ... about half a second out, half a second back in, then the next hold.
  const auto low = std::min_element(alpha.begin(), alpha.end());
  EXPECT_LE(*low, 1e-9);
  EXPECT_GE(*low, -1.0 / 60);
  const auto at = static_cast<std::size_t>(low - alpha.begin());
  EXPECT_NEAR(static_cast<double>(at), 60 + 30, 2);
  std::size_t back = at;
  while (back < alpha.size() && alpha[back] < 0.5 - 1e-9) ++back;
  EXPECT_NEAR(static_cast<double>(back - at), 31, 2);
  ASSERT_LT(back + 50, alpha.size());
  EXPECT_NEAR(alpha[back + 50], 0.5, 1e-9) << "holding again";
  EXPECT_FALSE(lang->clickable);
  click(5);
  EXPECT_EQ(selected(), -1);
}

}  // namespace
