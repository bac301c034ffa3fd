// The book on a real (hidden, offscreen) GL renderer: the open system page shows its
// restart plate on the left page, and a lost book surface is made again at the next draw
// with nothing missing.
#include <SDL.h>

#include <memory>

#include "../book_fixture.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/gfx/renderer.hpp"
#include "engine/gfx/window.hpp"
#include "engine/sprites/sprite_set.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "tests/support/hidden_renderer.hpp"

namespace book_test {
namespace {

using fw::Image;
using fw::Rgba;

class BookDrawTest : public BookWorld {
 protected:
  static void SetUpTestSuite() {
    fw::test::openHiddenRenderer(window_, renderer_, sprites_);
    fw::textdraw_attach(renderer_.get());
  }
  static void TearDownTestSuite() {
    fw::textdraw_attach(nullptr);
    fw::test::closeHiddenRenderer(window_, renderer_);
  }
  void SetUp() override {
    ASSERT_TRUE(renderer_);
    BookWorld::SetUp();
    renderer_->makeCurrent();
    while (fw::surface_get_target() >= 0) fw::surface_reset_target();
  }
  // One frame drawn onto a black interface of 1280 x 720.
  Image shot(const std::function<void()>& events = {}) {
    const int target = fw::surface_create(1280, 720);
    fw::surface_set_target(target);
    fw::draw_clear(fw::c_black);
    frame(events);
    fw::surface_reset_target();
    Image img = fw::surface_read(target);
    fw::surface_free(target);
    return img;
  }

  static std::unique_ptr<fw::gfx::Window> window_;
  static std::unique_ptr<fw::gfx::Renderer> renderer_;
  static fw::SpriteSet sprites_;
};

std::unique_ptr<fw::gfx::Window> BookDrawTest::window_;
std::unique_ptr<fw::gfx::Renderer> BookDrawTest::renderer_;
fw::SpriteSet BookDrawTest::sprites_;

bool same(const Rgba& a, const Rgba& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

TEST_F(BookDrawTest, ALostSurfaceIsMadeAgainAtTheNextDraw) {
  obj_mainMenu* b = openAt(1);
  // Without the sprite set the restart button is its yellow stand-in plate (selected),
  // painted on the leaf's back face and seen on the open left page.
  const int px = static_cast<int>(b->Button_0.x) - 100, py = static_cast<int>(b->Button_0.y) + 20;
  const Image before = shot();
  const Rgba plate = before.at(px, py);
  EXPECT_EQ(plate.r, 0xff);
  EXPECT_EQ(plate.g, 0xd8);
  EXPECT_EQ(plate.b, 0x66);
  EXPECT_TRUE(same(before.at(px, py - 200), Rgba{0, 0, 0, 255})) << "nothing above the page area";
  fw::surface_lose_all();
  // The picture's own target is made first and may take the book's old surface id.
  const Image after = shot();
  EXPECT_TRUE(same(after.at(px, py), plate));
}

TEST_F(BookDrawTest, TheClosedBookShowsNoneOfTheInsidePages) {
  openAt(1);
  obj_mainMenu* b = book();
  const int px = static_cast<int>(b->Button_0.x) - 100, py = static_cast<int>(b->Button_0.y) + 20;
  b->pageMoves = {0, 0, 0};  // as at the start of the opening
  const Image img = shot();
  EXPECT_TRUE(same(img.at(px, py), Rgba{0, 0, 0, 255})) << "the left side is empty while every sheet lies right";
}

}  // namespace
}  // namespace book_test
