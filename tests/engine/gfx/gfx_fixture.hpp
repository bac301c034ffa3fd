#pragma once
// One hidden window and renderer for the whole test binary (SDL's offscreen driver when the
// harness sets SDL_VIDEODRIVER=offscreen), with a few tiny sprites made in code so that the
// golden images do not change when the game's art does.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/gfx/draw.hpp"
#include "engine/gfx/golden.hpp"
#include "engine/gfx/renderer.hpp"

namespace fw::testing {

struct TestSprites {
  int blob;    // 6x6 cream disc touching its edges, dark centre pixel; origin (3, 3)
  int tile;    // 4x4: red top-left quarter, blue elsewhere, a white pixel at (3, 3)
  int nine;    // 6x6: 2-pixel borders (corners red, edges green), a blue middle; nine-slice 2
  int frames;  // 1x1, three frames: red, green, blue
  int arrow;   // 3x2 arrow pointing right, origin (1, 0)
};

class GfxTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  gfx::Renderer& r() { return *renderer_; }
  // A fresh surface of w x h cleared to `ground`, made the target.
  int target(int w, int h, Colour ground = c_black, double alpha = 1.0);
  // Pops the target and reads it back.
  Image finish(int surface);
  void expectGolden(const Image& img, const std::string& name, int tolerance = 2);

  static std::unique_ptr<gfx::Window> window_;
  static std::unique_ptr<gfx::Renderer> renderer_;
  static SpriteSet set_;
  static TestSprites spr_;
};

inline Rgba px(const Image& img, int x, int y) { return img.at(x, y); }

}  // namespace fw::testing
