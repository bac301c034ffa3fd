// The full-screen key, the window's timeline after an apply, and the debug blocks.
#include <string>
#include <vector>

#include "display_fixture.hpp"
#include "engine/core/log.hpp"
#include "engine/input/keycodes.hpp"
#include "game/core/globals.hpp"

using dtest::DisplayWorld;
using fw::game::coreGlobal;
using fw::game::PixelSize;

namespace {
constexpr int kF11 = fw::input::vk::function(11);

// The settings as a fresh run would read them from the file.
bool fullScreenOnDisk() {
  // A separate ConfigFile is loaded because the one in coreGlobal would show the new value even if
  // it had never been written out.
  fw::game::ConfigFile c;
  EXPECT_TRUE(c.load("config"));
  return c.get("FullScreen").truthy();
}
}  // namespace

TEST_F(DisplayWorld, F11FlipsFullScreenSavesAtOnceAndTheApplyFollows) {
  auto* cam = settledCamera();
  ASSERT_TRUE(display.fullscreen());
  // The press takes one whole frame itself, so the flag and the file have already changed when it
  // returns, while the window still waits for the camera's apply.
  pressKey(kF11);
  EXPECT_FALSE(coreGlobal._fullscreen);
  EXPECT_FALSE(fullScreenOnDisk());
  EXPECT_TRUE(display.fullscreen());  // not before the apply
  frames(4);
  EXPECT_TRUE(display.fullscreen());
  frame();  // the fifth step after the press is the sixth after the last match
  EXPECT_FALSE(display.fullscreen());
  EXPECT_EQ(display.window(), (PixelSize{1280, 720}));
  EXPECT_FALSE(cam->_f_screen);
  // Centred six frames after the apply.
  frames(5);
  EXPECT_EQ(display.timesCentred(), 0);
  frame();
  EXPECT_EQ(display.timesCentred(), 1);

  pressKey(kF11);
  EXPECT_TRUE(coreGlobal._fullscreen);
  EXPECT_TRUE(fullScreenOnDisk());
  // Twelve frames run past both waits: the apply comes on the fifth, and a centring, if one were
  // due, would come six later, on the eleventh.
  frames(12);
  EXPECT_TRUE(display.fullscreen());
  EXPECT_EQ(display.window(), (PixelSize{1920, 1080}));
  EXPECT_EQ(display.timesCentred(), 1);  // going full screen moves no window
}

TEST_F(DisplayWorld, F11WorksWhilePausedAndWithoutDeveloperKeys) {
  settledCamera();
  coreGlobal.gamePause = true;
  coreGlobal.Shortcut = false;
  pressKey(kF11);
  // Eight frames are more than the five the apply needs after a press, so this also shows that the
  // camera's countdown goes on during a pause.
  frames(8);
  EXPECT_FALSE(display.fullscreen());
  EXPECT_FALSE(fullScreenOnDisk());
}

TEST_F(DisplayWorld, F11TwiceInQuickSuccessionLeavesTheWindowAlone) {
  settledCamera();
  // The capture starts after the camera has settled, so the block logged by its first apply is not
  // counted.
  fw::log::LogCapture log;
  pressKey(kF11);
  frame();
  // This press lands two frames after the first, before the sixth mismatched step that would
  // trigger an apply. The flag then matches the window again, and fifteen more frames show that no
  // apply was left pending.
  pressKey(kF11);
  frames(15);
  EXPECT_TRUE(display.fullscreen());
  EXPECT_EQ(log.count("UPTADED"), 0);
  EXPECT_TRUE(fullScreenOnDisk());
}

TEST_F(DisplayWorld, WindowFromTheSettingsIsCentredTwelveFramesAfterCreation) {
  coreGlobal.Config->set("FullScreen", false);
  makeCamera();
  frames(6);
  EXPECT_FALSE(display.fullscreen());
  EXPECT_EQ(display.window(), (PixelSize{1280, 720}));
  // The first apply falls on frame six and the centring six frames later. These five reach frame
  // eleven, one short of it.
  frames(5);
  EXPECT_EQ(display.timesCentred(), 0);
  frame();
  EXPECT_EQ(display.timesCentred(), 1);
}

TEST_F(DisplayWorld, StartingInAWindowOverridesTheSettingsWithoutChangingThem) {
  display.setStartWindowed(true);
  makeCamera();
  // The override is already in the global flag when creation ends, before any frame. The saved
  // setting stays true, so the two differ on purpose and the apply has to follow the flag.
  EXPECT_FALSE(coreGlobal._fullscreen);
  frames(7);
  EXPECT_FALSE(display.fullscreen());
  EXPECT_TRUE(coreGlobal.Config->get("FullScreen").truthy());
}

TEST_F(DisplayWorld, CreationResetsTheDisplayForPixelArt) {
  makeCamera();
  // Read without running a frame, so both values must be set during creation and not by the later
  // apply.
  EXPECT_EQ(display.antialias(), 2);
  EXPECT_TRUE(display.vsync());
}

TEST_F(DisplayWorld, StartAndUpdateBlocksRecordTheDisplay) {
  fw::log::LogCapture log;
  makeCamera();
  const std::vector<std::string> start = {
      "\n|-----------------------| START |-------------------------|",
      "-Start_ROOM\t\t   = (room_big)",
      "-Start_FULL_Screen = (1)",
      "-Start_VW_Multply  = (1)",
      "-Start_RES_Multply = (4)",
      "-Start_GUI_Divider = (0.25)",
      "-Start_FULL_Room   = (-4)",
      "-Start_CAM_Mode    = (SMOOTH_TO_TARGET)",
      "-Start_UI_Mode     = (0)",
      "-----------------------------------------------------------",
      "-Start_VIEW_Width  = (320)",
      "-Start_VIEW_Height = (180)",
      "-Start_GUI_Width   = (1280)",
      "-Start_GUI_Height  = (720)",
      "|---------------------------------------------------------|\n",
  };
  // The whole log is compared, so one extra line written during creation fails the test as surely
  // as a changed one.
  EXPECT_EQ(log.lines(), start);

  log.clear();
  // The flag is set directly, without the key, and the log was cleared first so that the update
  // block starts at index 0. Seven frames include the apply on the sixth. The size check comes
  // before the indexing because a missing block would otherwise be read out of bounds.
  coreGlobal._fullscreen = false;
  frames(7);
  ASSERT_GE(log.lines().size(), 15u);
  EXPECT_EQ(log.lines()[0], "\n|---------------------| UPTADED |-----------------------|");
  EXPECT_EQ(log.lines()[1], "-Updated_ROOM\t\t = (room_big)");
  EXPECT_EQ(log.lines()[2], "-Updated_FULL_Screen = (0)");
  EXPECT_EQ(log.lines()[6], "-Updated_FULL_Rooms  = (-4)");
  EXPECT_EQ(log.lines()[14], "|-----------------------------------------------------------|\n");
}
