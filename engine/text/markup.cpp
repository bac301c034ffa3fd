#include "engine/text/markup.hpp"

#include <string>

#include "engine/text/utf8.hpp"

namespace fw {

namespace {

// Longest tag body looked at; anything longer is text.
constexpr std::size_t kMaxTag = 48;

class MarkupParser {
 public:
  MarkupParser(std::uint32_t startColour, const ColourNames& colours)
      : start_(startColour), colours_(colours) {}

  std::vector<StyledChar> run(const std::u32string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == U'[') {
        const std::size_t close = findClose(text, i);
        if (close != std::u32string::npos && apply(tagBody(text, i + 1, close))) {
          i = close;
          continue;
        }
      }
      out_.push_back({text[i], colour(), effects()});
    }
    return std::move(out_);
  }

 private:
  static std::size_t findClose(const std::u32string& text, std::size_t open) {
    for (std::size_t j = open + 1; j < text.size() && j - open <= kMaxTag + 1; ++j) {
      if (text[j] == U']') return j;
      if (text[j] == U'[' || text[j] == U'\n') break;
    }
    return std::u32string::npos;
  }

  static std::string tagBody(const std::u32string& text, std::size_t from, std::size_t to) {
    std::string body;
    for (std::size_t j = from; j < to; ++j) utf8::append(body, text[j]);
    return body;
  }

  // Applies a known tag; false leaves the brackets as text.
  bool apply(const std::string& tag) {
    if (tag == "/") {
      colourStack_.clear();
      wave_ = rainbow_ = 0;
    } else if (tag == "/c" || tag == "/colour" || tag == "/color") {
      if (!colourStack_.empty()) colourStack_.pop_back();
    } else if (tag == "wave") {
      ++wave_;
    } else if (tag == "/wave") {
      if (wave_ > 0) --wave_;
    } else if (tag == "rainbow") {
      ++rainbow_;
    } else if (tag == "/rainbow") {
      if (rainbow_ > 0) --rainbow_;
    } else if (auto hex = parseHexColour(tag)) {
      colourStack_.push_back(*hex);
    } else if (auto named = colours_.find(tag)) {
      colourStack_.push_back(*named);
    } else {
      return false;
    }
    return true;
  }

  std::uint32_t colour() const { return colourStack_.empty() ? start_ : colourStack_.back(); }
  std::uint8_t effects() const {
    return static_cast<std::uint8_t>((wave_ > 0 ? kEffectWave : 0) |
                                     (rainbow_ > 0 ? kEffectRainbow : 0));
  }

  std::uint32_t start_;
  const ColourNames& colours_;
  std::vector<std::uint32_t> colourStack_;
  int wave_ = 0;
  int rainbow_ = 0;
  std::vector<StyledChar> out_;
};

}  // namespace

std::vector<StyledChar> parseMarkup(std::string_view text, std::uint32_t startColour,
                                    const ColourNames& colours) {
  return MarkupParser(startColour, colours).run(utf8::decode(text));
}

}  // namespace fw
