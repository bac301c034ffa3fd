#pragma once
// The rich-text renderer: fonts, the glyph cache, cached text elements and drawing.
//
//   TextRenderer text;                                   // default font: Unifont 16 px
//   text.fonts().add("font_ui", {FontLibrary::kUnifontPath, 16});
//   auto el = text.element("[c_yellow]Hello[/c] world", {.font = "font_ui", .wrapWidth = 200});
//   text.animation().waveSize = 3;                       // for the next draw only
//   text.draw(sink, *el, 112, 512, &typist);
//   ...
//   text.tick();                                         // once per frame, after drawing
//
// element() returns the same element for the same string and style on later frames.
// An element that nobody else holds and that was neither asked for nor drawn for a while
// is dropped from the cache; one that a caller keeps stays the cached one. Animation settings apply to one draw and
// are reset to their defaults after it.
//
// Sections: animation settings; plain measuring; TextRenderer.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text/colour_names.hpp"
#include "engine/text/font_library.hpp"
#include "engine/text/glyph_atlas.hpp"
#include "engine/text/glyph_sink.hpp"
#include "engine/text/text_element.hpp"
#include "engine/text/typist.hpp"

namespace fw {

// Parameters of the animated tags for one draw.
struct TextAnimation {
  float waveSize = 2;            // drawn pixels above and below the line
  float waveFrequency = 5;       // phase step between neighbouring characters, tenths of a radian
  float waveSpeed = 0.05f;       // phase step per frame, radians
  float rainbowFrequency = 0.05f;  // hue step between neighbouring characters (1 = full circle)
  float rainbowSpeed = 0.01f;      // hue step per frame

  bool operator==(const TextAnimation&) const = default;
};

// Size of a plain text (tags not interpreted), in drawn pixels.
struct TextMetrics {
  float width = 0;   // widest line
  float height = 0;  // all lines
  float lineHeight = 0;
  std::vector<float> lineWidths;
};

class TextRenderer {
 public:
  struct Options {
    FontSpec defaultFont{FontLibrary::kUnifontPath, 16, false};
    int atlasPageSize = GlyphAtlas::kDefaultPageSize;
    int evictAfterFrames = 600;  // cached elements unused this long are dropped
  };

  TextRenderer();
  explicit TextRenderer(Options options);

  FontLibrary& fonts() { return fonts_; }
  ColourNames& colours() { return colours_; }
  GlyphAtlas& atlas() { return atlas_; }

  // The element for this string and style: cached, the same one on later frames.
  std::shared_ptr<TextElement> element(std::string_view text, const TextStyle& style = {});

  // Settings of [wave] and [rainbow] for the next draw; reset after every draw.
  TextAnimation& animation() { return animation_; }
  void resetAnimation() { animation_ = TextAnimation{}; }

  // Draws the element's shown page with its alignment relative to (x, y), in drawn
  // pixels. Through a typist only the characters revealed so far are drawn.
  void draw(GlyphSink& sink, TextElement& element, float x, float y, Typist* typist = nullptr,
            float alpha = 1);
  // Shorthand: element(text, style) drawn at (x, y).
  void draw(GlyphSink& sink, std::string_view text, const TextStyle& style, float x, float y,
            float alpha = 1);

  TextMetrics measure(std::string_view text, std::string_view font = {}, float scale = 1);

  // End of a frame: advances the animation clock and the typists, and drops stale elements.
  void tick();
  std::int64_t frame() const { return frame_; }
  std::size_t cachedElements() const { return cache_.size(); }

 private:
  struct Key {
    std::string text;
    TextStyle style;
  };
  // Looked up every frame by (string view, style), without copying the string.
  struct KeyView {
    std::string_view text;
    const TextStyle& style;
  };
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(const KeyView& k) const;
    std::size_t operator()(const Key& k) const { return (*this)(KeyView{k.text, k.style}); }
  };
  struct KeyEqual {
    using is_transparent = void;
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      return a.text == b.text && a.style == b.style;
    }
  };

  void drawLine(GlyphSink& sink, const TextElement& el, const LaidLine& line, float x, float y,
                int& budget, float alpha);
  GlyphQuad quadFor(const LaidGlyph& g, float x, float y, float scale, float alpha) const;
  void evictStale();

  Options options_;
  FontLibrary fonts_;
  GlyphAtlas atlas_;
  ColourNames colours_;
  TextAnimation animation_;
  std::unordered_map<Key, std::shared_ptr<TextElement>, KeyHash, KeyEqual> cache_;
  std::uint64_t nextElementId_ = 1;
  std::int64_t frame_ = 0;
};

}  // namespace fw
