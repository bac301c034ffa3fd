// The dungeon pause menu: which "Menu" presses open it, its selection, its three actions
// 20 frames after a press, and how it gives the pause back.
#include <vector>

#include "engine/audio/mixer.hpp"
#include "game/core/audio/sound_system.hpp"
#include "game/ui/input/touch_layouts.hpp"
#include "popup_fixture.hpp"

namespace popup_test {
namespace {

using Menu = obj_temporaryMenu;

fw::audio::Pcm silence(double seconds) {
  fw::audio::Pcm p;
  p.rate = 1000;
  p.samples.assign(static_cast<std::size_t>(seconds * p.rate), 0);
  return p;
}

class TemporaryMenuTest : public PopupWorld {
 protected:
  void SetUp() override {
    PopupWorld::SetUp();
    for (const char* name : {"sfx_UI_hover", "sfx_UI_select"})
      mix.addSound(name, fw::audio::Group::Effects, silence(0.5));
    setMixer(&mix);
    makeGame();
    dungeon = enterDungeon();
  }
  void TearDown() override {
    PopupWorld::TearDown();
    setMixer(nullptr);
  }
  Menu* openMenu() {
    menu();
    return rt.first<Menu>();
  }
  bool hoverPlayed() {
    const bool on = mix.isPlaying(mix.findQuiet("sfx_UI_hover"));
    mix.stopAll();
    return on;
  }

  double t = 0;
  fw::audio::Mixer mix{fw::audio::Mixer::Options{
      .output = fw::audio::Mixer::Output::None, .voices = 16, .clock = [this] { return t; }}};
  obj_dungeonGame* dungeon = nullptr;
};

TEST_F(TemporaryMenuTest, MenuOpensItOnlyWhereAndWhenTheGameMayPause) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    bool opens;
  };
  // (A dialogue box keeps the menu keys shut by the same test as the wipe; the real one
  // closes in its first step here, with no conversation to run.)
  const std::vector<Case> cases = {
      {"in the dungeon", [] {}, true},
      {"a room wipe running", [&] { rt.instance_create_depth(0, 0, 0, fw::objects().findQuiet("obj_transition")); },
       false},
      {"a pop-up cleared pauseable", [&] { game->pauseable = false; }, false},
      {"outside the dungeon", [&] {
         rt.room_goto(rt.findRoom("room_test"));
         frame();
       }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    menu();
    EXPECT_EQ(rt.exists<Menu>(), c.opens);
    // Back to a clean dungeon for the next case.
    rt.destroyObject(Menu::objectIndex());
    rt.destroyObject(fw::objects().findQuiet("obj_transition"), false);
    game->pauseable = true;
    if (rt.roomName() != "room_Dungeon") {
      rt.room_goto(rt.findRoom("room_Dungeon"));
      frame();
    }
  }
  press(fw::input::vk::letter('B'));
  EXPECT_FALSE(rt.exists<Menu>()) << "BackPack does nothing in the dungeon";
}

TEST_F(TemporaryMenuTest, PausesTheRunWhileOpenAndMenuNeverReopensItDuringTheSlides) {
  coreGlobal.timeFlow = false;  // the controller stopped the day clock
  frames(10);
  EXPECT_GT(dungeonGlobal.GameTime_dungeon, 0);
  Menu* m = openMenu();  // made in the end step, after the run clock's step
  ASSERT_NE(m, nullptr);
  const double runClock = dungeonGlobal.GameTime_dungeon;
  EXPECT_TRUE(coreGlobal.gamePause);
  EXPECT_TRUE(game->pauseable) << "the pause menu leaves pauseable alone";
  menu();  // in the rise: ignored, and no second menu
  EXPECT_EQ(rt.count<Menu>(), 1);
  EXPECT_EQ(m->stateName(), "moveOut");
  EXPECT_EQ(untilActive(m), 16) << "18 steps of rise after the step that leaves hide, two of them already run";
  menu();
  EXPECT_EQ(m->stateName(), "moveIn");
  EXPECT_EQ(rt.count<Menu>(), 1) << "the press that starts the slide-out opens none";
  EXPECT_DOUBLE_EQ(dungeonGlobal.GameTime_dungeon, runClock) << "the run clock stood still, slides included";
  untilGone<Menu>(m->id());
  EXPECT_FALSE(coreGlobal.gamePause);
  EXPECT_FALSE(coreGlobal.timeFlow) << "back to what the menu found";
  frame();
  EXPECT_GT(dungeonGlobal.GameTime_dungeon, runClock);
}

TEST_F(TemporaryMenuTest, UpAndDownMoveTheSelectionWrappingWithTheHoverSound) {
  Menu* m = openMenu();
  untilActive(m);
  EXPECT_EQ(m->current_button, 0);
  struct Step {
    int key;
    int selected;
  };
  const Step steps[] = {{fw::input::vk::Up, 2}, {fw::input::vk::Up, 1},   {fw::input::vk::Down, 2},
                        {fw::input::vk::Down, 0}, {fw::input::vk::letter('S'), 1}, {fw::input::vk::letter('W'), 0}};
  for (const Step& s : steps) {
    hoverPlayed();
    press(s.key);
    EXPECT_EQ(m->current_button, s.selected);
    EXPECT_TRUE(hoverPlayed());
  }
}

TEST_F(TemporaryMenuTest, TheRowsStandAButtonAndAGapApartAboveThePanelsLowerEdge) {
  Menu* m = openMenu();
  untilActive(m);
  const double b = m->Button_0.height(), gap = m->button_interval;
  EXPECT_DOUBLE_EQ(m->Button_1.y - m->Button_0.y, b + gap);
  EXPECT_DOUBLE_EQ(m->Button_2.y - m->Button_1.y, b + gap);
  EXPECT_DOUBLE_EQ(m->Button_2.y + b / 2, m->y_bg + m->allHeight - 12 - gap);
  EXPECT_DOUBLE_EQ(m->Button_0.x, m->x_bg + m->width / 2);
}

// Each button's effect comes 20 frames after its press; after any press no button answers.
struct ActionCase {
  const char* name;
  int downs;  // Down presses from continue
};

class TemporaryMenuAction : public TemporaryMenuTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(TemporaryMenuAction, FollowsItsPressByTwentyFrames) {
  const ActionCase& c = GetParam();
  Menu* m = openMenu();
  ASSERT_NE(m, nullptr);
  untilActive(m);
  for (int i = 0; i < c.downs; ++i) press(fw::input::vk::Down);
  keyDownFrame(fw::input::vk::letter('F'));
  keyUpFrame(fw::input::vk::letter('F'));
  EXPECT_FALSE(m->Button_0.activation || m->Button_1.activation || m->Button_2.activation);
  press(fw::input::vk::Up);
  interact();  // a second press: nothing
  int restarts = 0;
  rt.onRestart = [&] { ++restarts; };
  frames(14);  // 19 frames after the press
  EXPECT_FALSE(rt.ended());
  EXPECT_EQ(restarts, 0);
  EXPECT_EQ(m->stateName(), "activation");
  frame();
  switch (c.downs) {
    case 0:
      EXPECT_EQ(m->stateName(), "moveIn");
      EXPECT_FALSE(rt.ended());
      break;
    case 1:
      EXPECT_EQ(restarts, 1) << "the game starts again at the title";
      EXPECT_EQ(rt.roomName(), "room_title");
      EXPECT_FALSE(std::filesystem::exists(storage / "save.ssave")) << "nothing saved";
      break;
    default:
      EXPECT_TRUE(rt.ended());
      EXPECT_EQ(restarts, 0);
  }
  rt.onRestart = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Buttons, TemporaryMenuAction,
                         ::testing::Values(ActionCase{"continue", 0}, ActionCase{"title", 1}, ActionCase{"quit", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The slide-out (18 frames) is shorter than the 20 frames of the action only below 60
// frames per second; at 60 the quit still comes while the menu sinks.
TEST_F(TemporaryMenuTest, MenuAfterQuitStartsTheSlideAndTheEndComesWhileTheMenuIsThere) {
  Menu* m = openMenu();
  untilActive(m);
  press(fw::input::vk::Up);  // quit
  interact();
  menu();
  EXPECT_EQ(m->stateName(), "moveIn");
  frames(16);  // 19 frames after the press
  EXPECT_FALSE(rt.ended());
  EXPECT_TRUE(rt.exists(m->id()));
  frame();
  EXPECT_TRUE(rt.ended()) << "20 frames after the press";
}

TEST_F(TemporaryMenuTest, NothingEndsWhenTheMenuHasGoneBeforeItsAlarm) {
  Menu* m = openMenu();
  untilActive(m);
  press(fw::input::vk::Up);  // quit
  interact();
  m->instance_destroy();
  frames(25);
  EXPECT_FALSE(rt.ended());
  EXPECT_FALSE(coreGlobal.gamePause);
}

// On a touch screen the on-screen buttons become the menus layout while the menu is open,
// and the dungeon's again after; a menus layout shown already stays.
TEST_F(TemporaryMenuTest, TheTouchControlsSwitchToTheMenusLayoutAndBack) {
  devices.os().setOs(fw::input::Os::Android);
  auto* host = rt.create<obj_virtualButton>(0, 0);
  host->persistent = true;
  virtualButton_create_dungeon();
  Menu* m = rt.create<Menu>(0, 0);
  EXPECT_FALSE(m->selectedUI);
  EXPECT_EQ(host->vbuttonMod, 2);
  m->instance_destroy();
  EXPECT_EQ(host->vbuttonMod, 3);

  virtualButton_create_selected();  // a menu's layout already shown
  m = rt.create<Menu>(0, 0);
  EXPECT_TRUE(m->selectedUI);
  m->instance_destroy();
  EXPECT_EQ(host->vbuttonMod, 2) << "left in place";
}

TEST_F(TemporaryMenuTest, AWindowOverAnotherLeavesTheGameAsTheFirstFoundIt) {
  // The pop-up opens over the pause menu and may close before or after it.
  for (bool popupFirst : {true, false}) {
    SCOPED_TRACE(popupFirst ? "pop-up closes first" : "menu closes first");
    Menu* m = openMenu();
    auto* p = rt.create<obj_popupNotification>(0, 0);
    untilActive(p);
    if (popupFirst) {
      p->instance_destroy();
      EXPECT_TRUE(coreGlobal.gamePause) << "the menu is still open";
      m->instance_destroy();
    } else {
      m->instance_destroy();
      EXPECT_TRUE(coreGlobal.gamePause) << "the pop-up is still open";
      p->instance_destroy();
    }
    EXPECT_FALSE(coreGlobal.gamePause);
    EXPECT_EQ(game->modalDepth, 0);
    EXPECT_TRUE(game->pauseable);
  }
}

}  // namespace
}  // namespace popup_test
