// Run-time textures (the text renderer's glyph pages), primitives and vertex buffers.
#include "engine/core/log.hpp"
#include "gfx_fixture.hpp"

namespace fw::testing {
namespace {

using TextureTest = GfxTest;

TEST_F(TextureTest, MadeUpdatedAndDrawnByTexelRectangle) {
  // Four columns by two rows, four bytes to a texel in the order red, green, blue, alpha.
  std::vector<std::uint8_t> px4x2(4 * 2 * 4, 0);
  // Byte i * 4 + 3 is the alpha of texel i, so this writes bytes 3, 7 and so on up to 31.
  for (int i = 0; i < 8; ++i) px4x2[static_cast<std::size_t>(i * 4 + 3)] = 255;  // opaque black
  const int tex = texture_create(4, 2, px4x2.data());
  ASSERT_GE(tex, 0);
  const std::uint8_t white2[8] = {255, 255, 255, 255, 255, 255, 255, 255};
  // Columns 2 and 3 of the last row: 2 + 2 = 4 just reaches the width and is accepted.
  EXPECT_TRUE(texture_update(tex, 2, 1, 2, 1, white2));
  {
    log::LogCapture cap;
    // One column further, 3 + 2 = 5 passes the width of 4, so the whole update is refused and
    // logged.
    EXPECT_FALSE(texture_update(tex, 3, 1, 2, 1, white2));
    EXPECT_TRUE(cap.contains("outside"));
  }
  const int s = target(8, 4, c_blue);
  // The texel (2, 1)..(4, 2) part, the updated white pair, twice as large, tinted yellow.
  draw_texture_part(texture_get(tex), 2, 1, 2, 1, 1, 1, 4, 2, c_yellow, 1);
  // Texel (0, 0) was not part of the update, so it must still be black, unlike the blue ground
  // around it.
  draw_texture_part_ext(texture_get(tex), 0, 0, 1, 1, 7, 0, 1, 1, 0, c_white, 1);
  const Image img = finish(s);
  // The doubled part covers x 1 to 4 and y 1 to 2, so (4, 2) is its last pixel and (5, 1) is
  // ground again.
  EXPECT_EQ(px(img, 1, 1), (Rgba{255, 255, 0, 255}));
  EXPECT_EQ(px(img, 4, 2), (Rgba{255, 255, 0, 255}));
  EXPECT_EQ(px(img, 5, 1), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(px(img, 7, 0), (Rgba{0, 0, 0, 255}));
  texture_free(tex);
  EXPECT_FALSE(texture_exists(tex));
}

TEST_F(TextureTest, UpdatingATextureFlushesDrawsThatUseIt) {
  const std::uint8_t red[4] = {255, 0, 0, 255}, green[4] = {0, 255, 0, 255};
  const int tex = texture_create(1, 1, red);
  const int s = target(2, 1);
  draw_texture_part(texture_get(tex), 0, 0, 1, 1, 0, 0, 1, 1, c_white, 1);
  // The first draw may still be waiting in a batch. It has to reach the target before the texel
  // changes, or both pixels would come out green.
  texture_update(tex, 0, 0, 1, 1, green);
  draw_texture_part(texture_get(tex), 0, 0, 1, 1, 1, 0, 1, 1, c_white, 1);
  const Image img = finish(s);
  texture_free(tex);
  EXPECT_EQ(px(img, 0, 0), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(px(img, 1, 0), (Rgba{0, 255, 0, 255}));
}

TEST_F(TextureTest, PrimitivesColouredAndTextured) {
  const int s = target(12, 8);
  // Four strip vertices make two triangles sharing the edge (4, 0) to (0, 4), which together fill
  // the 4x4 square.
  draw_primitive_begin(pr_trianglestrip);
  draw_vertex_colour(0, 0, c_red, 1);
  draw_vertex_colour(4, 0, c_red, 1);
  draw_vertex_colour(0, 4, c_red, 1);
  draw_vertex_colour(4, 4, c_red, 1);
  draw_primitive_end();
  // A strip textured with the tile sprite, repeated twice across.
  gpu_set_texrepeat(true);
  draw_primitive_begin_texture(pr_trianglestrip, sprite_get_texture(spr_.tile, 0));
  draw_vertex_texture(4, 0, 0, 0);
  // The horizontal texture coordinate runs from 0 to 2 over 8 pixels, so the tile starts again
  // every 4 pixels. Beyond 1 this needs the repeat switched on above.
  draw_vertex_texture(12, 0, 2, 0);
  draw_vertex_texture(4, 4, 0, 1);
  draw_vertex_texture(12, 4, 2, 1);
  draw_primitive_end();
  // Switched off again so that later draws do not inherit it.
  gpu_set_texrepeat(false);
  const Image img = finish(s);
  EXPECT_EQ(px(img, 2, 2), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(px(img, 4, 0), (Rgba{255, 0, 0, 255}));   // tile's red quarter ...
  EXPECT_EQ(px(img, 8, 0), (Rgba{255, 0, 0, 255}));   // ... and again in the second repeat
  // The pixel's centre is at 7.5 / 8 * 2 = 1.875 across and 3.5 / 4 = 0.875 down, which is the
  // white lower right quarter of the second repeat.
  EXPECT_EQ(px(img, 11, 3), (Rgba{255, 255, 255, 255}));
  log::LogCapture cap;
  draw_vertex(0, 0);
  draw_primitive_end();
  // The stray vertex and the stray end are each reported once.
  EXPECT_EQ(cap.count("no primitive open"), 2);
}

TEST_F(TextureTest, FrozenVertexBufferSubmitsEachFrame) {
  const int vb = vertex_create_buffer();
  vertex_begin(vb);
  const double tri[3][2] = {{0, 0}, {8, 0}, {0, 8}};
  for (const auto& p : tri) {
    vertex_position(vb, p[0], p[1]);
    vertex_colour(vb, c_aqua, 1);
  }
  vertex_end(vb);
  vertex_freeze(vb);
  EXPECT_EQ(vertex_get_number(vb), 3);
  // Submitting must not use the buffer up, so the same one is drawn again to a new target.
  for (int frame = 0; frame < 2; ++frame) {
    const int s = target(8, 8);
    // Reset after the target is set up, so the count covers the submit alone.
    r().resetStats();
    vertex_submit(vb, pr_trianglelist, TextureRef{});
    EXPECT_EQ(r().stats().drawCalls, 1);
    const Image img = finish(s);
    // The long edge runs from (8, 0) to (0, 8): (1, 1) is inside it and (7, 7) is well beyond.
    EXPECT_EQ(px(img, 1, 1), (Rgba{0, 255, 255, 255})) << frame;
    EXPECT_EQ(px(img, 7, 7), (Rgba{0, 0, 0, 255})) << frame;
  }
  vertex_delete_buffer(vb);
  log::LogCapture cap;
  vertex_submit(vb, pr_trianglelist, TextureRef{});
  EXPECT_TRUE(cap.contains("does not exist"));
}

}  // namespace
}  // namespace fw::testing
