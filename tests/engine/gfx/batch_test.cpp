// Batching: which changes cost a draw call and which do not.
#include "gfx_fixture.hpp"

namespace fw::testing {
namespace {

using BatchTest = GfxTest;

// One row of the table below. `what` becomes the test's name suffix, so it must be unique and hold
// only letters, digits and underscores; `draw` is a plain function pointer, so the lambdas cannot
// capture and get what they need as arguments.
struct Case {
  const char* what;
  int drawCalls;
  void (*draw)(const TestSprites&, int other);
};

class BatchCases : public GfxTest, public ::testing::WithParamInterface<Case> {};

TEST_P(BatchCases, DrawCalls) {
  const int other = surface_create(4, 4);
  const int s = target(64, 64);
  // Flushes the clear queued by target() before the counters go to zero, so that only the row's
  // own drawing is counted.
  r().flush();
  r().resetStats();
  GetParam().draw(spr_, other);
  // The last batch is still open when the row's function returns; it has to go out before the
  // count is read.
  r().flush();
  EXPECT_EQ(r().stats().drawCalls, GetParam().drawCalls);
  finish(s);
  surface_free(other);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BatchCases,
    ::testing::Values(
        Case{"sprites_shapes_and_parts_share_one_call", 1,
             [](const TestSprites& t, int) {
               // Two sprites alternate, so a batch broken at each change of sprite would show up
               // as about 1000 calls instead of one.
               for (int i = 0; i < 1000; ++i) draw_sprite(i % 2 ? t.blob : t.tile, 0, i % 60, i / 60);
               draw_rectangle(0, 0, 10, 10, true);
               draw_circle(20, 20, 5, false);
               draw_line(0, 0, 30, 30);
               draw_sprite_stretched(t.nine, 0, 0, 0, 30, 20);
               draw_sprite_part(t.tile, 0, 1, 1, 2, 2, 0, 0);
             }},
        Case{"a_surface_between_sprites", 3,
             [](const TestSprites& t, int other) {
               // The two tile draws cannot merge across the surface: it reads another texture and
               // has to land between them, which gives sprite, surface, sprite.
               draw_sprite(t.tile, 0, 0, 0);
               draw_surface(other, 0, 0);
               draw_sprite(t.tile, 0, 0, 0);
             }},
        Case{"shader_change", 2,
             [](const TestSprites& t, int) {
               draw_sprite(t.tile, 0, 0, 0);
               shader_set_solid(c_red);
               draw_sprite(t.tile, 0, 0, 0);
               // Restoring the state with nothing drawn afterwards adds no call, so the count
               // stays at two.
               shader_reset();
             }},
        Case{"blend_change", 2,
             [](const TestSprites& t, int) {
               draw_sprite(t.tile, 0, 0, 0);
               gpu_set_blendmode(bm_add);
               draw_sprite(t.tile, 0, 0, 0);
               gpu_set_blendmode(bm_normal);
             }},
        Case{"setting_the_same_state_again_costs_nothing", 1,
             [](const TestSprites& t, int) {
               // SetUp() already left these three settings at the same values, so even the first
               // round changes nothing and all ten sprites stay in one batch.
               for (int i = 0; i < 10; ++i) {
                 gpu_set_blendmode(bm_normal);
                 shader_reset();
                 gpu_set_texfilter(false);
                 draw_sprite(t.tile, 0, i, 0);
               }
             }},
        Case{"line_primitives_are_their_own_kind", 3,
             [](const TestSprites& t, int) {
               draw_sprite(t.tile, 0, 0, 0);
               // Unlike draw_line in the first row, which joins the sprites' batch, a line list
               // breaks it: sprite, lines, sprite.
               draw_primitive_begin(pr_linelist);
               draw_vertex(0, 0);
               draw_vertex(5, 5);
               draw_primitive_end();
               draw_sprite(t.tile, 0, 0, 0);
             }},
        Case{"nothing_drawn", 0, [](const TestSprites&, int) {}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(BatchTest, FrameStatsCountTheWholeFrame) {
  r().beginFrame();
  for (int i = 0; i < 500; ++i) draw_sprite(spr_.blob, 0, i % 300, i % 170);
  r().beginInterface(320, 180);
  draw_sprite(spr_.tile, 0, 0, 0);
  r().endFrame();
  // World batch, the application surface shown, the interface batch.
  EXPECT_EQ(r().lastFrame().drawCalls, 3);
  // 500 sprites with four corners each make 2000 vertices; the other two draws only add to that,
  // hence a lower bound.
  EXPECT_GE(r().lastFrame().vertices, 2000);
}

// Without rasterising, a frame is built and counted as before but no pixel changes: clears,
// batches and prebuilt buffers reach no target, and the surface keeps what it had.
TEST_F(BatchTest, WithoutRasterisingNothingReachesTheTarget) {
  const int vb = vertex_create_buffer();
  vertex_begin(vb);
  // The triangle covers the target's top-left half, so the probes at (0, 0) and (2, 1) would turn
  // lime if the buffer were drawn.
  for (auto [x, y] : {std::pair{0.0, 0.0}, {16.0, 0.0}, {0.0, 16.0}}) {
    vertex_position(vb, x, y);
    vertex_colour(vb, c_lime, 1);
  }
  vertex_end(vb);
  const int s = target(16, 16, c_red);
  // The red ground must really reach the surface while rasterising is still on, since the checks
  // at the end look for it.
  r().flush();
  r().resetStats();
  r().setRasterise(false);
  draw_clear(c_blue);
  draw_set_colour(c_lime);
  draw_rectangle(0, 0, 16, 16, false);
  draw_sprite(spr_.tile, 0, 0, 0);
  vertex_submit(vb, pr_trianglelist, TextureRef{});
  // Whatever is still queued has to be flushed before rasterising comes back on, or it would be
  // painted then. The stats are copied here too, ahead of the read-back in finish().
  r().flush();
  const gfx::FrameStats built = r().stats();
  r().setRasterise(true);
  const Image img = finish(s);
  vertex_delete_buffer(vb);
  EXPECT_GE(built.drawCalls, 2);
  // Four vertices for the rectangle, four for the sprite and three for the submitted triangle.
  EXPECT_GE(built.vertices, 11);
  for (auto [x, y] : {std::pair{0, 0}, {8, 8}, {15, 15}, {2, 1}}) {
    const Rgba p = px(img, x, y);
    EXPECT_TRUE(p.r == 255 && p.g == 0 && p.b == 0) << x << "," << y;
  }
}

}  // namespace
}  // namespace fw::testing
