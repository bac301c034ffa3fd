// Shaders: both GLSL targets build, game shaders with uniforms and samplers, bad sources,
// linked programs kept in the built-asset cache.
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/cache/cache.hpp"
#include "engine/core/log.hpp"
#include "engine/gfx/builtin_shaders.hpp"
#include "engine/gfx/shader.hpp"
#include "gfx_fixture.hpp"
#include "tests/engine/files/temp_dir.hpp"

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

// The built-asset cache in a scratch folder for one test, the previous folder put back after.
class ShaderCacheTest : public GfxTest {
 protected:
  void SetUp() override {
    GfxTest::SetUp();
    before_ = cache::root();
    cache::setRoot(dir_.path());
    while (glGetError() != GL_NO_ERROR) {
    }  // what earlier tests left: the checks below look only at these builds
  }
  void TearDown() override {
    cache::setRoot(before_);
    GfxTest::TearDown();
  }
  std::vector<std::filesystem::path> entries() const {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir_.path() / "shaders", ec)) out.push_back(e.path());
    return out;
  }
  // A shader drawing a two-texel sprite onto a fresh target, as pixels.
  Image drawnWith(const std::string& body) {
    auto sh = gfx::Shader::build("test_kept", gfx::defaultVertexBody(), body, gfx::GlslTarget::Desktop330, &why_);
    EXPECT_TRUE(sh) << why_;
    if (!sh) return {};
    lastFromCache_ = sh->fromCache();
    const int id = r().addShader(std::move(sh));
    const int s = target(2, 1);
    shader_set(id);
    draw_sprite(spr_.frames, 0, 0, 0);
    draw_sprite(spr_.frames, 1, 1, 0);
    shader_reset();
    return finish(s);
  }
  testutil::TempDir dir_;
  std::filesystem::path before_;
  std::string why_;
  bool lastFromCache_ = false;
};

constexpr const char* kSwapRedGreen = "void main() { vec4 c = fw_sample(v_uv); fw_fragColour = vec4(c.g, c.r, c.b, c.a); }";

TEST_F(ShaderCacheTest, ALinkedProgramIsKeptAndTakenBackDrawingTheSame) {
  if (!r().shaderObject(kShaderDefault)) GTEST_SKIP();
  const Image fresh = drawnWith(kSwapRedGreen);
  EXPECT_FALSE(lastFromCache_);
  const auto kept = entries();
  if (kept.empty()) GTEST_SKIP() << "this driver hands out no program binaries";
  EXPECT_EQ(kept.size(), 1u);
  const Image again = drawnWith(kSwapRedGreen);
  EXPECT_TRUE(lastFromCache_);
  EXPECT_EQ(again, fresh);
  EXPECT_EQ(px(again, 0, 0), (Rgba{0, 255, 0, 255})) << "the red texel drawn green";

  // Another source is another entry; the first stays as it was.
  drawnWith("void main() { fw_fragColour = fw_sample(v_uv); }");
  EXPECT_FALSE(lastFromCache_);
  EXPECT_EQ(entries().size(), 2u);
  drawnWith(kSwapRedGreen);
  EXPECT_TRUE(lastFromCache_);
}

// A damaged entry, and one whose checks pass but whose program the driver refuses: the
// shader is linked from source with a debug line, draws right, and the entry is written
// again (the next build takes it).
TEST_F(ShaderCacheTest, AnEntryThatCannotBeUsedIsBuiltAgainFromSource) {
  const Image fresh = drawnWith(kSwapRedGreen);
  const auto kept = entries();
  if (kept.empty()) GTEST_SKIP() << "this driver hands out no program binaries";
  const std::filesystem::path file = kept.front();
  std::vector<char> good;
  {
    std::ifstream in(file, std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_GT(good.size(), cache::kHeaderBytes + 8);
  // The key as the entry's header holds it (kind, version, sources after the 8-byte magic).
  auto u32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(good[at + static_cast<std::size_t>(i)]);
    return v;
  };
  const cache::Key key{u32(8), u32(12), (static_cast<std::uint64_t>(u32(20)) << 32) | u32(16)};

  struct Case {
    const char* what;
    std::function<void()> spoil;
    const char* line;
  } cases[] = {
      {"a payload byte changed",
       [&] {
         std::vector<char> bad = good;
         bad[bad.size() - 3] ^= 0x5a;
         std::ofstream(file, std::ios::binary | std::ios::trunc).write(bad.data(), static_cast<std::streamsize>(bad.size()));
       },
       "does not match its hash"},
      {"a binary the driver refuses",
       [&] {
         const std::vector<std::uint8_t> junk = {0x01, 0x00, 0x00, 0x00, 'n', 'o', 't', ' ', 'a', ' ', 'p', 'r', 'o', 'g'};
         ASSERT_TRUE(cache::write(file, key, junk));
       },
       "refuses"},
      {"no binary at all",
       [&] { ASSERT_TRUE(cache::write(file, key, std::vector<std::uint8_t>{0x01, 0x00})); },
       "holds no program"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.spoil();
    while (glGetError() != GL_NO_ERROR) {
    }
    log::LogCapture cap;
    auto sh = gfx::Shader::build("test_kept", gfx::defaultVertexBody(), kSwapRedGreen, gfx::GlslTarget::Desktop330, &why_);
    ASSERT_TRUE(sh) << why_;
    EXPECT_FALSE(sh->fromCache());
    EXPECT_TRUE(cap.contains(c.line));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "a refused program leaves no GL error behind";
    EXPECT_EQ(drawnWith(kSwapRedGreen), fresh);
    EXPECT_TRUE(lastFromCache_) << "written again";
  }
}

TEST_F(ShaderCacheTest, WithoutACacheFolderNothingIsKept) {
  cache::setRoot({});
  drawnWith(kSwapRedGreen);
  drawnWith(kSwapRedGreen);
  EXPECT_FALSE(lastFromCache_);
  EXPECT_TRUE(entries().empty());
}

}  // namespace
}  // namespace fw::testing
