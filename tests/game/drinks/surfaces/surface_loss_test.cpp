// The drink room as a drawing game runs it: both fluid layers on render surfaces, and a
// device that drops every surface mid-drink (surface_lose_all()) loses no ink older than the
// layers' last backup, nor leaves a cleared layer with old ink.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

#include "engine/gfx/draw.hpp"
#include "engine/gfx/renderer.hpp"
#include "tests/game/drinks/drink_world.hpp"
#include "tests/support/hidden_renderer.hpp"

namespace drinktest {
namespace {

namespace g = fw::game;
using fw::fluid::Field;

class DrinkSurfaces : public DrinkWorld {
 protected:
  static void SetUpTestSuite() {
    fw::test::openHiddenRenderer(window_, renderer_, sprites_, 1280, 720);
  }
  static void TearDownTestSuite() {
    fw::test::closeHiddenRenderer(window_, renderer_);
  }
  void SetUp() override {
    ASSERT_TRUE(renderer_);
    renderer_->makeCurrent();
    DrinkWorld::SetUp();
  }

  // Ink in the first material field, summed over its high bytes.
  static long ink(const std::vector<std::uint8_t>& m0) { return std::accumulate(m0.begin(), m0.end(), 0L); }

  static inline fw::SpriteSet sprites_;
  static inline std::unique_ptr<fw::gfx::Window> window_;
  static inline std::unique_ptr<fw::gfx::Renderer> renderer_;
};

TEST_F(DrinkSurfaces, ALostDeviceBringsThePourBackFromTheLastBackup) {
  auto* c = enter();
  ASSERT_TRUE(c->fluidLayer->onGpu());
  ASSERT_TRUE(c->fluidLayer_2->onGpu());
  select(*c, "Ingredient_0001");  // milk: every drop paints ink at the pour point
  holdKey('Z');
  frames(20);
  releaseKey('Z');
  // On until the layer's next copy has been taken, then a little more.
  for (int i = 0; i < 40 && !c->fluidLayer->buffersave; ++i) frame();
  ASSERT_TRUE(c->fluidLayer->buffersave);
  frame();  // the copy, made as this update starts
  const std::vector<std::uint8_t> copy = c->fluidLayer->surfBuff_material_0;
  ASSERT_GT(ink(copy), 0);
  frames(24);  // 0.4 s later the ink has moved on from the copy
  ASSERT_NE(c->fluidLayer->fieldBytes(Field::Material0), copy);

  fw::surface_lose_all();
  for (Field f : fw::fluid::kCheckOrder) {
    EXPECT_FALSE(c->fluidLayer->fieldExists(f));
    EXPECT_FALSE(c->fluidLayer_2->fieldExists(f));
  }
  // The next step's updates refill the fields from their copies and go on from there; the
  // particle surface is made again at the draw, the liquid missing for that one frame.
  frame();
  for (Field f : fw::fluid::kCheckOrder) {
    EXPECT_TRUE(c->fluidLayer->fieldExists(f));
    EXPECT_TRUE(c->fluidLayer_2->fieldExists(f));
  }
  const long back = ink(c->fluidLayer->fieldBytes(Field::Material0));
  EXPECT_GT(back, ink(copy) / 2);
  frame();  // drawn again with the layer's ink bound to the liquid shaders
  EXPECT_TRUE(c->fluidLayer->materialTexture().valid());
  EXPECT_EQ(count("Ingredient_0001"), 20);  // the drops themselves never lived on a surface
}

TEST_F(DrinkSurfaces, ALossRightAfterAClearBringsBackEmptyFieldsAtRest) {
  auto* c = enter();
  select(*c, "Ingredient_0001");
  holdKey('Z');
  frames(40);
  releaseKey('Z');
  ASSERT_GT(ink(c->fluidLayer->fieldBytes(Field::Material0)), 0);
  ASSERT_GT(ink(c->fluidLayer->surfBuff_material_0), 0);
  c->fluidLayer->clear();  // as the recipe room's reset clears both layers
  c->fluidLayer_2->clear();
  fw::surface_lose_all();
  // What the next update starts with: the fresh backups, no ink and the velocity at rest.
  c->fluidLayer->surfaceCheck();
  EXPECT_EQ(ink(c->fluidLayer->fieldBytes(Field::Material0)), 0);
  EXPECT_EQ(ink(c->fluidLayer->fieldBytes(Field::Material1)), 0);
  const std::vector<std::uint8_t>& v = c->fluidLayer->fieldBytes(Field::Velocity);
  ASSERT_FALSE(v.empty());
  bool rest = true;
  for (std::size_t i = 0; i < v.size() && rest; i += 4) rest = v[i] == 128 && v[i + 1] == 128 && !v[i + 2] && !v[i + 3];
  EXPECT_TRUE(rest);
  // And a step later the room's layers are still still: nothing came back to stir them.
  frame();
  EXPECT_EQ(ink(c->fluidLayer->fieldBytes(Field::Material0)), 0);
  float fastest = 0;
  for (int y = 0; y < c->fluidLayer->height(); ++y)
    for (int x = 0; x < c->fluidLayer->width(); ++x)
      fastest = std::max({fastest, std::abs(c->fluidLayer->velocityX(x, y)), std::abs(c->fluidLayer->velocityY(x, y))});
  EXPECT_LT(fastest, 1e-3f);
}

}  // namespace
}  // namespace drinktest
