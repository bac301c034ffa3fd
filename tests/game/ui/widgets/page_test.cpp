// Panels: the selection verbs act only near their own axis; Interact acts on release.
#include <string>
#include <vector>

#include "game/ui/widgets/par_page.hpp"
#include "widget_fixture.hpp"

namespace wtest {
namespace {

namespace vk = fw::input::vk;
using fw::game::par_page;

// Each callback adds its own letter to one string, so a single comparison checks which callbacks
// ran, how often and in what order.
class PageTest : public WidgetWorld {
 protected:
  void SetUp() override {
    WidgetWorld::SetUp();
    page = make<par_page>();
    page->right_function = [this] { calls += "R"; };
    page->left_function = [this] { calls += "L"; };
    page->down_function = [this] { calls += "D"; };
    page->up_function = [this] { calls += "U"; };
    page->interact_function = [this] { calls += "I"; };
    page->back_function = [this] { calls += "B"; };
  }
  void releaseAll() {
    frame([&] { devices.releaseAll(); });
  }
  par_page* page = nullptr;
  std::string calls;
};

// The held verbs combine into one direction before the axis is checked. Up and right together
// point to 45 degrees, 15 beyond the limit, so neither acts; left and right cancel out and leave
// no direction at all.
TEST_F(PageTest, ASelectionVerbActsOnlyWithinThirtyDegreesOfItsAxis) {
  struct Case {
    const char* name;
    std::vector<int> held;  // already down
    int pressed;
    std::string calls;
  };
  const std::vector<Case> cases = {
      {"right alone", {}, vk::Right, "R"},
      {"left alone", {}, vk::Left, "L"},
      {"down alone", {}, vk::Down, "D"},
      {"up alone", {}, vk::Up, "U"},
      {"right while up is held (45 degrees)", {vk::Up}, vk::Right, ""},
      {"down while left is held (225 degrees)", {vk::Left}, vk::Down, ""},
      {"right while left is held: no direction", {vk::Left}, vk::Right, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    // The held key goes down in a frame of its own, so that it is already part of the direction
    // when the second key is pressed.
    if (!c.held.empty()) {
      frame([&] {
        for (int k : c.held) devices.keyDown(k);
      });
    }
    calls.clear();  // the held key's own press does not count here
    frame([&] { devices.keyDown(c.pressed); });
    EXPECT_EQ(calls, c.calls);
    releaseAll();
  }
}

// The F key drives Interact. Holding it for 20 frames gives nothing, and the frames after the
// release give no repeat.
TEST_F(PageTest, InteractActsOnceWhenReleasedAndNotWhileHeld) {
  frame([&] { devices.keyDown(vk::letter('F')); });
  frames(20);
  EXPECT_EQ(calls, "");
  frame([&] { devices.keyUp(vk::letter('F')); });
  frames(3);
  EXPECT_EQ(calls, "I");
}

// The order comes from the page, which handles Interact before Back within a step.
TEST_F(PageTest, BackPressedAndInteractReleasedInOneFrameRunBothInteractFirst) {
  frame([&] { devices.keyDown(vk::letter('F')); });
  frame([&] {
    devices.keyUp(vk::letter('F'));
    devices.keyDown(vk::Escape);
  });
  EXPECT_EQ(calls, "IB");
}

TEST_F(PageTest, IgnoresVerbsWhileInactiveOrBlocked) {
  page->activation = false;
  tapKey(vk::Right);
  page->activation = true;
  fw::InstanceId box = openDialogueBox();
  tapKey(vk::Right);
  rt.destroy(box);
  fw::InstanceId wipe = startTransition();
  tapKey(vk::Escape);
  rt.destroy(wipe);
  EXPECT_EQ(calls, "");
  // The same key works once nothing blocks it, which shows that the silence before came from the
  // blocks and not from an unbound key.
  tapKey(vk::Right);
  EXPECT_EQ(calls, "R");
}

}  // namespace
}  // namespace wtest
