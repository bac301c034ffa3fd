#pragma once
// Inline tags of rich text, turned into styled characters.
//
//   [c_red] [#FF8000] [any added colour name]   colour, until [/c] (or [/colour])
//   [wave] ... [/wave]                           characters bob up and down
//   [rainbow] ... [/rainbow]                     characters cycle through the hues
//   [/]                                          back to the starting colour, no effects
//
// Colours nest: [/c] returns to the colour before the last one. A bracketed text that is
// no known tag stays in the text as written, brackets included, so "[3]" or a typo shows
// on screen rather than vanishing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/colour_names.hpp"

namespace fw {

enum TextEffect : std::uint8_t {
  kEffectNone = 0,
  kEffectWave = 1,
  kEffectRainbow = 2,
};

struct StyledChar {
  char32_t cp = 0;
  std::uint32_t colour = 0xFFFFFF;
  std::uint8_t effects = kEffectNone;

  bool operator==(const StyledChar&) const = default;
};

std::vector<StyledChar> parseMarkup(std::string_view text, std::uint32_t startColour,
                                    const ColourNames& colours);

// What a text's tags get wrong, for a debug line (the text still shows as parseMarkup makes
// it): a "[" never closed, a bracketed word that is no tag, a closing tag with nothing open,
// an effect still open at the end. Each entry names the character position (from 0) and
// the tag as written. Empty for a text whose tags are all sound.
struct MarkupProblem {
  std::size_t at = 0;
  std::string what;  // "unclosed [", "unknown tag", "nothing to close", "never closed"
  std::string tag;
};
std::vector<MarkupProblem> markupProblems(std::string_view text, const ColourNames& colours);

}  // namespace fw
