// Surfaces: the target stack, sizes, and loss with re-creation by the owner.
#include "engine/core/log.hpp"
#include "gfx_fixture.hpp"

namespace fw::testing {
namespace {

using SurfaceTest = GfxTest;

// How an owner keeps a surface: make it when it does not exist and paint it again.
struct Owner {
  // No surface has the id -1, so the first ensure() call creates one.
  int surface = -1;
  int made = 0;
  void ensure(int sprite) {
    // A living surface is left as it is: the painting below runs only after a creation, so its
    // contents are not refreshed by later calls.
    if (surface_exists(surface)) return;
    surface = surface_create(16, 12);
    ++made;
    surface_set_target(surface);
    // Alpha 0 leaves the ground clear, so what shows in the end comes from the draws below.
    draw_clear_alpha(c_black, 0);
    draw_sprite_tiled(sprite, 0, 0, 0);
    draw_set_colour(c_yellow);
    draw_rectangle(2, 2, 14, 10, true);
    // Put back before the target is released, so yellow is not left for later draws.
    draw_set_colour(c_white);
    surface_reset_target();
  }
};

TEST_F(SurfaceTest, LostSurfaceIsMadeAgainByItsOwnerAndLooksTheSame) {
  Owner owner;
  owner.ensure(spr_.tile);
  const Image before = surface_read(owner.surface);
  // Kept apart because ensure() overwrites owner.surface when it creates the second surface.
  const int oldId = owner.surface;

  surface_lose_all();
  EXPECT_FALSE(surface_exists(oldId));
  EXPECT_EQ(surface_get_width(oldId), 0);
  {
    log::LogCapture cap;
    EXPECT_FALSE(surface_set_target(oldId));  // a lost surface cannot be drawn into ...
    EXPECT_TRUE(cap.contains("does not exist"));
  }
  // The probe's ground is opaque black, so a pixel still black after the draw shows that the dead
  // id left no mark.
  const int probe = target(4, 4);
  draw_surface(oldId, 0, 0);  // ... and draws nothing
  EXPECT_EQ(px(finish(probe), 0, 0), (Rgba{0, 0, 0, 255}));

  owner.ensure(spr_.tile);
  // One creation before the loss and one after it; without this count, equal pictures could also
  // mean that nothing was ever lost.
  EXPECT_EQ(owner.made, 2);
  const Image after = surface_read(owner.surface);
  EXPECT_EQ(after, before);
  expectGolden(after, "surface_recreated");
  surface_free(owner.surface);
}

TEST_F(SurfaceTest, TheApplicationSurfaceComesBackOnTheNextFrame) {
  r().beginFrame();
  const int app = application_surface();
  r().beginInterface(320, 180);
  // The frame is closed first, so the loss falls between two frames, and the next beginFrame() has
  // to notice it.
  r().endFrame();
  surface_lose_all();
  EXPECT_FALSE(surface_exists(app));
  r().beginFrame();
  EXPECT_TRUE(surface_exists(app));
  // The surface returns under its old id, so an id read before the loss remains usable;
  // beginFrame() also makes it the target again.
  EXPECT_EQ(application_surface(), app);
  EXPECT_EQ(surface_get_target(), app);
  r().beginInterface(320, 180);
  r().endFrame();
}

TEST_F(SurfaceTest, TargetsStackAndEachHasItsOwnCoordinates) {
  const int outer = target(8, 8);
  const int inner = surface_create(2, 2);
  ASSERT_TRUE(surface_set_target(inner));
  EXPECT_EQ(surface_get_target(), inner);
  draw_clear(c_red);
  // Resetting takes off one level: the target becomes outer again, not none.
  ASSERT_TRUE(surface_reset_target());
  EXPECT_EQ(surface_get_target(), outer);
  // The 2x2 surface at twice its size covers pixels 4 to 7 both ways, so (7, 7) is its last red
  // pixel and (3, 3) lies just outside.
  draw_surface_ext(inner, 4, 4, 2, 2, 0, c_white, 1);
  const Image img = finish(outer);
  EXPECT_EQ(px(img, 4, 4), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(px(img, 7, 7), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(px(img, 3, 3), (Rgba{0, 0, 0, 255}));
  surface_free(inner);
  log::LogCapture cap;
  // finish() has already taken outer off the stack, so this reset finds it empty, answers false
  // and logs.
  EXPECT_FALSE(surface_reset_target());
  EXPECT_TRUE(cap.contains("no surface target"));
}

TEST_F(SurfaceTest, ResizeClearsAndFreeingTheTargetIsRefused) {
  const int s = target(4, 4, c_red);
  {
    log::LogCapture cap;
    surface_free(s);  // still the target
    EXPECT_TRUE(surface_exists(s));
    EXPECT_FALSE(surface_resize(s, 8, 8));
  }
  surface_reset_target();
  // Off the stack, the same call succeeds. The id stays valid, but the red contents are gone: the
  // pixel read below has alpha 0.
  EXPECT_TRUE(surface_resize(s, 6, 2));
  EXPECT_EQ(surface_get_width(s), 6);
  EXPECT_EQ(surface_get_height(s), 2);
  EXPECT_EQ(px(surface_read(s), 0, 0).a, 0);
  surface_free(s);
  EXPECT_FALSE(surface_exists(s));
  // A size with a zero side is refused with -1.
  EXPECT_EQ(surface_create(0, 5), -1);
}

TEST_F(SurfaceTest, ANewSurfaceIsTransparentEverywhereEvenWhereAnotherWasPainted) {
  // The memory of a painted and freed surface is what a new one of its size may be given.
  const int old = target(64, 48, c_red);
  surface_reset_target();
  surface_free(old);
  const int s = surface_create(64, 48);
  ASSERT_GE(s, 0);
  const Image img = surface_read(s);
  int painted = 0;
  // Every pixel is compared, alpha included, since remains of the red surface could show up
  // anywhere.
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) painted += img.at(x, y) != Rgba{0, 0, 0, 0};
  EXPECT_EQ(painted, 0);
  surface_free(s);
}

TEST_F(SurfaceTest, PartsOfASurface) {
  const int src = target(4, 4, c_blue);
  draw_set_colour(c_red);
  draw_point(3, 3);
  surface_reset_target();
  const int dst = target(6, 6);
  // Source pixels 2 and 3 land on 1 and 2: the blue (2, 2) goes to (1, 1), the red (3, 3) to (2,
  // 2). Pixel (3, 3) would need source (4, 4), which is past the edge, so it stays black.
  draw_surface_part(src, 2, 2, 4, 4, 1, 1);  // clipped to 2x2 of the source
  const Image img = finish(dst);
  surface_free(src);
  EXPECT_EQ(px(img, 1, 1), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(px(img, 2, 2), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(px(img, 3, 3), (Rgba{0, 0, 0, 255}));
}

}  // namespace
}  // namespace fw::testing
