// The display sized from the settings on displays of several sizes, through the camera's
// creation and its first apply.
#include "display_fixture.hpp"
#include "game/core/globals.hpp"

using dtest::DisplayWorld;
using fw::game::coreGlobal;
using fw::game::PixelSize;

namespace {
struct SizeCase {
  PixelSize display;
  double multplyInSettings;
  bool fullScreen;
  int limit;
  double multiplier;  // after the settings value met the display's limit
};

std::ostream& operator<<(std::ostream& os, const SizeCase& c) {
  return os << c.display.w << "x" << c.display.h << " Multply " << c.multplyInSettings
            << (c.fullScreen ? " full screen" : " windowed");
}

const SizeCase kCases[] = {
    {{1920, 1080}, 4, true, 6, 4}, {{1920, 1080}, 8, false, 6, 6},  {{1366, 768}, 4, false, 4, 4},
    {{1366, 768}, 6, true, 4, 4},  {{1280, 720}, 5, false, 4, 4},   {{800, 600}, 4, false, 2, 2},
    {{800, 600}, -3, true, 2, 1},  {{3840, 2160}, 8, false, 12, 8}, {{3840, 2160}, 0, false, 12, 1},
    {{300, 150}, 4, false, 1, 1},
};
}  // namespace

class DisplaySizes : public DisplayWorld, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(DisplaySizes, SettingsMeetTheDisplay) {
  const SizeCase& c = GetParam();
  display.setDisplay(c.display);
  coreGlobal.Config->set("Multply", c.multplyInSettings);
  coreGlobal.Config->set("FullScreen", c.fullScreen);
  auto* cam = makeCamera();

  const PixelSize render{static_cast<int>(320 * c.multiplier), static_cast<int>(180 * c.multiplier)};
  EXPECT_EQ(cam->_max_res, c.limit);
  EXPECT_EQ(coreGlobal._res_multply, c.multiplier);
  EXPECT_EQ(display.renderSurface(), render);
  EXPECT_EQ(cam->_port_width, render.w);
  EXPECT_EQ(cam->_port_height, render.h);
  // The interface is 1280 x 720 whatever the multiplier and the display.
  EXPECT_EQ(coreGlobal._gui_W, 1280);
  EXPECT_EQ(coreGlobal._gui_H, 720);
  EXPECT_EQ(display.gui(), (PixelSize{1280, 720}));
  // The settings file keeps what the player chose.
  EXPECT_EQ(coreGlobal.Config->get("Multply").real(), c.multplyInSettings);

  // The first apply puts the window into the state the settings ask for.
  frames(5);
  EXPECT_FALSE(cam->pass);
  frame();
  EXPECT_TRUE(cam->pass);
  EXPECT_EQ(display.fullscreen(), c.fullScreen);
  EXPECT_EQ(display.window(), c.fullScreen ? c.display : render);
  EXPECT_EQ(display.renderSurface(), render);
}

INSTANTIATE_TEST_SUITE_P(Displays, DisplaySizes, ::testing::ValuesIn(kCases));

TEST_F(DisplayWorld, StepsKeepTheMultiplierDividerAndViewMultiplierInRange) {
  display.setDisplay({1366, 768});
  auto* cam = settledCamera();
  coreGlobal._res_multply = 5;  // more than a 1366 x 768 display shows
  coreGlobal._gui_divider = 10;
  coreGlobal._v_multply = 0;
  frame();
  EXPECT_EQ(coreGlobal._res_multply, 4);
  EXPECT_EQ(coreGlobal._gui_divider, 6);
  EXPECT_EQ(coreGlobal._v_multply, 0.1);
  coreGlobal._gui_divider = 0.01;
  coreGlobal._v_multply = 20;
  coreGlobal._res_multply = 0;
  frame();
  EXPECT_EQ(coreGlobal._gui_divider, 0.1);
  EXPECT_EQ(coreGlobal._v_multply, 8);
  EXPECT_EQ(coreGlobal._res_multply, 1);
  coreGlobal._gui_divider = 0.25;
  frames(8);
  // The multiplier settled back at the applied 4 is no change; the 1 is.
  EXPECT_EQ(cam->_r_multply, 1);

  // Free roam lifts the limits: an oversized multiplier reaches the port.
  cam->_freedom = true;
  coreGlobal._res_multply = 5;
  display.setFullscreen(false);
  coreGlobal._fullscreen = false;
  frames(8);
  EXPECT_EQ(coreGlobal._res_multply, 5);
  EXPECT_EQ(cam->_port_width, 1600);
  EXPECT_EQ(display.window(), (PixelSize{1600, 900}));
}

TEST_F(DisplayWorld, ApplyResizesPortWindowAndInterfaceButNotTheRenderSurface) {
  coreGlobal.Config->set("FullScreen", false);
  display.setDisplay({3840, 2160});
  auto* cam = settledCamera();
  EXPECT_EQ(display.window(), (PixelSize{1280, 720}));
  coreGlobal._res_multply = 6;  // as the developer keys F4 and F5 set it
  coreGlobal._gui_divider = 0.5;
  frames(6);
  EXPECT_EQ(cam->_r_multply, 6);
  EXPECT_EQ(display.window(), (PixelSize{1920, 1080}));
  EXPECT_EQ(rt.view(0).portW, 1920);
  EXPECT_EQ(coreGlobal._gui_W, 640);
  EXPECT_EQ(display.gui(), (PixelSize{640, 360}));
  EXPECT_EQ(display.renderSurface(), (PixelSize{1280, 720}));
}
