// Where things land, pixel for pixel: sprite placement, parts, frames, shapes.
#include "gfx_fixture.hpp"

namespace fw::testing {
namespace {

constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};
constexpr Rgba kBlack{0, 0, 0, 255};

using DrawTest = GfxTest;

TEST_F(DrawTest, SpriteSitsByItsOriginAndMirrorsAboutIt) {
  const int s = target(8, 4);
  draw_sprite(spr_.arrow, 0, 2, 1);                                 // origin (1, 0): pixels from x 1
  draw_sprite_ext(spr_.arrow, 0, 5, 2, -1, 1, 0, c_white, 1);        // mirrored: red lands right of 5
  const Image img = finish(s);
  EXPECT_EQ(px(img, 1, 1), kRed);
  EXPECT_EQ(px(img, 2, 1), kGreen);
  EXPECT_EQ(px(img, 3, 1), kBlue);
  EXPECT_EQ(px(img, 1, 2), kWhite);
  EXPECT_EQ(px(img, 5, 2), kRed);
  EXPECT_EQ(px(img, 4, 2), kGreen);
  EXPECT_EQ(px(img, 3, 2), kBlue);
  EXPECT_EQ(px(img, 0, 1), kBlack);
}

TEST_F(DrawTest, QuarterTurnIsCounterClockwise) {
  const int s = target(6, 6);
  // The arrow points right; turned 90 degrees it points up the screen.
  draw_sprite_ext(spr_.arrow, 0, 3, 4, 1, 1, 90, c_white, 1);
  const Image img = finish(s);
  EXPECT_EQ(px(img, 3, 4), kRed);   // the pixel right of the origin ...
  EXPECT_EQ(px(img, 3, 3), kGreen); // ... now runs upward
  EXPECT_EQ(px(img, 3, 2), kBlue);
}

TEST_F(DrawTest, FramesWrapAndBlendColourTints) {
  const int s = target(4, 1);
  draw_sprite(spr_.frames, 0, 0, 0);
  draw_sprite(spr_.frames, 4.9, 1, 0);   // 4 wraps to 1
  draw_sprite(spr_.frames, -1, 2, 0);    // -1 wraps to the last
  draw_sprite_ext(spr_.frames, 0, 3, 0, 1, 1, 0, make_colour_rgb(128, 255, 255), 1);
  const Image img = finish(s);
  EXPECT_EQ(px(img, 0, 0), kRed);
  EXPECT_EQ(px(img, 1, 0), kGreen);
  EXPECT_EQ(px(img, 2, 0), kBlue);
  EXPECT_NEAR(px(img, 3, 0).r, 128, 1);
}

TEST_F(DrawTest, PartsClipToTheFrameAndKeepPixelsInPlace) {
  const int s = target(8, 8);
  draw_sprite_part(spr_.tile, 0, 1, 1, 2, 2, 0, 0);      // red (1,1), blue around
  draw_sprite_part(spr_.tile, 0, -2, -2, 4, 4, 4, 4);    // only the frame's (0,0)-(2,2) shows, at (6, 6)
  const Image img = finish(s);
  EXPECT_EQ(px(img, 0, 0), kRed);
  EXPECT_EQ(px(img, 1, 0), kBlue);
  EXPECT_EQ(px(img, 2, 0), kBlack);
  EXPECT_EQ(px(img, 5, 5), kBlack);
  EXPECT_EQ(px(img, 6, 6), kRed);
  EXPECT_EQ(px(img, 7, 7), kRed);
}

TEST_F(DrawTest, UnknownSpritesDrawNothing) {
  const int s = target(2, 2);
  draw_sprite(-4, 0, 0, 0);
  draw_sprite_stretched(999, 0, 0, 0, 2, 2);
  draw_sprite_tiled(-1, 0, 0, 0);
  EXPECT_EQ(px(finish(s), 0, 0), kBlack);
  EXPECT_EQ(sprite_get_width(-4), 0);
}

TEST_F(DrawTest, RectanglesCoverTheAreaBetweenTheirCorners) {
  const int s = target(10, 10);
  draw_set_colour(c_red);
  draw_rectangle(1, 1, 4, 3, false);   // pixels 1..3 x 1..2
  draw_set_colour(c_lime);
  draw_rectangle(9, 9, 5, 5, true);    // corners in either order; a band inside 5..8
  draw_set_colour(c_blue);
  draw_point(0, 9);
  const Image img = finish(s);
  EXPECT_EQ(px(img, 1, 1), kRed);
  EXPECT_EQ(px(img, 3, 2), kRed);
  EXPECT_EQ(px(img, 4, 1), kBlack);
  EXPECT_EQ(px(img, 1, 3), kBlack);
  EXPECT_EQ(px(img, 5, 5), kGreen);
  EXPECT_EQ(px(img, 8, 8), kGreen);
  EXPECT_EQ(px(img, 6, 6), kBlack);  // hollow
  EXPECT_EQ(px(img, 9, 9), kBlack);
  EXPECT_EQ(px(img, 0, 9), kBlue);
}

TEST_F(DrawTest, AlphaAndLines) {
  const int s = target(8, 8);
  draw_set_colour(c_white);
  draw_set_alpha(0.5);
  draw_rectangle(0, 0, 8, 2, false);
  draw_set_alpha(1);
  draw_set_colour(c_yellow);
  draw_line_width(0, 5, 8, 5, 2);  // rows 4 and 5
  const Image img = finish(s);
  EXPECT_NEAR(px(img, 3, 1).r, 128, 1);
  EXPECT_EQ(px(img, 3, 4), (Rgba{255, 255, 0, 255}));
  EXPECT_EQ(px(img, 3, 5), (Rgba{255, 255, 0, 255}));
  EXPECT_EQ(px(img, 3, 6), kBlack);
}

TEST_F(DrawTest, CirclesFillAndOutline) {
  const int s = target(20, 20);
  draw_set_colour(c_white);
  draw_circle(5, 5, 4, false);
  draw_circle(14, 14, 5, true);
  const Image img = finish(s);
  EXPECT_EQ(px(img, 5, 5), kWhite);
  EXPECT_EQ(px(img, 5, 2), kWhite);
  EXPECT_EQ(px(img, 0, 0), kBlack);
  EXPECT_EQ(px(img, 14, 14), kBlack);  // an outline is hollow
  EXPECT_EQ(px(img, 14, 9), kWhite);   // its band lies just inside the radius
}

}  // namespace
}  // namespace fw::testing
