// Buttons: when they are live, how they hover and click, and the timing of their looks.
#include <vector>

#include "game/ui/widgets/par_button.hpp"
#include "game/ui/widgets/widget_input.hpp"
#include "widget_fixture.hpp"

namespace wtest {
namespace {

using fw::game::ButtonLook;
using fw::game::par_button;

// Counts what the button reports each frame.
struct Counts {
  // These are totals of calls, so a test that runs several frames expects the number of frames and
  // not 1.
  int click = 0, hover = 0, unhover = 0, active = 0, inactive = 0;
};

class ButtonTest : public WidgetWorld {
 protected:
  // Makes a button that covers x 100 to 160 and y 100 to 120 by default, so (110, 110) lies on it
  // and (10, 10) does not. The callbacks write to the fixture's counters, which are shared by the
  // buttons of a test.
  par_button* button(double x = 100, double y = 100, double w = 60, double h = 20) {
    auto* b = make<par_button>(x, y);
    b->width = w;
    b->height = h;
    b->click_function = [this] { ++seen.click; };
    b->hover_function = [this] { ++seen.hover; };
    b->unhover_function = [this] { ++seen.unhover; };
    b->activation_function = [this] { ++seen.active; };
    b->deactivation_function = [this] { ++seen.inactive; };
    return b;
  }
  Counts seen;
};

// A button is live when its own flag is set, its owner, if one exists, is active, and neither a
// dialogue box nor a room wipe is there. Each case runs one frame with the pointer on the button,
// so exactly one of the two activation callbacks must have run once.
TEST_F(ButtonTest, LiveOnlyWithAnActiveOwnerItsOwnFlagAndNothingBlocking) {
  enum class Owner { None, Active, Inactive, Destroyed };
  struct Case {
    const char* name;
    Owner owner;
    bool own;
    bool dialogue;
    bool wipe;
    bool live;
  };
  const std::vector<Case> cases = {
      {"no owner", Owner::None, true, false, false, true},
      {"active owner", Owner::Active, true, false, false, true},
      {"inactive owner", Owner::Inactive, true, false, false, false},
      {"owner destroyed: own flag decides", Owner::Destroyed, true, false, false, true},
      {"own flag clear", Owner::Active, false, false, false, false},
      {"dialogue box open", Owner::None, true, true, false, false},
      {"room wipe running", Owner::Active, true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The counters belong to the fixture and would carry over from the case before.
    seen = {};
    par_button* b = button();
    b->activation = c.own;
    // Stays a default id when the case has no owner. The cleanup below passes it to destroy all
    // the same, as it does with an owner already destroyed.
    fw::InstanceId owner;
    if (c.owner != Owner::None) {
      auto* o = make<obj_test_owner>();
      o->activation = c.owner != Owner::Inactive;
      b->parent_activation = o->id();
      owner = o->id();
      // The button still holds the id, but nothing stands behind it any more; that must count as
      // having no owner, not as an inactive one.
      if (c.owner == Owner::Destroyed) rt.destroy(owner);
    }
    fw::InstanceId dialogue = c.dialogue ? openDialogueBox() : fw::kNoInstance;
    fw::InstanceId wipe = c.wipe ? startTransition() : fw::kNoInstance;
    moveTo(110, 110);  // over the button
    EXPECT_EQ(seen.active, c.live ? 1 : 0);
    EXPECT_EQ(seen.inactive, c.live ? 0 : 1);
    EXPECT_EQ(b->hover, c.live);
    rt.destroy(b->id());
    rt.destroy(owner);
    rt.destroy(dialogue);
    rt.destroy(wipe);
    frame();
  }
}

TEST_F(ButtonTest, FollowsAnOwnerGivenAsAnObjectFromTheNextStep) {
  auto* owner = make<obj_test_owner>();
  par_button* b = button();
  // The reference names the object, not one instance, so the button has to look the owner up by
  // its kind.
  b->parent_activation = fw::game::refToObject(obj_test_owner::objectIndex());
  moveTo(110, 110);
  EXPECT_TRUE(b->hover);
  owner->activation = false;
  frame();
  EXPECT_FALSE(b->hover);
  // One frame has passed since the owner was switched off, hence one call.
  EXPECT_EQ(seen.inactive, 1);
}

// Both ends of each axis count as inside: 160 and 120 hover, while half a pixel beyond, 160.5 or
// 120.5, does not.
TEST_F(ButtonTest, HitRectangleIncludesItsEdges) {
  par_button* b = button(100, 100, 60, 20);
  struct Case {
    double x, y;
    bool hover;
  };
  const std::vector<Case> cases = {
      {100, 100, true}, {160, 120, true}, {160, 100, true}, {100, 120, true},
      {160.5, 110, false}, {130, 120.5, false}, {99.5, 110, false}, {130, 99.5, false},
  };
  for (const Case& c : cases) {
    moveTo(c.x, c.y);
    EXPECT_EQ(b->hover, c.hover) << c.x << ", " << c.y;
  }
}

// A click needs the press itself to happen over the button. Moving in with the button held gives
// none, and holding after a good press gives no second one.
TEST_F(ButtonTest, ClicksOnceOnAPressMadeWhileHovered) {
  button();
  pressAt(10, 10);  // outside
  frame([&] { devices.mouseMove(110, 110); });  // moved in with the button held
  frames(3);
  EXPECT_EQ(seen.click, 0);
  release();

  pressAt(110, 110);
  frames(5);  // still held
  release();
  EXPECT_EQ(seen.click, 1);
}

TEST_F(ButtonTest, AnUnhoveredParentHoverElementKeepsTheButtonFromHoveringAndClicking) {
  auto* element = make<obj_test_owner>();
  element->hover = false;
  par_button* b = button();
  b->parent_hover = element->id();
  for (int i = 0; i < 3; ++i) clickAt(110, 110);
  EXPECT_FALSE(b->hover);
  EXPECT_EQ(seen.click, 0);
  EXPECT_EQ(seen.hover, 0);
  // A clickAt takes two frames, the press and the release, so three of them make 6. The button
  // stays live and reports unhover, not inactive.
  EXPECT_EQ(seen.unhover, 6);  // every live frame

  element->hover = true;
  clickAt(110, 110);
  EXPECT_EQ(seen.click, 1);
}

TEST_F(ButtonTest, ADialogueBoxKeepsHoverOffEveryFrameUntilItCloses) {
  par_button* b = button();
  moveTo(110, 110);
  ASSERT_TRUE(b->hover);
  fw::InstanceId box = openDialogueBox();
  for (int i = 0; i < 4; ++i) {
    pressAt(110, 110);
    EXPECT_FALSE(b->hover);
    release();
  }
  // Four rounds of a press frame and a release frame, 4 x 2 = 8.
  EXPECT_EQ(seen.inactive, 8);
  EXPECT_EQ(seen.click, 0);
  rt.destroy(box);
  moveTo(110, 110);
  EXPECT_TRUE(b->hover);
}

// The callbacks report a state, not a change: they run again in each frame that the state lasts,
// so what is attached to them must bear repeating.
TEST_F(ButtonTest, LevelCallbacksRunEveryLiveFrame) {
  button();
  frames(10);
  EXPECT_EQ(seen.active, 10);
  EXPECT_EQ(seen.unhover, 10);
  EXPECT_EQ(seen.inactive, 0);
}

// Two timers start with the press: the look lasts 10 frames and the action waits 20. Switching the
// button off in between must stop neither.
TEST_F(ButtonTest, PressedLookLastsTenFramesAndTheActionFollowsTwentyFramesAfterThePress) {
  par_button* b = button();
  int acted = 0;
  long actedAt = -1;
  b->click_function = [&] {
    b->press([&] {
      ++acted;
      actedAt = rt.frame();
    }, par_button::kActionDelayFrames);
    b->activation = false;  // a window switches its buttons off on a press
  };
  pressAt(110, 110);
  const long pressedAt = rt.frame();
  // Entry 0 is the look in the press frame itself, so entries 0 to 9 are the ten pressed frames
  // and entry 10 is the first one after.
  std::vector<ButtonLook> looks{b->look()};
  for (int i = 0; i < 25; ++i) {
    frame();
    looks.push_back(b->look());
  }
  for (int i = 0; i < 10; ++i) EXPECT_EQ(looks[i], ButtonLook::Pressed) << "frame " << i;
  // Normal although the pointer still lies on the button, because the inactive button no longer
  // hovers.
  EXPECT_EQ(looks[10], ButtonLook::Normal);
  EXPECT_EQ(acted, 1);
  EXPECT_EQ(actedAt - pressedAt, 20);
}

TEST_F(ButtonTest, ASecondPressRestartsThePressedLook) {
  par_button* b = button();
  b->press();
  frames(6);
  b->press();
  // 6 + 9 = 15 frames after the first press, which alone would have ended at 10. Counted from the
  // second press it is the ninth, and the next frame is the tenth.
  frames(9);
  EXPECT_EQ(b->look(), ButtonLook::Pressed);
  frame();
  EXPECT_NE(b->look(), ButtonLook::Pressed);
}

TEST_F(ButtonTest, SelectedLookWhenHoveredOrSelectedByTheOwner) {
  par_button* b = button();
  // Moved away first, since hovering alone already gives the selected look.
  moveTo(10, 10);
  EXPECT_EQ(b->look(), ButtonLook::Normal);
  b->selected = true;
  EXPECT_EQ(b->look(), ButtonLook::Selected);
  b->selected = false;
  moveTo(110, 110);
  EXPECT_EQ(b->look(), ButtonLook::Selected);
}

}  // namespace
}  // namespace wtest
