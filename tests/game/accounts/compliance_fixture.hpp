#pragma once
// The title with the compliance windows: the title world of the ui tests, and the ways a
// player reaches a window's buttons and fields (the pointer on a button, text typed into a
// field).
#include <string>

#include "engine/files/file_io.hpp"
#include "engine/files/json.hpp"
#include "game/accounts/accounts_globals.hpp"
#include "game/accounts/obj_popupNotification_ageClassification.hpp"
#include "game/accounts/obj_popupNotification_anti_addiction.hpp"
#include "game/accounts/obj_popupNotification_logIn.hpp"
#include "game/accounts/obj_popupNotification_verification.hpp"
#include "game/accounts/obj_popupNotification_verificationSmmary.hpp"
#include "game/ui/widgets/obj_input_textbox.hpp"
#include "tests/game/ui/title/title_fixture.hpp"

namespace compliance_test {

using namespace title_test;

class ComplianceWorld : public TitleWorld {
 protected:
  // Frames until the window takes input; -1 when it never does within a second.
  template <typename W>
  int untilActive(W* w) {
    for (int n = 0; n < 60; ++n) {
      if (w->activation) return n;
      frame();
    }
    return -1;
  }
  template <typename W>
  int untilGone(fw::InstanceId id) {
    int n = 0;
    for (; rt.exists(id) && n < 200; ++n) frame();
    return n;
  }
  void pointAt(const fw::game::button& b) { frame([&] { devices.mouseMove(b.x, b.y); }); }
  void clickOn(const fw::game::button& b) {
    frame([&] {
      devices.mouseMove(b.x, b.y);
      devices.mouseButton(fw::input::mouse::Left, true);
    });
    frame([&] { devices.mouseButton(fw::input::mouse::Left, false); });
  }
  void type(fw::InstanceId field, const std::string& text) {
    auto* f = rt.get<obj_input_textbox>(field);
    ASSERT_NE(f, nullptr);
    f->textbox_insert_string(std::string_view(text));
  }
  std::string typed(fw::InstanceId field) {
    auto* f = rt.get<obj_input_textbox>(field);
    return f ? textbox_return(*f) : "<no field>";
  }
  // The settings file as written, its JSON body.
  fw::Value configFile() {
    const auto bytes = fw::files::readText(storage / "config.ssave");
    if (!bytes || bytes->size() < 64) return {};
    return fw::files::parseJson(bytes->substr(64), "config");
  }
  std::string configText() {
    const auto bytes = fw::files::readText(storage / "config.ssave");
    return bytes ? *bytes : std::string();
  }

  // An open log-in window taking input, on the title.
  obj_popupNotification_logIn* openLogIn() {
    auto* w = rt.create<obj_popupNotification_logIn>(0, 0, "Instances");
    EXPECT_GE(untilActive(w), 0);
    return w;
  }
  // Registers through the window: the toggle, both fields, confirm.
  void registerAccount(obj_popupNotification_logIn* w, const std::string& name, const std::string& password) {
    if (w->is("activation")) clickOn(w->Button_1);
    ASSERT_TRUE(w->is("activation_signIn")) << w->stateName();
    type(w->textbox_1, name);
    type(w->textbox_2, password);
    clickOn(w->Button_0);
  }
  void logIn(obj_popupNotification_logIn* w, const std::string& name, const std::string& password) {
    ASSERT_TRUE(w->is("activation")) << w->stateName();
    type(w->textbox_1, name);
    type(w->textbox_2, password);
    clickOn(w->Button_0);
  }
};

}  // namespace compliance_test
