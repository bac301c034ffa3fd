// A waiting guest's impatience shake on a real (hidden, offscreen) renderer: the shader
// builds, zero strength draws the body exactly as a plain draw does, and the strongest
// shake moves its pixels.
#include <SDL.h>

#include <memory>

#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/gfx/renderer.hpp"
#include "engine/gfx/window.hpp"
#include "engine/sprites/sprite_set.hpp"
#include "game/shop/business/shake_shader.hpp"
#include "tests/game/shop/shop_world.hpp"
#include "tests/support/game_sprites.hpp"
#include "tests/support/hidden_renderer.hpp"

namespace {

using namespace fw;
using namespace fw::game;

class ShakeTest : public shoptest::ShopWorld {
 protected:
  static void SetUpTestSuite() {
    test::loadGameSprites();
    fw::test::openHiddenRenderer(window_, renderer_, sprites());
  }
  static void TearDownTestSuite() {
    fw::test::closeHiddenRenderer(window_, renderer_);
  }
  void SetUp() override {
    ASSERT_TRUE(renderer_);
    ShopWorld::SetUp();
    test::loadGameSprites();
    renderer_->makeCurrent();
    // The game's own default draw of an instance with a sprite (the app sets it).
    rt.drawSelfHook = [](Instance& in) {
      draw_sprite_ext(in.sprite_index, in.image_index, in.x, in.y, in.image_xscale, in.image_yscale, in.image_angle,
                      in.image_blend, in.image_alpha);
    };
    enterShop();
  }
  // The guest drawn into a small surface, plainly or shaken.
  Image drawn(Instance& guest, double strength, bool plain) {
    const int s = surface_create(48, 48);
    surface_set_target(s);
    draw_clear_alpha(c_black, 0);
    if (plain) guest.draw_self();
    else drawShaken(guest, strength, 10);
    surface_reset_target();
    Image img = surface_read(s);
    surface_free(s);
    return img;
  }
  static std::unique_ptr<gfx::Window> window_;
  static std::unique_ptr<gfx::Renderer> renderer_;
};
std::unique_ptr<gfx::Window> ShakeTest::window_;
std::unique_ptr<gfx::Renderer> ShakeTest::renderer_;

// The shop's opening makes the shader (SetUp entered the shop): the first shaken draw finds
// it, and nothing reports it missing on the way.
TEST_F(ShakeTest, TheShaderIsThereBeforeTheFirstShakenDraw) {
  ASSERT_GE(gfx::Renderer::current()->findShader("shd_shake"), 0);
  log::LogCapture log;
  auto* c = guest("Beverage_Menu_0000", 5);
  c->sprite_index = spriteOf("spr_customer_idle_3");
  drawn(*c, 0.015, false);
  EXPECT_FALSE(log.contains("unknown shader")) << log.lines().front();
}

TEST_F(ShakeTest, ZeroStrengthIsThePlainBodyAndTheStrongestShakeMovesIt) {
  auto* c = guest("Beverage_Menu_0000", 5);
  c->x = 24;
  c->y = 36;
  c->sprite_index = spriteOf("spr_customer_idle_3");
  ASSERT_GE(c->sprite_index.get(), 0);
  EXPECT_GE(shakeShader(), 0);
  const Image plain = drawn(*c, 0, true);
  int solid = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) solid += plain.at(x, y).a > 0;
  EXPECT_GT(solid, 100);
  EXPECT_TRUE(drawn(*c, 0, false) == plain);
  for (int i = 0; i < 3; ++i) rt.runFrame();  // the noise scrolls with the clock
  EXPECT_FALSE(drawn(*c, 0.015, false) == plain);
}

}  // namespace
