// What the widgets draw, on a real (hidden, offscreen) GL renderer: scroll frames clip their
// content through their surface, remake a lost surface, render pop-ups at four times the
// detail, and the secret text field draws stars.
#include <SDL.h>

#include <memory>

#include "engine/gfx/draw.hpp"
#include "engine/gfx/renderer.hpp"
#include "engine/gfx/window.hpp"
#include "engine/sprites/sprite_set.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/ui/widgets/obj_input_textbox.hpp"
#include "game/ui/widgets/par_scrollable_frame_list.hpp"
#include "game/ui/widgets/scroll_frame_factories.hpp"
#include "widget_fixture.hpp"
#include "tests/support/hidden_renderer.hpp"

namespace wtest {
namespace {

using namespace fw;
using namespace fw::game;

constexpr Rgba kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255};

class WidgetDrawTest : public WidgetWorld {
 protected:
  static void SetUpTestSuite() {
    fw::test::openHiddenRenderer(window_, renderer_, sprites_);
    textdraw_attach(renderer_.get());
  }
  static void TearDownTestSuite() {
    textdraw_attach(nullptr);
    fw::test::closeHiddenRenderer(window_, renderer_);
  }
  void SetUp() override {
    ASSERT_TRUE(renderer_);
    WidgetWorld::SetUp();
    renderer_->makeCurrent();
    while (surface_get_target() >= 0) surface_reset_target();
    draw_set_colour(c_white);
    draw_set_alpha(1);
  }

  // One frame whose drawing lands on a black 200 x 150 interface.
  Image shot() {
    const int target = surface_create(200, 150);
    surface_set_target(target);
    draw_clear(c_black);
    frame();
    surface_reset_target();
    Image img = surface_read(target);
    surface_free(target);
    return img;
  }

  // A list frame at (20, 30), 100 x 60.
  par_scrollable_frame_list* listFrame(double scrollHeight, int object = par_scrollable_frame_list::objectIndex()) {
    return rt.get<par_scrollable_frame_list>(create_scrollable_frame_list(object, scrollHeight, 20, 30, 100, 60));
  }

  static std::unique_ptr<gfx::Window> window_;
  static std::unique_ptr<gfx::Renderer> renderer_;
  static SpriteSet sprites_;
};

std::unique_ptr<gfx::Window> WidgetDrawTest::window_;
std::unique_ptr<gfx::Renderer> WidgetDrawTest::renderer_;
SpriteSet WidgetDrawTest::sprites_;

void fillRed(double x1, double y1, double x2, double y2) {
  draw_set_colour(c_red);
  draw_rectangle(x1, y1, x2, y2, false);
}

TEST_F(WidgetDrawTest, ContentOutsideTheWindowIsClippedAway) {
  auto* f = listFrame(60);
  f->set_contents([](double) { fillRed(-500, -500, 500, 500); });
  const Image img = shot();
  EXPECT_EQ(img.at(25, 35), kRed);    // inside, top-left
  EXPECT_EQ(img.at(90, 85), kRed);    // inside, left of the bar column
  EXPECT_EQ(img.at(19, 35), kBlack);  // left of the window
  EXPECT_EQ(img.at(60, 29), kBlack);  // above
  EXPECT_EQ(img.at(60, 90), kBlack);  // below
  EXPECT_EQ(img.at(120, 60), kBlack); // right
}

TEST_F(WidgetDrawTest, ScrollingBringsLowerContentIntoTheWindow) {
  auto* f = listFrame(400);
  // A red band 20 high at content y 300: below the 60-high window until scrolled.
  f->set_contents([](double offset) { fillRed(0, offset + 300, 50, offset + 320); });
  EXPECT_EQ(shot().at(30, 40), kBlack);
  for (int i = 0; i < 40; ++i) wheel(-1);
  ASSERT_DOUBLE_EQ(f->scroll_offset_y, -340);  // band at frame-local -40 .. -20: gone above
  EXPECT_EQ(shot().at(30, 30), kBlack);
  for (int i = 0; i < 4; ++i) wheel(1);  // ratio 0.88: band at frame-local 0.8 .. 20.8
  const Image img = shot();
  EXPECT_EQ(img.at(30, 40), kRed);
  EXPECT_EQ(img.at(30, 55), kBlack);
}

TEST_F(WidgetDrawTest, AFrameWithoutContentsWritesItsMessageInsideTheWindow) {
  listFrame(60);
  const Image img = shot();
  int lit = 0, outside = 0;
  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < 200; ++x) {
      const bool in = x >= 20 && x < 120 && y >= 30 && y < 90;
      const bool on = img.at(x, y).r > 128;
      if (on && in) ++lit;
      if (on && !in) ++outside;
    }
  EXPECT_GT(lit, 50);
  EXPECT_EQ(outside, 0);
}

TEST_F(WidgetDrawTest, ALostSurfaceIsMadeAgainAtTheNextDraw) {
  auto* f = listFrame(60);
  f->set_contents([](double) { fillRed(0, 0, 40, 40); });
  ASSERT_EQ(shot().at(30, 40), kRed);
  const int before = f->surf;
  surface_lose_all();
  EXPECT_FALSE(surface_exists(before));
  EXPECT_EQ(shot().at(30, 40), kRed);
  EXPECT_TRUE(surface_exists(f->surf));
}

TEST_F(WidgetDrawTest, APopupFrameRendersAtFourTimesTheDetail) {
  auto* f = listFrame(60, obj_scrollable_frame_popup::objectIndex());
  // Frame-local 10 .. 20, drawn at four times the detail.
  f->set_contents([](double offset) { fillRed(40, 4 * (offset + 10), 80, 4 * (offset + 20)); });
  const Image img = shot();
  EXPECT_EQ(surface_get_width(f->surf), 400);
  EXPECT_EQ(surface_get_height(f->surf), 240);
  EXPECT_EQ(img.at(35, 45), kRed);    // (20 + 15, 30 + 15)
  EXPECT_EQ(img.at(45, 55), kBlack);  // beyond frame-local 20
}

TEST_F(WidgetDrawTest, NothingIsDrawnWhileTheFrameIsNotDrawable) {
  auto* f = listFrame(60);
  f->set_contents([](double) { fillRed(0, 0, 100, 60); });
  f->drawable = false;
  EXPECT_EQ(shot().at(30, 40), kBlack);
  EXPECT_TRUE(surface_exists(f->surf));  // made already, for when it draws again
}

TEST_F(WidgetDrawTest, ASecretFieldDrawsTheSameStarsForAnyText) {
  obj_input_textbox* secret = textbox_create(10, 10, 120, 30, "密码ab", "", 0, "", nullptr);
  secret->curt.mask = true;
  secret->textbox_refresh_surface();
  obj_input_textbox* stars = textbox_create(10, 60, 120, 30, "****", "", 0, "", nullptr);
  shot();
  ASSERT_TRUE(surface_exists(secret->drawing.su));
  const Image a = surface_read(secret->drawing.su);
  const Image b = surface_read(stars->drawing.su);
  EXPECT_EQ(a, b);
  int lit = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) lit += a.at(x, y).a > 0;
  EXPECT_GT(lit, 0);
}

}  // namespace
}  // namespace wtest
