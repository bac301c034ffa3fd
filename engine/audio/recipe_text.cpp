#include "engine/audio/recipe_text.hpp"

#include <charconv>
#include <fmt/format.h>

namespace fw::audio {

namespace {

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

bool parseFlag(std::string_view v, bool& out) {
  if (v == "true" || v == "yes" || v == "1") return out = true, true;
  if (v == "false" || v == "no" || v == "0") return out = false, true;
  return false;
}

}  // namespace

std::string_view stripComment(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
  return line;
}

std::vector<RecipeBlock> readRecipeText(std::string_view text) {
  std::vector<RecipeBlock> blocks(1);
  int lineNo = 0;
  while (!text.empty()) {
    const auto nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    ++lineNo;
    line = trim(stripComment(line));
    if (line.empty()) continue;
    if (line.front() == '[' && line.back() == ']') {
      std::string_view inner = trim(line.substr(1, line.size() - 2));
      const auto space = inner.find_first_of(" \t");
      RecipeBlock b;
      b.line = lineNo;
      b.kind = std::string(inner.substr(0, space));
      if (space != std::string_view::npos) b.name = std::string(trim(inner.substr(space)));
      blocks.push_back(std::move(b));
    } else if (const auto eq = line.find('='); eq != std::string_view::npos) {
      blocks.back().entries.push_back({lineNo, std::string(trim(line.substr(0, eq))), std::string(trim(line.substr(eq + 1)))});
    } else {
      blocks.back().body.emplace_back(line);
    }
  }
  return blocks;
}

bool parseNumber(std::string_view text, double& out) {
  text = trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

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
  return parseNumber(text, hz) && hz > 0;
}

KeyResult applyToneKey(Tone& t, std::string_view key, std::string_view value) {
  struct NumberKey {
    std::string_view key;
    double Tone::*field;
  };
  static constexpr NumberKey kNumbers[] = {
      {"duty", &Tone::duty},
      {"duty_sweep", &Tone::dutySweep},
      {"attack", &Tone::attack},
      {"decay", &Tone::decay},
      {"sustain", &Tone::sustain},
      {"release", &Tone::release},
      {"slide", &Tone::slide},
      {"slide_accel", &Tone::slideAccel},
      {"vibrato_depth", &Tone::vibratoDepth},
      {"vibrato_rate", &Tone::vibratoRate},
      {"vibrato_delay", &Tone::vibratoDelay},
      {"arp_step", &Tone::arpStep},
      {"repeat", &Tone::repeat},
      {"lowpass", &Tone::lowpass},
      {"lowpass_sweep", &Tone::lowpassSweep},
      {"resonance", &Tone::resonance},
      {"highpass", &Tone::highpass},
      {"gain", &Tone::gain},
  };
  for (const NumberKey& k : kNumbers)
    if (k.key == key) return parseNumber(value, t.*k.field) ? KeyResult::Applied : KeyResult::BadValue;
  if (key == "wave") return parseWave(value, t.wave) ? KeyResult::Applied : KeyResult::BadValue;
  if (key == "arp") return parseNumberList(value, t.arp) ? KeyResult::Applied : KeyResult::BadValue;
  if (key == "arp_loop") return parseFlag(value, t.arpLoop) ? KeyResult::Applied : KeyResult::BadValue;
  if (key == "seed") {
    double s = 0;
    if (!parseNumber(value, s) || s < 0 || s > 4294967295.0) return KeyResult::BadValue;
    t.seed = static_cast<std::uint32_t>(s);
    return KeyResult::Applied;
  }
  return KeyResult::Unknown;
}

std::string lineError(int line, std::string_view message) { return fmt::format("line {}: {}", line, message); }

}  // namespace fw::audio
