#pragma once
// A runtime with one room, the game's verb table and the widgets, driven frame by frame the
// way the app does: new input frame, events, verb layer, then the game's frame. Stand-ins
// for the dialogue box and the wipe let tests open and close them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/input/keycodes.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/ui/input/verb_table.hpp"
#include "game/ui/widgets/register.hpp"
#include "tests/support/input_world.hpp"

namespace wtest {

// A placed screen that owns widgets: buttons follow its activation.
class obj_test_owner : public fw::Instance {
  FW_OBJECT(obj_test_owner, Instance)
 public:
  FW_FIELD(bool, activation, true);
  FW_FIELD(bool, hover, false);
};

// Stand-ins found by name, as the widgets find the real ones.
inline int blockerObject(const char* name) {
  const int found = fw::objects().findQuiet(name);
  if (found >= 0) return found;
  return fw::objects().addType(name, -1, [] { return std::make_unique<fw::Instance>(); });
}

class WidgetWorld : public fw::test::InputWorldBase {
 protected:
  void SetUp() override {
    fw::game::registerWidgetObjects();
    fw::objects().add<obj_test_owner>();
    textboxObject = blockerObject("obj_textbox");
    transitionObject = blockerObject("obj_transition");
    InputWorldBase::SetUp();
  }

  // Input in one frame each.
  void moveTo(double x, double y) {
    frame([&] { devices.mouseMove(x, y); });
  }
  void pressAt(double x, double y) {
    frame([&] {
      devices.mouseMove(x, y);
      devices.mouseButton(1, true);
    });
  }
  void release() {
    frame([&] { devices.mouseButton(1, false); });
  }
  void clickAt(double x, double y) {
    pressAt(x, y);
    release();
  }
  void wheel(int notches) {
    frame([&] { devices.mouseWheel(notches); });
  }
  void tapKey(int vk) {
    frame([&] { devices.keyDown(vk); });
    frame([&] { devices.keyUp(vk); });
  }
  // Control (or Shift) held around one tapped key.
  void chord(int modifier, int vk) {
    frame([&] {
      devices.keyDown(modifier);
      devices.keyDown(vk);
    });
    frame([&] {
      devices.keyUp(vk);
      devices.keyUp(modifier);
    });
  }
  void type(const std::string& utf8) {
    frame([&] { devices.textInput(utf8); });
  }

  fw::InstanceId openDialogueBox() { return rt.instance_create_depth(0, 0, 0, textboxObject); }
  fw::InstanceId startTransition() { return rt.instance_create_depth(0, 0, 0, transitionObject); }

  template <typename T>
  T* make(double x = 0, double y = 0) {
    return rt.create<T>(x, y);
  }

  int textboxObject = -4;
  int transitionObject = -4;
};

}  // namespace wtest
