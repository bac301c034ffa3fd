#pragma once
// The real GL renderer behind a drawing test suite: SDL's video started, a hidden window with
// no vsync (offscreen under SDL_VIDEODRIVER=offscreen) and a renderer on it drawing from a
// sprite set. Opened once in a fixture's SetUpTestSuite and closed in its TearDownTestSuite;
// a failure is an assertion of the suite's, and each test's SetUp asserts the renderer.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/gfx/renderer.hpp"
#include "engine/gfx/window.hpp"
#include "engine/sprites/sprite_set.hpp"

namespace fw::test {

inline void openHiddenRenderer(std::unique_ptr<gfx::Window>& window, std::unique_ptr<gfx::Renderer>& renderer,
                               SpriteSet& sprites, int width = 320, int height = 180) {
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  gfx::WindowConfig wc;
  wc.width = width;
  wc.height = height;
  wc.hidden = true;
  wc.vsync = false;
  std::string why;
  window = gfx::Window::create(wc, &why);
  ASSERT_TRUE(window) << why;
  renderer = gfx::Renderer::create(*window, sprites, &why);
  ASSERT_TRUE(renderer) << why;
}

// The renderer goes before its window.
inline void closeHiddenRenderer(std::unique_ptr<gfx::Window>& window, std::unique_ptr<gfx::Renderer>& renderer) {
  renderer.reset();
  window.reset();
}

}  // namespace fw::test
