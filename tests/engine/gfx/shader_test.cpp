// Shaders: both GLSL targets build, game shaders with uniforms and samplers, bad sources.
#include "engine/core/log.hpp"
#include "engine/gfx/builtin_shaders.hpp"
#include "engine/gfx/shader.hpp"
#include "gfx_fixture.hpp"

namespace fw::testing {
namespace {

using ShaderTest = GfxTest;

TEST_F(ShaderTest, EveryBuiltInBuildsForDesktopAndForGlslEs) {
  int n = 0;
  const gfx::BuiltinShader* all = gfx::builtinShaders(n);
  for (auto target : {gfx::GlslTarget::Desktop330, gfx::GlslTarget::Es300})
    for (int i = 0; i < n; ++i) {
      std::string why;
      auto sh = gfx::Shader::build(std::string(all[i].name), gfx::defaultVertexBody(), all[i].fragment, target, &why);
      EXPECT_TRUE(sh) << all[i].name << (target == gfx::GlslTarget::Es300 ? " (es)" : "") << ": " << why;
    }
}

TEST_F(ShaderTest, GameShaderWithFloatUniformsAndASecondTexture) {
  const int sh = shader_create("test_mix",
                               "uniform float u_k;\n"
                               "uniform vec3 u_tint;\n"
                               "uniform sampler2D u_mask;\n"
                               "void main() {\n"
                               "  vec4 m = texture(u_mask, vec2(0.5));\n"
                               "  fw_fragColour = vec4(u_tint * u_k + m.rgb * (1.0 - u_k), fw_sample(v_uv).a);\n"
                               "}\n");
  ASSERT_GE(sh, 0);
  EXPECT_EQ(shader_find("test_mix"), sh);
  const std::uint8_t green[4] = {0, 255, 0, 255};
  const int mask = texture_create(1, 1, green);
  const int s = target(4, 1);
  shader_set(sh);
  shader_set_uniform_f(shader_get_uniform(sh, "u_tint"), 1.0, 0.0, 0.0);
  shader_set_uniform_f(shader_get_uniform(sh, "u_k"), 1.0);
  texture_set_stage(shader_get_sampler_index(sh, "u_mask"), texture_get(mask));
  draw_sprite(spr_.frames, 0, 0, 0);
  shader_set_uniform_f(shader_get_uniform(sh, "u_k"), 0.0);  // flushes what came before
  draw_sprite(spr_.frames, 0, 1, 0);
  shader_reset();
  draw_sprite(spr_.frames, 1, 2, 0);
  const Image img = finish(s);
  texture_free(mask);
  EXPECT_EQ(px(img, 0, 0), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(px(img, 1, 0), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(px(img, 2, 0), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(shader_get_uniform(sh, "u_nothing"), -1);
  shader_set_uniform_f(-1, 1.0);  // harmless
}

TEST_F(ShaderTest, MakingAShaderMidFrameLeavesPendingDrawsWithTheirOwn) {
  const int s = target(2, 1);
  shader_set_solid(c_blue);
  draw_sprite(spr_.frames, 0, 0, 0);
  r().flush();
  draw_sprite(spr_.frames, 0, 1, 0);  // pending when the new shader is built
  ASSERT_GE(shader_create("test_all_red", "void main() { fw_fragColour = vec4(1.0, 0.0, 0.0, 1.0); }"), 0);
  shader_reset();
  const Image img = finish(s);
  EXPECT_EQ(px(img, 0, 0), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(px(img, 1, 0), (Rgba{0, 0, 255, 255}));
}

// A new renderer builds only the default shader; an effect is built on its first use, found
// by its name before that, and a draw still pending with the default shader keeps it.
TEST_F(ShaderTest, TheEffectsAreBuiltOnTheirFirstUse) {
  std::string why;
  std::unique_ptr<gfx::Renderer> fresh = gfx::Renderer::create(*window_, set_, &why);
  ASSERT_TRUE(fresh) << why;
  fresh->makeCurrent();
  EXPECT_TRUE(fresh->shaderBuilt(kShaderDefault));
  for (int id : {kShaderOutline, kShaderSolid, kShaderFlash}) EXPECT_FALSE(fresh->shaderBuilt(id)) << id;
  EXPECT_EQ(shader_find("flash"), kShaderFlash);
  EXPECT_FALSE(fresh->shaderBuilt(kShaderFlash)) << "finding it does not build it";

  const int s = target(2, 1);
  draw_sprite(spr_.frames, 1, 0, 0);  // green, pending with the default shader
  shader_set_solid(c_blue);
  EXPECT_TRUE(fresh->shaderBuilt(kShaderSolid));
  EXPECT_EQ(shader_current(), kShaderSolid);
  draw_sprite(spr_.frames, 0, 1, 0);
  shader_reset();
  const Image img = finish(s);
  EXPECT_EQ(px(img, 0, 0), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(px(img, 1, 0), (Rgba{0, 0, 255, 255}));
  EXPECT_FALSE(fresh->shaderBuilt(kShaderOutline));
  EXPECT_FALSE(fresh->shaderBuilt(kShaderFlash));
  fresh.reset();
  renderer_->makeCurrent();
}

TEST_F(ShaderTest, ABrokenShaderIsADebugLineAndMinusFour) {
  log::LogCapture cap;
  EXPECT_EQ(shader_create("test_broken", "void main() { fw_fragColour = nope; }"), -4);
  EXPECT_TRUE(cap.contains("shader test_broken failed"));
  EXPECT_EQ(shader_find("test_missing"), -4);
  shader_set(12345);  // unknown: the default shader draws
  EXPECT_EQ(shader_current(), kShaderDefault);
}

}  // namespace
}  // namespace fw::testing
