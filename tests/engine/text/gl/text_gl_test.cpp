// Text drawn through the renderer onto a surface and read back: glyph pages reach the GPU,
// quads sample the right texels, and pixel text stays crisp at whole scales.
#include <gtest/gtest.h>

#include "engine/gfx/golden.hpp"
#include "engine/gfx/renderer.hpp"
#include "engine/gfx/text_glyph_sink.hpp"
#include "engine/text/text_renderer.hpp"

namespace fw {
namespace {

// Passes everything on to the GPU sink and keeps the quads to check the image against.
class TeeSink : public GlyphSink {
 public:
  explicit TeeSink(GlyphSink& out) : out_(out) {}
  void uploadGlyphPage(const GlyphPageUpload& u) override {
    out_.uploadGlyphPage(u);
    record.uploadGlyphPage(u);
  }
  void drawGlyphQuad(const GlyphQuad& q) override {
    out_.drawGlyphQuad(q);
    record.drawGlyphQuad(q);
  }
  GlyphRecorder record;

 private:
  GlyphSink& out_;
};

class TextOnSurface : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    window_ = gfx::Window::create({.width = 64, .height = 64, .vsync = false, .hidden = true}, &error);
    ASSERT_TRUE(window_) << error;
    renderer_ = gfx::Renderer::create(*window_, sprites_, &error);
    ASSERT_TRUE(renderer_) << error;
    surface_ = renderer_->createSurface(kW, kH);
    ASSERT_GE(surface_, 0);
    sink_ = std::make_unique<gfx::TextGlyphSink>(*renderer_);
  }
  void TearDown() override {
    sink_.reset();
    renderer_.reset();
    window_.reset();
  }

  // Draws on a black surface and reads it back.
  template <typename DrawFn>
  Image render(DrawFn draw) {
    renderer_->pushTarget(surface_);
    renderer_->clear(c_black, 1);
    draw();
    renderer_->flush();
    Image img = renderer_->readTarget();
    renderer_->popTarget();
    return img;
  }

  // Every drawn quad shows its glyph's atlas pixels, scaled by whole factors.
  void expectQuadsMatchAtlas(const Image& img, const std::vector<GlyphQuad>& quads, int scale) {
    for (const GlyphQuad& q : quads) {
      const int x0 = static_cast<int>(q.x), y0 = static_cast<int>(q.y);
      const GlyphPage& page = text_.atlas().pages()[static_cast<std::size_t>(q.page)];
      const int ax = static_cast<int>(q.u0 * page.width + 0.5f), ay = static_cast<int>(q.v0 * page.height + 0.5f);
      for (int y = 0; y < static_cast<int>(q.height); ++y) {
        for (int x = 0; x < static_cast<int>(q.width); ++x) {
          const bool lit = page.alphaAt(ax + x / scale, ay + y / scale) == 255;
          const Rgba p = img.at(x0 + x, y0 + y);
          ASSERT_EQ(p.r, lit ? 255 : 0) << "at " << x0 + x << "," << y0 + y;
        }
      }
    }
  }

  static constexpr int kW = 160, kH = 48;
  SpriteSet sprites_;
  std::unique_ptr<gfx::Window> window_;
  std::unique_ptr<gfx::Renderer> renderer_;
  std::unique_ptr<gfx::TextGlyphSink> sink_;
  TextRenderer text_;
  int surface_ = -1;
};

TEST_F(TextOnSurface, PixelTextIsCrispAndWhereTheLayoutPutsIt) {
  for (int scale : {1, 2}) {
    TeeSink tee(*sink_);
    const Image img = render([&] {
      text_.draw(tee, "Ag中あ。", {.colour = c_white, .scale = static_cast<float>(scale)}, 3, 5);
    });
    int lit = 0;
    for (int y = 0; y < img.height(); ++y) {
      for (int x = 0; x < img.width(); ++x) {
        const Rgba p = img.at(x, y);
        ASSERT_TRUE((p.r == 0 && p.g == 0 && p.b == 0) || (p.r == 255 && p.g == 255 && p.b == 255))
            << "partly covered pixel at " << x << "," << y << " scale " << scale;
        lit += p.r == 255;
      }
    }
    EXPECT_GT(lit, 0);
    ASSERT_EQ(tee.record.quads.size(), 5u);
    expectQuadsMatchAtlas(img, tee.record.quads, scale);
  }
}

TEST_F(TextOnSurface, GlyphsAddedAfterThePageWasMadeAppear) {
  render([&] { text_.draw(*sink_, "A", {.colour = c_white}, 0, 0); });
  TeeSink tee(*sink_);
  const Image img = render([&] { text_.draw(tee, "AZ語", {.colour = c_white}, 10, 10); });
  ASSERT_EQ(tee.record.uploads.size(), 1u);
  EXPECT_FALSE(tee.record.uploads[0].created);  // a region update, not a new texture
  expectQuadsMatchAtlas(img, tee.record.quads, 1);
}

TEST_F(TextOnSurface, TintAndAlphaReachThePixels) {
  // Red at half alpha over black: glyph pixels come out as half red, nothing else lit.
  const Image img = render([&] { text_.draw(*sink_, "[c_red]中", {}, 0, 0, 0.5f); });
  int lit = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const Rgba p = img.at(x, y);
      if (p.r == 0) continue;
      ++lit;
      EXPECT_NEAR(p.r, 128, 1);
      EXPECT_EQ(p.g, 0);
      EXPECT_EQ(p.b, 0);
    }
  EXPECT_GT(lit, 0);
}

}  // namespace
}  // namespace fw

namespace fw {
namespace {

std::string goldenPath(const std::string& name) {
  const char* src = std::getenv("FW_SOURCE_DIR");
  return std::string(src ? src : ".") + "/tests/engine/text/gl/golden/" + name + ".png";
}

// Golden pictures: a line of Chinese, and mixed text wrapped in a box with a coloured word.
TEST_F(TextOnSurface, ChineseLineAndWrappedBoxMatchTheirGoldens) {
  std::string report;
  const Image line = render([&] { text_.draw(*sink_, "欢迎光临奶茶店！", {.colour = c_white}, 4, 4); });
  EXPECT_TRUE(matchGolden(line, goldenPath("chinese_line"), 8, &report)) << report;
  const Image box = render([&] {
    text_.draw(*sink_, "Fresh [c_yellow]boba[/c] every morning, 每天早上现煮。",
               {.colour = c_white, .wrapWidth = 150}, 2, 0);
  });
  EXPECT_TRUE(matchGolden(box, goldenPath("wrapped_box"), 8, &report)) << report;
}

}  // namespace
}  // namespace fw
