// The privacy agreement the title opens on Android: it slides in, takes one answer, and
// either hands the title its input or ends the game.
#include "game/accounts/obj_popupNotification_PrivacyAgreement.hpp"
#include "game/accounts/obj_popupNotification_logIn.hpp"
#include "game/core/game/launch_options.hpp"
#include "game/ui/widgets/par_scrollable_frame_list.hpp"
#include "tests/game/ui/title/title_fixture.hpp"

namespace {

using namespace title_test;
using Window = obj_popupNotification_PrivacyAgreement;

class PrivacyAgreement : public TitleWorld {
 protected:
  void SetUp() override {
    TitleWorld::SetUp();
    onAndroid();
    startTitle();
    frames(obj_title_controller::kPrivacyDelayFrames);
    window = rt.first<Window>();
  }
  // Until the panel has slid in (0.3 s) and the window takes input.
  void waitUntilOpen() {
    for (int i = 0; i < 40 && !window->activation; ++i) frame();
    ASSERT_TRUE(window->activation);
  }
  void pointAt(const Window::Button& b) { frame([&] { devices.mouseMove(b.x, b.y); }); }
  void clickOn(const Window::Button& b) {
    frame([&] {
      devices.mouseMove(b.x, b.y);
      devices.mouseButton(fw::input::mouse::Left, true);
    });
    frame([&] { devices.mouseButton(fw::input::mouse::Left, false); });
  }
  Window* window = nullptr;
};

TEST_F(PrivacyAgreement, OpensOverAnInactiveTitleAndSlidesIn) {
  ASSERT_NE(window, nullptr);
  // Made by the alarm of the frame's start, it leaves "hide" in the same frame's step.
  EXPECT_EQ(window->stateName(), "moveOut");
  EXPECT_FALSE(controller->activation);
  // A press while the panel still slides does nothing.
  frames(3);
  clickOn(window->Button_0);
  EXPECT_EQ(window->alarm[0], -1);
  waitUntilOpen();
  EXPECT_DOUBLE_EQ(window->y_bg, window->yEnd);
  EXPECT_TRUE(rt.get<obj_scrollable_frame_popup>(window->scrool_frame)->drawable);
}

TEST_F(PrivacyAgreement, AgreeingClosesItAndHandsTheTitleItsInput) {
  waitUntilOpen();
  clickOn(window->Button_0);
  EXPECT_TRUE(window->Button_0.pressed);
  EXPECT_FALSE(window->Button_0.activation);
  EXPECT_FALSE(window->Button_2.activation);
  EXPECT_FALSE(rt.get<obj_scrollable_frame_popup>(window->scrool_frame)->activation);
  // Pressing either button again does nothing: both went off in the same frame.
  clickOn(window->Button_2);
  EXPECT_FALSE(rt.ended());
  EXPECT_FALSE(window->Button_2.pressed);
  frames(Window::kCloseDelayFrames - 4);  // 19 steps after the press
  EXPECT_EQ(window->stateName(), "activation") << "the panel waits 20 steps after the press";
  frame();
  EXPECT_EQ(window->stateName(), "moveIn");
  for (int i = 0; i < 40 && rt.exists<Window>(); ++i) frame();
  EXPECT_FALSE(rt.exists<Window>());
  EXPECT_FALSE(rt.exists<obj_scrollable_frame_popup>()) << "the text frame goes with its window";
  EXPECT_TRUE(controller->activation);
  right();
  EXPECT_EQ(selected(), 0);
}

TEST_F(PrivacyAgreement, InteractPressesOnlyTheButtonLastPointedAt) {
  waitUntilOpen();
  interact();
  EXPECT_EQ(window->current_button, -1);
  EXPECT_FALSE(window->Button_0.pressed);
  pointAt(window->Button_0);
  frame([&] { devices.mouseMove(640, 60); });  // away again: the choice stays
  EXPECT_EQ(window->current_button, 0);
  interact();
  EXPECT_TRUE(window->Button_0.pressed);
  EXPECT_FALSE(rt.ended());
}

TEST_F(PrivacyAgreement, RefusingEndsTheGameAtOnce) {
  waitUntilOpen();
  frame([&] { devices.touch(0, fw::input::touch_phase::Down, window->Button_2.x, window->Button_2.y); });
  EXPECT_TRUE(rt.ended()) << "no 20-frame wait";
}

TEST_F(PrivacyAgreement, WithTheAccountWindowsOnAgreeingLeadsToTheLogIn) {
  fw::game::launchOptions().compliance = true;
  waitUntilOpen();
  clickOn(window->Button_0);
  for (int i = 0; i < 60 && rt.exists<Window>(); ++i) frame();
  ASSERT_FALSE(rt.exists<Window>());
  EXPECT_FALSE(rt.exists<fw::game::obj_popupNotification_logIn>()) << "not before the title's 30 frames";
  frames(obj_title_controller::kLogInDelayFrames);
  EXPECT_TRUE(rt.exists<fw::game::obj_popupNotification_logIn>());
  fw::game::launchOptions() = {};
}

TEST_F(PrivacyAgreement, DesktopNeverOpensIt) {
  rt.destroyObject(obj_button_parent::objectIndex());
  rt.destroyObject(Window::objectIndex());
  rt.destroy(controller->id());
  devices.os().setOs(fw::input::Os::Desktop);
  controller = rt.create<obj_title_controller>(0, 0);
  EXPECT_TRUE(controller->activation);
  frames(60);
  EXPECT_FALSE(rt.exists<Window>());
}

}  // namespace
