// The title's settings window: pages, rows, the volume sliders and their gains, full
// screen, the input sources, and the settings file written when the window closes.
#include <vector>

#include "engine/input/gamepads.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/ui/title/obj_controls.hpp"
#include "game/ui/title/obj_title_settings.hpp"
#include "game/ui/title/settings_buttons.hpp"
#include "game/ui/title/volume_bars.hpp"
#include "title_fixture.hpp"
#include "game/core/globals.hpp"

namespace {

using namespace title_test;
namespace pad = fw::input::pad;

// Runs the settings window over a live title with one gamepad. The tests create the window through
// open(), feed pad, key or mouse events frame by frame, and read the result from three places: the
// window's rows and sliders, coreGlobal.Config with the mixer's gains, and the file in the scratch
// storage. Rows are rebuilt on every page change, so row() and bar() look them up afresh; a
// pointer kept across a page change would go stale.
class SettingsPanel : public TitleWorld {
 protected:
  void SetUp() override {
    TitleWorld::SetUp();
    startTitle();
    // Slot 0 is the one padPress drives, so the pad has to be connected before any pad helper is
    // used.
    devices.padConnect(0, "xbox one");
  }
  // Values meant to be found by the window, such as a stored volume, must be set before this call.
  // A failed ASSERT here leaves only open(), not the test that called it.
  void open() {
    panel = rt.create<obj_title_settings>(0, 0, "Instances");
    ASSERT_NE(panel, nullptr);
  }
  // One press takes two frames, down and then up, so that the next call for the same button counts
  // as a new press.
  void padPress(int b) {
    frame([&] { devices.padButton(0, b, true); });
    frame([&] { devices.padButton(0, b, false); });
  }
  void padInteract() { padPress(pad::East); }
  void padBack() { padPress(pad::South); }
  void padRight() { padPress(pad::DpadRight); }
  void padLeft() { padPress(pad::DpadLeft); }
  void padDown() { padPress(pad::DpadDown); }
  void key(int vk) { press(vk); }

  par_button_setting_right* row(int i) const { return panel->row(i); }
  // Null on the display page: its row is no audio row, so the cast fails and no slider is looked
  // up.
  par_volume_bar* bar(int i) const {
    auto* audio = dynamic_cast<obj_button_settings_audio*>(panel->row(i));
    return audio ? rt.get<par_volume_bar>(audio->bar) : nullptr;
  }
  // Takes interface coordinates. The move and the press share a frame, so the press already lands
  // at the new place; the release follows one frame later.
  void clickAt(double x, double y) {
    frame([&] {
      devices.mouseMove(x, y);
      devices.mouseButton(fw::input::mouse::Left, true);
    });
    frame([&] { devices.mouseButton(fw::input::mouse::Left, false); });
  }
  // SetUp empties the storage folder, so a file found here was written during the running test.
  bool configWritten() const { return fs::exists(storage / "config.ssave"); }

  obj_title_settings* panel = nullptr;
};

TEST_F(SettingsPanel, OpensOnTheAudioPageWithTheFocusOnThePages) {
  open();
  EXPECT_FALSE(controller->activation);
  EXPECT_EQ(panel->depth, rt.first<obj_controls>()->depth - 1);
  EXPECT_EQ(panel->selectedButton, 0);
  EXPECT_TRUE(panel->pageButton(0)->selected);
  EXPECT_FALSE(panel->pageButton(1)->selected);
  EXPECT_FALSE(panel->activation_right);
  ASSERT_EQ(panel->rowCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(row(i)->selected) << i;
    ASSERT_NE(bar(i), nullptr) << i;
    EXPECT_DOUBLE_EQ(bar(i)->curSegment, 100) << "the default volume";
  }
  // Counted by the base type, so a stray slider of another kind would show up too.
  EXPECT_EQ(rt.count<par_scrollable_bar_horizontal>(), 3);
  // Where the rows and their sliders stand in the 1280 x 720 interface.
  EXPECT_DOUBLE_EQ(row(2)->x, 320 + 212);
  // The last row stands at (532, 340) and its slider 20 to the right and 40 below, at (552, 380).
  EXPECT_DOUBLE_EQ(row(2)->y, 180 + 160);
  EXPECT_DOUBLE_EQ(bar(2)->x, 320 + 212 + 20);
  EXPECT_DOUBLE_EQ(bar(2)->y, 180 + 160 + 40);
}

TEST_F(SettingsPanel, PadRaisesTheMasterVolumeToTheTopAndNoFurther) {
  coreGlobal.Config->set("GlobalVolume", 70.0);
  open();
  // The first Interact only moves the focus from the pages to the rows, which selects the top row;
  // no volume changes yet.
  padInteract();
  EXPECT_TRUE(panel->activation_right);
  EXPECT_TRUE(row(0)->selected);
  // 70 goes to 80, 90 and 100, so the third step lands exactly on the top, and the fourth one
  // below has nowhere to go.
  for (int i = 0; i < 3; ++i) padRight();
  EXPECT_DOUBLE_EQ(bar(0)->curSegment, 100);
  EXPECT_DOUBLE_EQ(bar(0)->barX, 100 * bar(0)->segmentWidth);
  padRight();
  EXPECT_DOUBLE_EQ(bar(0)->curSegment, 100);
  EXPECT_DOUBLE_EQ(coreGlobal.Config->get("GlobalVolume").real(), 100);
  EXPECT_DOUBLE_EQ(mix.masterGain(), 1);
  EXPECT_FALSE(configWritten()) << "the file is written when the window closes";
}

struct StepCase {
  const char* name;
  double stored;
  char direction;  // 'R' up, 'L' down
  std::vector<double> values;
};

class VolumeSteps : public SettingsPanel, public ::testing::WithParamInterface<StepCase> {};

// A step that would leave the scale is dropped, not cut short: from 95 the next would be 105, so
// the slider stays at 95 and never reaches 100, and from 5 it stays at 5. Landing exactly on an
// end is allowed, as 20, 10, 0 shows.
TEST_P(VolumeSteps, MoveInTensWithinTheScale) {
  const StepCase& c = GetParam();
  // Stored before open(), because a slider takes its starting value when it is built.
  coreGlobal.Config->set("MusicVolume", c.stored);
  open();
  padInteract();
  padDown();  // the music row
  ASSERT_TRUE(row(1)->selected);
  for (double expected : c.values) {
    c.direction == 'R' ? padRight() : padLeft();
    EXPECT_DOUBLE_EQ(bar(1)->curSegment, expected);
    EXPECT_NEAR(mix.groupGain(fw::audio::Group::Music), expected / 100, 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(Settings, VolumeSteps,
                         ::testing::Values(StepCase{"UpFrom55", 55, 'R', {65, 75, 85, 95, 95}},
                                           StepCase{"DownFrom55", 55, 'L', {45, 35, 25, 15, 5, 5}},
                                           StepCase{"DownToSilence", 20, 'L', {10, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsPanel, EachSliderDrivesItsOwnKeyAndGain) {
  open();
  padInteract();
  struct Row {
    const char* key;
    double (*gain)(const fw::audio::Mixer&);
  };
  // The table follows the order of the rows on the page, since the loop uses one index for both.
  const Row rows[] = {{"GlobalVolume", [](const fw::audio::Mixer& m) { return m.masterGain(); }},
                      {"MusicVolume", [](const fw::audio::Mixer& m) { return m.groupGain(fw::audio::Group::Music); }},
                      {"SFXVolume", [](const fw::audio::Mixer& m) { return m.groupGain(fw::audio::Group::Effects); }}};
  // Each slider starts at the default 100, and two steps down make 80. Row 0 is selected already,
  // so only the later rows need a Down first. The group gains read 0.8 and not 0.64 although the
  // master is at 0.8 too: groupGain does not include the master.
  for (int i = 0; i < 3; ++i) {
    if (i > 0) padDown();
    padLeft();
    padLeft();
    EXPECT_DOUBLE_EQ(coreGlobal.Config->get(rows[i].key).real(), 80) << rows[i].key;
    EXPECT_NEAR(rows[i].gain(mix), 0.8, 1e-9) << rows[i].key;
  }
  // The others were left where they were.
  EXPECT_DOUBLE_EQ(bar(0)->curSegment, 80);
  EXPECT_DOUBLE_EQ(bar(2)->curSegment, 80);
}

TEST_F(SettingsPanel, DisplayRowFlipsFullScreenOnceSelected) {
  coreGlobal._fullscreen = true;
  open();
  // While the focus is on the pages, Down changes the page at once, without an Interact.
  padDown();
  ASSERT_EQ(panel->selectedButton, 1);
  ASSERT_EQ(panel->rowCount(), 1);
  EXPECT_EQ(rt.count<par_scrollable_bar_horizontal>(), 0) << "the audio page's sliders went with its rows";
  padInteract();
  EXPECT_TRUE(row(0)->selected);
  EXPECT_TRUE(coreGlobal._fullscreen) << "the first Interact only selects the row";
  padInteract();
  EXPECT_FALSE(coreGlobal._fullscreen);
  EXPECT_FALSE(coreGlobal.Config->get("FullScreen").truthy());
  // The label names the mode now in force, not the one a press would bring.
  EXPECT_EQ(static_cast<obj_button_settings_display*>(row(0))->text1, "settings_windowedMode");
  // With the focus on the rows, the pad's Back only returns it to the pages; the window stays
  // open.
  padBack();
  EXPECT_FALSE(panel->activation_right);
  EXPECT_TRUE(rt.exists<obj_title_settings>());
  padInteract();  // the row is still selected, so this flips again
  EXPECT_TRUE(coreGlobal._fullscreen);
  EXPECT_EQ(static_cast<obj_button_settings_display*>(row(0))->text1, "settings_fullScreen");
}

TEST_F(SettingsPanel, WithTheKeyboardOnlyBackWorksAndItClosesAtOnce) {
  open();
  padInteract();  // focus on the rows
  ASSERT_TRUE(panel->activation_right);
  key(fw::input::vk::Right);
  key(fw::input::vk::Down);
  key(fw::input::vk::letter('F'));
  EXPECT_DOUBLE_EQ(bar(0)->curSegment, 100);
  EXPECT_EQ(panel->selectedButton_right, 0);
  EXPECT_TRUE(panel->activation_right);
  // Unlike the pad's Back, Escape closes the window straight from the rows. The counts below check
  // that the page buttons, rows and sliders go with it, as they are instances of their own.
  key(fw::input::vk::Escape);
  EXPECT_FALSE(rt.exists<obj_title_settings>());
  EXPECT_EQ(rt.count<obj_button_settings>(), 0);
  EXPECT_EQ(rt.count<par_button_setting_right>(), 0);
  EXPECT_EQ(rt.count<par_scrollable_bar_horizontal>(), 0);
  EXPECT_TRUE(controller->activation);
}

TEST_F(SettingsPanel, ComingBackToAPageBuildsItAfresh) {
  open();
  padInteract();
  padLeft();  // master volume to 90
  // The focus must return to the pages first, or Down would move among the rows.
  padBack();
  padDown();  // the display page
  frame();
  EXPECT_EQ(rt.count<obj_button_settings_audio>(), 0);
  EXPECT_EQ(rt.count<par_scrollable_bar_horizontal>(), 0);
  // The page buttons are 60 pixels apart, the first at 60 below UIY and the display page's at 120;
  // the extra 30 aims inside the button.
  clickAt(panel->UIX + 100, panel->UIY + 60 + 30);  // the audio page's button, by mouse
  ASSERT_EQ(panel->selectedButton, 0);
  ASSERT_EQ(panel->rowCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(row(i)->selected) << i;
  EXPECT_DOUBLE_EQ(bar(0)->curSegment, 90) << "a fresh slider starts at the stored value";
  EXPECT_DOUBLE_EQ(bar(0)->barX, 90 * bar(0)->segmentWidth);
}

TEST_F(SettingsPanel, TheMouseSelectsARowThenFlipsIt) {
  coreGlobal._fullscreen = true;
  open();
  clickAt(panel->UIX + 100, panel->UIY + 120 + 30);  // the display page
  ASSERT_EQ(panel->selectedButton, 1);
  // 212 is the offset of the row column; 200 further right falls well inside the row.
  const double rx = panel->UIX + 212 + 200, ry = panel->UIY + 40;
  clickAt(rx, ry);
  EXPECT_TRUE(row(0)->selected);
  EXPECT_TRUE(coreGlobal._fullscreen);
  clickAt(rx, ry);
  EXPECT_FALSE(coreGlobal._fullscreen);
}

// The eight frames of input below must fit inside the wipe, since the window answers again once
// none is running.
TEST_F(SettingsPanel, NoInputReachesItWhileTheWipeRuns) {
  open();
  coreGlobal.target_room = rt.findRoom("room_title");
  createTransition();
  padInteract();
  padDown();
  EXPECT_FALSE(panel->activation_right);
  EXPECT_EQ(panel->selectedButton, 0);
  clickAt(panel->UIX + 100, panel->UIY + 120 + 30);
  EXPECT_EQ(panel->selectedButton, 0);
  padBack();
  EXPECT_TRUE(rt.exists<obj_title_settings>());
}

// Both ways out write the same file and give the title its input back.
class Closing : public SettingsPanel, public ::testing::WithParamInterface<bool> {};

// True closes by a click on the exit button, false by Escape. Both start with the focus on the
// rows and the master volume at 80.
TEST_P(Closing, WritesTheSettingsFileWithTheChanges) {
  open();
  padInteract();
  padLeft();
  padLeft();
  ASSERT_FALSE(configWritten());
  if (GetParam()) {
    auto* exit = rt.get<obj_button_setting_exit>(panel->button_back);
    ASSERT_NE(exit, nullptr);
    clickAt(exit->x + 4, exit->y + 4);
  } else {
    key(fw::input::vk::Escape);
  }
  EXPECT_FALSE(rt.exists<obj_title_settings>());
  ASSERT_TRUE(configWritten());
  // A second document loaded from disk shows that the value reached the file; coreGlobal.Config
  // would hold 80 even without a save.
  ConfigFile reread;
  ASSERT_TRUE(reread.load("config"));
  EXPECT_DOUBLE_EQ(reread.get("GlobalVolume").real(), 80);
  EXPECT_TRUE(controller->activation);
}

INSTANTIATE_TEST_SUITE_P(Settings, Closing, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "ByTheExitButton" : "ByBack"; });

}  // namespace
