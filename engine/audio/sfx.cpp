/*
 * Turns the text of a sound-effect recipe into tone layers and renders them into one buffer of
 * samples. parseSfx offers each setting of the top block to the whole sound first and then to the
 * layer being built; problems are collected and reading goes on. renderSfx takes its buffer length
 * from sfxSeconds, so the two must agree on where a layer starts and how long it lasts. The echo
 * works on the finished mix, not on single layers.
 */
#include "engine/audio/sfx.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "engine/audio/recipe_text.hpp"

namespace fw::audio {

namespace {

// Layers one effect may stack; each renders on its own, so this bounds the work too.
constexpr std::size_t kMaxSfxLayers = 64;

// Keys of the whole sound; false when the key is not one of them.
bool applySoundKey(SfxRecipe& r, const RecipeEntry& e, std::vector<std::string>& errors) {
  double v = 0;
  // Parsed before the key is known: for a key such as wave the result goes unused and no error is
  // raised.
  const bool number = parseNumber(e.value, v);
  auto bad = [&] { errors.push_back(lineError(e.line, fmt::format("bad value for {}: '{}'", e.key, e.value))); };
  if (e.key == "volume") number && v >= 0 && v <= 16 ? void(r.volume = v) : bad();
  else if (e.key == "echo_time") number && v >= 0 && v <= 10 ? void(r.echo.time = v) : bad();
  else if (e.key == "echo_feedback") number && v >= 0 && v <= 1 ? void(r.echo.feedback = v) : bad();
  else if (e.key == "echo_mix") number && v >= 0 && v <= 1 ? void(r.echo.mix = v) : bad();
  else if (e.key == "rate") (number && v >= 8000 && v <= 96000) ? void(r.rate = static_cast<int>(v)) : bad();
  else return false;
  // A bad value also counts as handled, so parseSfx does not pass the key on to applyLayerKey.
  return true;
}

void applyLayerKey(SfxLayer& layer, const RecipeEntry& e, std::vector<std::string>& errors) {
  double v = 0;
  bool ok = true;
  if (e.key == "note" || e.key == "freq") ok = parsePitch(e.value, layer.frequency);
  else if (e.key == "hold") ok = parseNumber(e.value, v) && v >= 0 && v <= kMaxToneSeconds && (layer.hold = v, true);
  else if (e.key == "delay") ok = parseNumber(e.value, v) && v >= 0 && v <= kMaxToneSeconds && (layer.delay = v, true);
  else {
    const KeyResult r = applyToneKey(layer.tone, e.key, e.value);
    if (r == KeyResult::Unknown) {
      errors.push_back(lineError(e.line, fmt::format("unknown setting '{}'", e.key)));
      return;
    }
    ok = r == KeyResult::Applied;
  }
  if (!ok) errors.push_back(lineError(e.line, fmt::format("bad value for {}: '{}'", e.key, e.value)));
}

}  // namespace

SfxRecipe parseSfx(std::string_view text, std::vector<std::string>& errors) {
  SfxRecipe recipe;
  const std::vector<RecipeBlock> blocks = readRecipeText(text);
  for (const RecipeBlock& b : blocks) {
    if (!b.kind.empty() && b.kind != "layer") {
      errors.push_back(lineError(b.line, fmt::format("unknown block [{}]", b.kind)));
      continue;
    }
    for (const std::string& line : b.body) errors.push_back(lineError(b.line, fmt::format("stray text '{}'", line)));
    SfxLayer layer;
    // A [layer] block counts even when empty and then plays the default 440 Hz for 0.1 s; the top
    // block becomes a layer only once a key gets past applySoundKey.
    bool hasLayerKey = !b.kind.empty();
    for (const RecipeEntry& e : b.entries) {
      if (b.kind.empty() && applySoundKey(recipe, e, errors)) continue;
      applyLayerKey(layer, e, errors);
      hasLayerKey = true;
    }
    if (hasLayerKey && recipe.layers.size() >= kMaxSfxLayers) {
      errors.push_back(lineError(b.line, fmt::format("more than {} layers; the rest left out", kMaxSfxLayers)));
      break;
    }
    if (hasLayerKey) recipe.layers.push_back(std::move(layer));
  }
  if (recipe.layers.empty()) errors.push_back(lineError(1, "no layer: the recipe makes no sound"));
  return recipe;
}

double sfxSeconds(const SfxRecipe& r) {
  double end = 0;
  for (const SfxLayer& l : r.layers)
    end = std::max(end, l.delay + static_cast<double>(toneSamples(l.tone, l.hold, r.rate)) / r.rate);
  return end + echoTail(r.echo);
}

Pcm renderSfx(const SfxRecipe& r) {
  std::vector<float> mix(static_cast<std::size_t>(std::ceil(sfxSeconds(r) * r.rate)), 0.0f);
  std::vector<float> scratch;
  for (const SfxLayer& l : r.layers) {
    scratch.assign(toneSamples(l.tone, l.hold, r.rate), 0.0f);
    renderTone(l.tone, l.frequency, l.hold, r.rate, scratch);
    const auto start = static_cast<std::size_t>(std::lround(l.delay * r.rate));
    // A delay of 0.07 s at 44100 Hz starts at sample 3087. Start and buffer length are rounded
    // separately, so the test against mix.size() drops any sample that would land past the end.
    for (std::size_t i = 0; i < scratch.size() && start + i < mix.size(); ++i) mix[start + i] += scratch[i];
  }
  // The buffer already has room for the echo, since sfxSeconds adds echoTail.
  applyEcho(mix, r.rate, r.echo, false);
  return toPcm(mix, r.rate, r.volume);
}

}  // namespace fw::audio
