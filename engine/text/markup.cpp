/*
 * Turns a string with bracketed tags into characters that each carry a colour and effect bits. The
 * text is decoded to code points first, so tag limits and reported positions count characters, not
 * bytes. One left-to-right pass tries a tag at each "[": a known tag changes the open colours and
 * effects, and everything else is copied out with the state of that moment. Parsing for display
 * and listing problems share this pass and differ only in whether problems are collected.
 */
#include "engine/text/markup.hpp"

#include <algorithm>
#include <string>

#include "engine/text/utf8.hpp"

namespace fw {

namespace {

// Longest tag body looked at; anything longer is text.
constexpr std::size_t kMaxTag = 48;

// An instance serves one run(): open tags live in members and the result is moved out at the end.
// The colour names are held by reference and must outlive it.
class MarkupParser {
 public:
  MarkupParser(std::uint32_t startColour, const ColourNames& colours, std::vector<MarkupProblem>* problems = nullptr)
      : start_(startColour), colours_(colours), problems_(problems) {}

  std::vector<StyledChar> run(const std::u32string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == U'[') {
        const std::size_t close = findClose(text, i);
        if (close == std::u32string::npos) {
          report(i, "unclosed [", tagBody(text, i, std::min(text.size(), i + kMaxTag)));
        } else {
          at_ = i;
          const std::string body = tagBody(text, i + 1, close);
          if (apply(body)) {
            // The loop's ++i then steps past the "]", so no part of the tag reaches the output.
            i = close;
            continue;
          }
          report(i, "unknown tag", "[" + body + "]");
        }
      }
      out_.push_back({text[i], colour(), effects()});
    }
    // Only effects are reported as left open; a colour may run to the end of the text.
    if (wave_ > 0) report(text.size(), "never closed", "[wave]");
    if (rainbow_ > 0) report(text.size(), "never closed", "[rainbow]");
    return std::move(out_);
  }

 private:
  static std::size_t findClose(const std::u32string& text, std::size_t open) {
    // A body may hold kMaxTag characters, so the "]" can sit up to 49 places after the "[".
    // Another "[" ends the search: in "[[wave]" the first bracket stays text and the second opens
    // the tag.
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
      // The starting colour is not on the stack, so it cannot be popped. A close with nothing open
      // still counts as a known tag: it is reported, yet removed from the text.
      if (!colourStack_.empty())
        colourStack_.pop_back();
      else
        report(at_, "nothing to close", "[" + tag + "]");
    } else if (tag == "wave") {
      // Counted rather than flagged: after two [wave] tags, one [/wave] leaves the effect on.
      ++wave_;
    } else if (tag == "/wave") {
      if (wave_ > 0)
        --wave_;
      else
        report(at_, "nothing to close", "[/wave]");
    } else if (tag == "rainbow") {
      ++rainbow_;
    } else if (tag == "/rainbow") {
      if (rainbow_ > 0)
        --rainbow_;
      else
        report(at_, "nothing to close", "[/rainbow]");
    } else if (auto hex = parseHexColour(tag)) {
      colourStack_.push_back(*hex);
    } else if (auto named = colours_.find(tag)) {
      colourStack_.push_back(*named);
    } else {
      return false;
    }
    return true;
  }

  void report(std::size_t at, const char* what, std::string tag) {
    if (problems_) problems_->push_back({at, what, std::move(tag)});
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
  std::size_t at_ = 0;  // where the tag being applied starts
  std::vector<MarkupProblem>* problems_;
  std::vector<StyledChar> out_;
};

}  // namespace

std::vector<StyledChar> parseMarkup(std::string_view text, std::uint32_t startColour,
                                    const ColourNames& colours) {
  return MarkupParser(startColour, colours).run(utf8::decode(text));
}

std::vector<MarkupProblem> markupProblems(std::string_view text, const ColourNames& colours) {
  std::vector<MarkupProblem> problems;
  MarkupParser(0xFFFFFF, colours, &problems).run(utf8::decode(text));
  return problems;
}

}  // namespace fw
