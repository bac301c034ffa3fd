/*
 * Draws a fixed scene that exercises sprites, the outline shader, an off-screen surface and styled
 * text. step advances a counter that drives the moving parts; draw lays the room picture and
 * repaints the surface before showing it, and drawGui adds the panel and texts. The surface is
 * kept between frames and released in cleanUp.
 */
#include "game/core/debug/obj_test_scene.hpp"

#include <cmath>

#include "engine/gfx/draw.hpp"
#include "engine/textdraw/textdraw.hpp"

namespace fw::game {

namespace {
int spr(const char* name) { return sprite_find(name); }
}  // namespace

void obj_test_scene::create() { depth = -100; }

void obj_test_scene::step() { t_ += 1; }

void obj_test_scene::paintSurface() {
  // Made on first use and again whenever it was lost.
  if (!surface_exists(surface_)) surface_ = surface_create(96, 64);
  // Leaves before any drawing when the target cannot be set, so the painting below never lands on
  // the target in use, and the reset at the end pairs with a successful set.
  if (!surface_set_target(surface_)) return;
  draw_clear_alpha(0x3a2a1f, 1);
  draw_set_colour(0x40b4f4);
  draw_circle(48 + std::sin(t_ / 20.0) * 24, 32, 10, false);
  draw_set_colour(c_white);
  draw_sprite(spr("spr_test_boba_cup"), 0, 20, 40);
  surface_reset_target();
}

void obj_test_scene::draw() {
  const int grass = spr("spr_test_tile_grass"), flowers = spr("spr_test_tile_grass_flowers");
  const int floor = spr("spr_test_tile_floor");
  for (int y = 0; y < 180; y += 16)
    for (int x = 0; x < 320; x += 16) {
      // Floor fills the corner from (176, 96) on; elsewhere the formula scatters flowers in a
      // pattern that is the same every frame. At (80, 0) 560 % 5 is 0, giving flowers; at (16, 0)
      // 112 % 5 is 2, giving grass.
      int tile = x >= 176 && y >= 96 ? floor : ((x * 7 + y * 3) % 5 == 0 ? flowers : grass);
      draw_sprite(tile, 0, x, y);
    }
  // A walker crossing the grass, animated by its sprite's own speed.
  const int walker = spr("spr_test_walker");
  // The walker's x runs from 40 to 159 and jumps back to 40 every 120 steps.
  draw_sprite(walker, t_ / 8.0, 40 + std::fmod(t_, 120.0), 80);
  // The selected cup: the outline shader at one texel in the selection colour.
  shader_set_outline(1, 4241140, 1);
  draw_sprite(spr("spr_test_boba_cup"), 0, 220, 120);
  shader_reset();
  draw_sprite(spr("spr_test_boba_cup"), 0, 250, 120);
  paintSurface();
  if (surface_exists(surface_)) draw_surface(surface_, 12, 100);
}

void obj_test_scene::drawGui() {
  const int panel = spr("spr_panel");
  draw_sprite_stretched(panel, 0, 600, 24, 656, 280);
  TextStyle style;
  style.colour = 0x2a2a3c;
  style.scale = 2;
  style.wrapWidth = 600;
  auto el = text_renderer().element(
      "[wave]欢迎来到奶茶小镇！[/wave]\n今天也要[c_red]认真营业[/c]哦。\n"
      "Welcome to town! Today's special: [rainbow]brown sugar boba[/rainbow], made with love.",
      style);
  text_renderer().animation().waveSize = 3;
  draw_text_element(*el, 628, 48);
  draw_set_colour(c_white);
  draw_set_halign(fa_center);
  draw_text_transformed(640, 660, "Fizzlewick", 3, 3, 0);
  // Alignment is shared draw state, so it is set back to left for whatever draws text next.
  draw_set_halign(fa_left);
}

void obj_test_scene::cleanUp() {
  if (surface_exists(surface_)) surface_free(surface_);
  surface_ = -1;
}

}  // namespace fw::game
