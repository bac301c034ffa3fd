/*
 * Turns recipe text into typed values in two stages. readRecipeText cuts the text into blocks of
 * entries and body lines without judging any key or value; applyToneKey then takes one key and
 * value at a time and writes a Tone field, leaning on the small parsers for numbers, lists, waves
 * and flags. Failures come back as false or a KeyResult rather than as exceptions, and the
 * functions keep no state between calls. Line numbers are stored with headers and entries, in the
 * form lineError prints.
 */
#include "engine/audio/recipe_text.hpp"

#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace fw::audio {

namespace {

// Also drops '\r', so text with CRLF line ends reads the same as text with plain newlines.
std::string_view trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

bool parseWave(std::string_view v, Wave& w) {
  struct Name {
    std::string_view text;
    Wave wave;
  };
  static constexpr Name kNames[] = {{"square", Wave::Square}, {"pulse", Wave::Square}, {"saw", Wave::Saw},
                                    {"triangle", Wave::Triangle}, {"sine", Wave::Sine}, {"noise", Wave::Noise}};
  for (const Name& n : kNames)
    if (n.text == v) {
      w = n.wave;
      return true;
    }
  return false;
}

// The comma operator makes the result true for "no" as well: the return value says whether the
// word was understood, and `out` carries the flag, untouched on failure.
bool parseFlag(std::string_view v, bool& out) {
  if (v == "true" || v == "yes" || v == "1") return out = true, true;
  if (v == "false" || v == "no" || v == "0") return out = false, true;
  return false;
}

}  // namespace

// A '#' opens a comment only at the line's start or after a blank, so "C#4 # low" keeps "C#4 " and
// a sharp sign inside a word survives.
std::string_view stripComment(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
  return line;
}

std::vector<RecipeBlock> readRecipeText(std::string_view text) {
  // The unnamed first block takes whatever stands before the first header, so blocks.back() is
  // always valid and the result is never empty.
  std::vector<RecipeBlock> blocks(1);
  int lineNo = 0;
  while (!text.empty()) {
    const auto nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    // Counted before blank and comment lines are skipped, so stored numbers match the text,
    // starting at 1.
    ++lineNo;
    line = trim(stripComment(line));
    if (line.empty()) continue;
    // Tested before '=', so a bracketed line holding one is still a header. "[tone  big one]"
    // gives kind "tone" and name "big one".
    if (line.front() == '[' && line.back() == ']') {
      std::string_view inner = trim(line.substr(1, line.size() - 2));
      const auto space = inner.find_first_of(" \t");
      RecipeBlock b;
      b.line = lineNo;
      b.kind = std::string(inner.substr(0, space));
      if (space != std::string_view::npos) b.name = std::string(trim(inner.substr(space)));
      blocks.push_back(std::move(b));
    } else if (const auto eq = line.find('='); eq != std::string_view::npos) {
      // Splits at the first '=' only: "a = b = c" gives key "a" and value "b = c".
      blocks.back().entries.push_back({lineNo, std::string(trim(line.substr(0, eq))), std::string(trim(line.substr(eq + 1)))});
    } else {
      blocks.back().body.emplace_back(line);
    }
  }
  return blocks;
}

bool parseNumber(std::string_view text, double& out) {
  text = trim(text);
  // std::from_chars takes no leading plus sign.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  double v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // "inf" and "nan" parse too, but no setting takes them.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// Blanks and commas separate alike, and runs count as one: "0, 4,,7" gives 0, 4, 7. An empty list
// fails, and after a bad item `out` keeps those read before it.
bool parseNumberList(std::string_view text, std::vector<double>& out) {
  out.clear();
  while (true) {
    const auto start = text.find_first_not_of(" \t,");
    if (start == std::string_view::npos) break;
    text = text.substr(start);
    const auto end = text.find_first_of(" \t,");
    double v = 0;
    if (!parseNumber(text.substr(0, end), v)) return false;
    out.push_back(v);
    if (end == std::string_view::npos) break;
    text = text.substr(end);
  }
  return !out.empty();
}

bool parsePitch(std::string_view text, double& hz) {
  text = trim(text);
  if (noteFrequency(text, hz)) return true;
  double v = 0;
  if (!parseNumber(text, v) || !(v > 0 && v <= kMaxPitch)) return false;
  hz = v;
  return true;
}

KeyResult applyToneKey(Tone& t, std::string_view key, std::string_view value) {
  // Each setting's range: wide for sound design, narrow enough that rendering (which turns
  // times into sample counts and steps) stays in range and in time.
  struct NumberKey {
    std::string_view key;
    double Tone::*field;
    double lo, hi;
  };
  static constexpr NumberKey kNumbers[] = {
      {"duty", &Tone::duty, 0, 1},
      {"duty_sweep", &Tone::dutySweep, -100, 100},
      {"attack", &Tone::attack, 0, kMaxToneSeconds},
      {"decay", &Tone::decay, 0, kMaxToneSeconds},
      {"sustain", &Tone::sustain, 0, 1},
      {"release", &Tone::release, 0, kMaxToneSeconds},
      {"slide", &Tone::slide, -10000, 10000},
      {"slide_accel", &Tone::slideAccel, -100000, 100000},
      {"vibrato_depth", &Tone::vibratoDepth, -48, 48},
      {"vibrato_rate", &Tone::vibratoRate, 0, 1000},
      {"vibrato_delay", &Tone::vibratoDelay, 0, kMaxToneSeconds},
      {"arp_step", &Tone::arpStep, 0, kMaxToneSeconds},
      {"repeat", &Tone::repeat, 0, kMaxToneSeconds},
      {"lowpass", &Tone::lowpass, 0, kMaxPitch},
      {"lowpass_sweep", &Tone::lowpassSweep, -100, 100},
      {"resonance", &Tone::resonance, 0, 1},
      {"highpass", &Tone::highpass, 0, kMaxPitch},
      {"gain", &Tone::gain, 0, 16},
  };
  for (const NumberKey& k : kNumbers) {
    if (k.key != key) continue;
    double v = 0;
    // Both bounds are inclusive, and the field is written only after this check, so a bad value
    // leaves the tone as it was.
    if (!parseNumber(value, v) || v < k.lo || v > k.hi) return KeyResult::BadValue;
    t.*k.field = v;
    return KeyResult::Applied;
  }
  if (key == "wave") return parseWave(value, t.wave) ? KeyResult::Applied : KeyResult::BadValue;
  if (key == "arp") {
    // Parsed aside, so a rejected list does not disturb t.arp.
    std::vector<double> steps;
    if (!parseNumberList(value, steps) || steps.size() > kMaxArpSteps) return KeyResult::BadValue;
    for (double s : steps)
      if (std::abs(s) > 96) return KeyResult::BadValue;
    t.arp = std::move(steps);
    return KeyResult::Applied;
  }
  if (key == "arp_loop") return parseFlag(value, t.arpLoop) ? KeyResult::Applied : KeyResult::BadValue;
  if (key == "seed") {
    double s = 0;
    // The range must hold before the cast, since converting an out-of-range double to an unsigned
    // integer is undefined; a fraction is cut off, 7.9 becoming 7.
    if (!parseNumber(value, s) || s < 0 || s > 4294967295.0) return KeyResult::BadValue;
    t.seed = static_cast<std::uint32_t>(s);
    return KeyResult::Applied;
  }
  return KeyResult::Unknown;
}

std::string lineError(int line, std::string_view message) { return fmt::format("line {}: {}", line, message); }

}  // namespace fw::audio
