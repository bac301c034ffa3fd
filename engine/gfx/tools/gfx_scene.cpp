// gfx_scene: draws the sprite set and the drawing features into PNG files to look at.
//   gfx_scene [manifest] [output folder]     (headless: SDL_VIDEODRIVER=offscreen)
// Writes sheet.png (every sprite), world.png (the game's frame path: world through the
// view, interface over it) and features.png (shapes, blending, surfaces, shaders).
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/gfx/draw.hpp"
#include "engine/gfx/renderer.hpp"
#include "engine/sprites/painter.hpp"

using namespace fw;

namespace {

// Small labels: the sprite module's 3x5 font painted into a texture.
void label(double x, double y, const std::string& s, int scale = 2, Colour c = c_white) {
  // At least one pixel wide, so that a text measuring 0 still gives an image and a texture.
  const int w = std::max(1, pixel_font::textWidth(pixel_font::Size::Small3x5, s)), h = 5;
  Image img(w, h);
  Palette pal;
  Canvas cv(img, pal);
  // Painted in white, so that the tint `c` given to the draw below becomes the text's colour.
  cv.text(0, 0, s, rgbaOf(c_white), pixel_font::Size::Small3x5);
  const int tex = texture_create(w, h, img.data());
  draw_texture_part(texture_get(tex), 0, 0, w, h, x, y, w * scale, h * scale, c, 1);
  // The quad may still be waiting in the batch and refers to this texture: it has to be drawn
  // before the texture is freed.
  gfx::Renderer::current()->flush();
  texture_free(tex);
}

std::string upper(std::string s) {
  // std::toupper is undefined for negative values, which a plain char can hold; hence the cast to
  // unsigned char.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Lays the sprites out in rows like words in a text: each takes a cell holding all its frames side
// by side with its name below, and a cell that would cross the right margin starts a new row.
void sheet(gfx::Renderer& r, const std::string& out) {
  r.beginFrame();
  r.beginInterface(1280, 720);
  draw_set_colour(make_colour_rgb(92, 74, 88));
  draw_rectangle(0, 0, 1280, 720, false);
  double x = 8, y = 8, rowH = 0;
  const SpriteSet& set = r.sprites();
  for (int i = 0; i < set.count(); ++i) {
    const SpriteInfo* s = set.get(i);
    // Whole-number enlargement keeps the pixels square: the longer side grows to at most 64, so
    // 16x24 is drawn at 2, and anything above 64 stays at 1.
    const int scale = std::max(1, 64 / std::max(s->width, s->height));
    // All frames plus 4-pixel gaps between them: four 16x16 frames at scale 4 take 4 * 64 + 3 * 4
    // = 268.
    const double w = s->width * scale * s->frameCount() + 4 * (s->frameCount() - 1);
    // The 14 extra pixels hold the label, which starts 3 below the image and is 5 high, and leave
    // 6 free.
    const double h = s->height * scale + 14;
    const double cellW = std::max(w, 60.0);
    // 1272 leaves the same 8-pixel margin on the right as on the left. The finished row's tallest
    // cell sets how far down the next one starts.
    if (x + cellW > 1272) {
      x = 8;
      y += rowH + 6;
      rowH = 0;
    }
    // Sprites are placed by their origin, so the scaled origin is added to put the image's
    // top-left corner at the cell's corner.
    for (int f = 0; f < s->frameCount(); ++f)
      draw_sprite_ext(i, f, x + f * (s->width * scale + 4) + s->xorigin * scale, y + s->yorigin * scale, scale, scale, 0,
                      c_white, 1);
    std::string n = s->name.rfind("spr_", 0) == 0 ? s->name.substr(4) : s->name;
    label(x, y + s->height * scale + 3, upper(n).substr(0, 16), 1);
    x += cellW + 8;
    rowH = std::max(rowH, h);
  }
  screen_save(out + "/sheet.png");
  r.endFrame();
}

// The order matters: the world is drawn through the camera first, then beginInterface switches to
// screen coordinates and the interface goes on top.
void world(gfx::Renderer& r, const std::string& out) {
  const int grass = sprite_find("spr_test_tile_grass"), flowers = sprite_find("spr_test_tile_grass_flowers");
  const int floor = sprite_find("spr_test_tile_floor"), walker = sprite_find("spr_test_walker");
  const int cup = sprite_find("spr_test_boba_cup"), panel = sprite_find("spr_panel");
  const int button = sprite_find("spr_button"), cursor = sprite_find("spr_cursor_hand");
  r.setApplicationSurfaceSize(1280, 720);
  r.beginFrame();
  // A 320x180 view on a 1280x720 surface shows each world pixel as 4x4 screen pixels.
  camera_apply({0, 0, 320, 180, 0});
  draw_sprite_tiled(grass, 0, 0, 0);
  // Columns 1, 4, 7, 10, 13 and 16, with rows cycling through 1, 2, 3.
  for (int i = 0; i < 6; ++i) draw_sprite(flowers, 0, 16 * (1 + i * 3), 16 * (1 + (i % 3)));
  // Columns 9 to 19 end exactly at the view's right edge, 20 * 16 = 320; row 11 spans 176 to 192
  // and runs past the bottom at 180.
  for (int ty = 5; ty < 12; ++ty)
    for (int tx = 9; tx < 20; ++tx) draw_sprite(floor, 0, tx * 16, ty * 16);
  for (int f = 0; f < 4; ++f) draw_sprite(walker, f, 30 + f * 22, 120);
  draw_sprite(cup, 0, 170, 110);
  // A shader stays set until the next one replaces it, so this outline applies to both the cup and
  // the walker after it.
  shader_set_outline(1, make_colour_rgb(244, 182, 64), 1);
  draw_sprite(cup, 0, 190, 110);
  draw_sprite(walker, 0, 215, 120);
  shader_set_solid(make_colour_rgb(43, 29, 42), 0.5);
  draw_sprite(walker, 0, 240, 120);
  shader_set_flash(c_white, 0.7);
  draw_sprite(walker, 0, 265, 120);
  // Without this the flash would carry over to the interface drawn next.
  shader_reset();
  r.beginInterface(1280, 720);
  draw_sprite_stretched(panel, 0, 940, 500, 320, 200);
  draw_sprite_ext(button, 0, 1100, 550, 4, 4, 0, c_white, 1);
  draw_sprite_ext(button, 1, 1100, 610, 4, 4, 0, c_white, 1);
  draw_sprite_ext(button, 2, 1100, 664, 4, 4, 0, c_white, 1);
  // Key hints as the HUD lays them out: the glyph just left of its text.
  draw_sprite_stretched(panel, 0, 20, 610, 330, 100);
  draw_sprite_ext(sprite_find("spr_vk_F"), 0, 120, 660, 0.6, 0.6, 0, c_white, 1);
  label(130, 650, "INTERACT", 4, make_colour_rgb(74, 48, 64));
  const char* glyphs[] = {"spr_gp_face2_ps", "spr_gp_face2_xbox", "spr_gp_face2_switch", "spr_vk_Direction",
                          "spr_gp_stickl_xbox", "spr_mouse_left"};
  // Paired with `glyphs` by index; both lists and the loop's count of 6 must change together.
  const double scales[] = {0.6, 0.6, 0.6, 1, 0.5, 0.6};
  for (int i = 0; i < 6; ++i) draw_sprite_ext(sprite_find(glyphs[i]), 0, 430 + i * 70, 660, scales[i], scales[i], 0, c_white, 1);
  // Drawn last so that the hand lies over the buttons.
  draw_sprite_ext(cursor, 0, 1130, 620, 4, 4, 0, c_white, 1);
  screen_save(out + "/world.png");
  r.endFrame();
}

// World-scale art enlarged, to judge it pixel by pixel.
void closeup(gfx::Renderer& r, const std::string& out) {
  r.beginFrame();
  r.beginInterface(1280, 720);
  draw_set_colour(make_colour_rgb(92, 74, 88));
  draw_rectangle(0, 0, 1280, 720, false);
  const int walker = sprite_find("spr_test_walker");
  for (int f = 0; f < 4; ++f) draw_sprite_ext(walker, f, 70 + f * 150, 220, 8, 8, 0, c_white, 1);
  draw_sprite_ext(sprite_find("spr_test_boba_cup"), 0, 680, 220, 8, 8, 0, c_white, 1);
  draw_sprite_ext(sprite_find("spr_cursor_arrow"), 0, 800, 40, 8, 8, 0, c_white, 1);
  draw_sprite_ext(sprite_find("spr_cursor_hand"), 0, 930, 40, 8, 8, 0, c_white, 1);
  // Blocks of 2x2 show the seams between tiles: a 16-pixel tile at scale 6 is 96 wide, the same as
  // the step, so neighbours touch.
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      draw_sprite_ext(sprite_find("spr_test_tile_grass"), 0, 20 + i * 96, 260 + j * 96, 6, 6, 0, c_white, 1);
      draw_sprite_ext(sprite_find("spr_test_tile_grass_flowers"), 0, 220 + i * 96, 260 + j * 96, 6, 6, 0, c_white, 1);
      draw_sprite_ext(sprite_find("spr_test_tile_floor"), 0, 420 + i * 96, 260 + j * 96, 6, 6, 0, c_white, 1);
    }
  for (int f = 0; f < 3; ++f) draw_sprite_ext(sprite_find("spr_button"), f, 800, 300 + f * 80, 6, 6, 0, c_white, 1);
  draw_sprite_ext(sprite_find("spr_panel"), 0, 1060, 260, 2, 2, 0, c_white, 1);
  const char* big[] = {"spr_mouse_left", "spr_mouse_right", "spr_mouse_wheel", "spr_vk_Direction", "spr_gp_dpad_xbox",
                       "spr_gp_padu_ps", "spr_gp_shoulderlb_ps", "spr_gp_shoulderl_xbox"};
  for (int i = 0; i < 8; ++i) draw_sprite_ext(sprite_find(big[i]), 0, 150 + i * 140, 560, 2, 2, 0, c_white, 1);
  screen_save(out + "/closeup.png");
  r.endFrame();
}

void features(gfx::Renderer& r, const std::string& out) {
  r.beginFrame();
  r.beginInterface(1280, 720);
  draw_set_colour(make_colour_rgb(60, 48, 64));
  draw_rectangle(0, 0, 1280, 720, false);
  draw_set_colour(make_colour_rgb(243, 154, 74));
  // Closed shapes come in pairs: filled first, then the same shape with the last argument true for
  // its outline.
  draw_rectangle(20, 20, 140, 100, false);
  draw_rectangle(160, 20, 280, 100, true);
  draw_roundrect_ext(300, 20, 420, 100, 16, 16, false);
  draw_roundrect_ext(440, 20, 560, 100, 16, 16, true);
  draw_circle(640, 60, 40, false);
  draw_circle(740, 60, 40, true);
  draw_triangle(800, 100, 860, 20, 920, 100, false);
  draw_triangle(940, 100, 1000, 20, 1060, 100, true);
  draw_line_width(1080, 20, 1260, 100, 6);
  draw_line(1080, 100, 1260, 20);
  label(20, 110, "SHAPES", 2);
  // Blend modes over a striped ground.
  const char* names[5] = {"NORMAL", "ADD", "MAX", "SUBTRACT", "MULTIPLY"};
  // The loop index is itself passed as the blend mode, so `names` has to follow the numeric order
  // of the modes.
  for (int m = 0; m < 5; ++m) {
    const double bx = 20 + m * 250;
    draw_set_colour(make_colour_rgb(74, 131, 196));
    draw_rectangle(bx, 150, bx + 200, 250, false);
    draw_set_colour(make_colour_rgb(255, 216, 102));
    draw_rectangle(bx, 250, bx + 200, 300, false);
    gpu_set_blendmode(m);
    draw_set_colour(make_colour_rgb(232, 87, 74));
    // The circle spans y 190 to 290 and so crosses the border between the stripes at 250, showing
    // the mode over both colours.
    draw_circle(bx + 100, 240, 50, false);
    // Back to normal before the label, which would otherwise be blended in the mode under test.
    gpu_set_blendmode(bm_normal);
    label(bx, 310, names[m], 2);
  }
  // Surfaces: drawn into, then drawn stretched and as a part.
  const int s = surface_create(64, 64);
  // From here until the reset, drawing goes into the surface in its own 64x64 coordinates.
  surface_set_target(s);
  draw_clear_alpha(c_black, 0);
  draw_sprite_tiled(sprite_find("spr_test_tile_floor"), 0, 0, 0);
  draw_sprite(sprite_find("spr_test_boba_cup"), 0, 32, 56);
  // The target is put back before the surface is drawn, so that it is never read and written at
  // once.
  surface_reset_target();
  draw_surface_stretched(s, 20, 350, 192, 192);
  // The middle 32x32 of the surface at scale 4 covers 128x128, beside the whole surface enlarged
  // three times.
  draw_surface_part_ext(s, 16, 16, 32, 32, 240, 350, 4, 4, c_white, 1);
  surface_free(s);
  label(20, 550, "SURFACE", 2);
  // Primitives: a textured strip of a sprite frame and a coloured fan.
  draw_primitive_begin_texture(pr_trianglestrip, sprite_get_texture(sprite_find("spr_test_tile_grass"), 0));
  // u runs from 0 to 8 * 0.5 = 4, so the tile appears four times along the strip. Without repeat,
  // fw_sample gives transparent for u above 1 and only the first quarter would show.
  gpu_set_texrepeat(true);
  for (int i = 0; i <= 8; ++i) {
    // Vertices go in top and bottom pairs sharing the same sine offset, so the strip waves but
    // stays 80 high; nine pairs make eight segments.
    draw_vertex_texture(420 + i * 30, 380 + std::sin(i * 0.8) * 20, i * 0.5, 0);
    draw_vertex_texture(420 + i * 30, 460 + std::sin(i * 0.8) * 20, i * 0.5, 1);
  }
  draw_primitive_end();
  gpu_set_texrepeat(false);
  draw_primitive_begin(pr_trianglefan);
  // The first vertex of a fan is its centre, shared by all the triangles. The rim then takes 12
  // steps of 0.5236 radians (30 degrees), and the thirteenth point falls on the first to close the
  // circle.
  draw_vertex_colour(820, 430, c_white, 1);
  for (int i = 0; i <= 12; ++i)
    draw_vertex_colour(820 + std::cos(i * 0.5236) * 60, 430 + std::sin(i * 0.5236) * 60,
                       make_colour_rgb(120 + i * 10, 80, 200 - i * 10), 1);
  draw_primitive_end();
  // Nine-slice panel stretched two ways, and the button stretched.
  draw_sprite_stretched(sprite_find("spr_panel"), 0, 920, 350, 200, 120);
  draw_sprite_stretched(sprite_find("spr_panel"), 0, 1140, 350, 100, 300);
  draw_sprite_stretched(sprite_find("spr_button"), 1, 920, 490, 200, 48);
  draw_sprite_ext(sprite_find("spr_test_walker"), 0, 1000, 680, 4, 4, 20, c_white, 1);
  // A negative x scale mirrors the sprite about its origin.
  draw_sprite_ext(sprite_find("spr_test_walker"), 0, 1080, 680, -4, 4, 0, c_white, 0.5);
  screen_save(out + "/features.png");
  r.endFrame();
}

}  // namespace

int main(int argc, char** argv) {
  const char* src = std::getenv("FW_SOURCE_DIR");
  const std::string base = src ? src : ".";
  const std::string manifest = argc > 1 ? argv[1] : base + "/assets/sprites/manifest.json";
  const std::string out = argc > 2 ? argv[2] : "gfx_out";
  // Makes parent folders too and accepts a folder that exists; a failure throws and ends the run
  // before anything is drawn.
  std::filesystem::create_directories(out);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return 1;
  }
  // The sprites are loaded before the renderer is created from them. Problems are only counted and
  // printed: the run goes on.
  const int problems = sprites().loadManifest(manifest);
  std::printf("%d sprites, %d problems\n", sprites().count(), problems);
  std::string why;
  gfx::WindowConfig wc;
  // The pictures come from saved frames, so no visible window is needed, nor any wait for the
  // display.
  wc.hidden = true;
  wc.vsync = false;
  auto window = gfx::Window::create(wc, &why);
  if (!window) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return 1;
  }
  auto renderer = gfx::Renderer::create(*window, sprites(), &why);
  if (!renderer) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return 1;
  }
  sheet(*renderer, out);
  world(*renderer, out);
  closeup(*renderer, out);
  features(*renderer, out);
  const gfx::Atlas& atlas = renderer->atlas();
  std::printf("atlas pages: %d (%dx%d)\n", atlas.pageCount(), atlas.pageWidth(0), atlas.pageHeight(0));
  // The renderer let its pages' pixels go once uploaded: pack them again for the picture.
  gfx::Atlas copy;
  copy.build(renderer->sprites());
  // Only the first page is written, even when the atlas has several; with no pages there is no
  // atlas.png.
  if (!copy.pages().empty()) savePng(out + "/atlas.png", copy.pages()[0]);
  // The order is fixed: the renderer was created on the window, whose destructor deletes the
  // OpenGL context, and SDL shuts down only after both are gone.
  renderer.reset();
  window.reset();
  SDL_Quit();
  return 0;
}
