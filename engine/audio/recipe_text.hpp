#pragma once
// The plain-text form shared by sound recipes (.sfx) and songs (.song):
//
//   # a comment runs to the end of the line (a "#" inside a word is a sharp: "F#4")
//   key = value              settings of the block they stand in
//   [kind name]              starts a block (the name is optional: "[layer]")
//   C5 . E5 . | G5*2 -       any other line is body text of its block (song phrases)
//
// The lines before the first "[...]" form the top block (kind ""). Every problem found is
// reported as "line N: ..." so a recipe author can find it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/tone.hpp"

namespace fw::audio {

// Limits of the settings, far past any sound of the game: times of a tone's envelope and
// of a hold or delay (seconds), pitches and filter cut-offs (Hz), arpeggio steps. A value
// outside them is a bad value, reported like any other.
inline constexpr double kMaxToneSeconds = 60;
inline constexpr double kMaxPitch = 100000;
inline constexpr std::size_t kMaxArpSteps = 256;

struct RecipeEntry {
  int line = 0;
  std::string key;
  std::string value;
};

struct RecipeBlock {
  int line = 0;          // of its "[...]" header; 0 for the top block
  std::string kind;      // "" for the top block
  std::string name;
  std::vector<RecipeEntry> entries;
  std::vector<std::string> body;  // lines without "=", comments removed
};

std::vector<RecipeBlock> readRecipeText(std::string_view text);

// The line up to a "#" that starts a word: "F#4 . # the lead" -> "F#4 . ".
std::string_view stripComment(std::string_view line);

// One finite number, or a list of them separated by spaces or commas; false on anything
// else (also "inf" and "nan"). `out` is only changed on success.
bool parseNumber(std::string_view text, double& out);
bool parseNumberList(std::string_view text, std::vector<double>& out);

// Pitch: a note name ("A4", "C#5") or a frequency in Hz ("440", up to kMaxPitch).
bool parsePitch(std::string_view text, double& hz);

enum class KeyResult { Applied, Unknown, BadValue };

// Sets one tone setting (wave, duty, attack, lowpass ... see tone.hpp) from its text.
KeyResult applyToneKey(Tone& tone, std::string_view key, std::string_view value);

// "line N: message"
std::string lineError(int line, std::string_view message);

}  // namespace fw::audio
