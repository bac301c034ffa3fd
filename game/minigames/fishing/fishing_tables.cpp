/*
 * Builds the fishing chart and the fish library as loose Values in minigamesGlobal, and reads such
 * a chart back into a typed FishChart. load_music must run before load_Fish, which puts testmusic
 * as it stands into each fish's entry. readChart rejects a header that could not drive the track,
 * and FishChart::code then answers any bar and beat with a code or 0.
 */
#include "game/minigames/fishing/fishing_tables.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/runtime/assets.hpp"
#include "game/core/game/random_streams.hpp"
#include "game/minigames/minigames_globals.hpp"

namespace fw::game {

namespace {

// The fishing tune's chart: three beats a bar, one code per beat.
constexpr int kBars[17][3] = {{2, 0, 1},  {0, 0, 0}, {9, 0, 14}, {1, 0, 2},  {0, 0, 1},  {0, 0, 2},
                              {9, 0, 14}, {2, 0, 1}, {0, 0, 0},  {1, 0, 2},  {9, 0, 14}, {2, 0, 9},
                              {14, 0, 1}, {9, 0, 14}, {1, 1, 0}, {0, 0, 1},  {0, 0, 0}};

}  // namespace

void load_music() {
  Array chart;
  const int song = assets().findQuiet(AssetKind::Sound, "sfx_music_fishing");
  chart.push_back(Value::array({song, 191, 3, 125.64, 12, 2, 420}));
  for (const auto& bar : kBars) chart.push_back(Value::array({bar[0], bar[1], bar[2]}));
  minigamesGlobal.testmusic = Value::arrayOf(std::move(chart));
}

void load_Fish() {
  Value fish = Value::record();
  for (const char* name : {"testfish_blue", "testfish_green", "testfish_red"}) {
    const int sprite = assets().findQuiet(AssetKind::Sprite, std::string("spr_") + name);
    fish.rec().set(name, Value::array({sprite, minigamesGlobal.testmusic}));
  }
  minigamesGlobal.FishLibrary = fish;
}

// Over even rolls, red takes 71..100 of the first, 30 in 100; blue gets 70 x 60 = 42 in 100 and
// green 28. Rolls (70, 61) give green, (71, 1) red.
std::string lotteryFishFromRolls(int first, int second) {
  if (first > 70) return "testfish_red";
  return second <= 60 ? "testfish_blue" : "testfish_green";
}

std::string lotteryFish(double waterKind) {
  if (waterKind != 1) {
    log::debugf("beat fishing: no fish live in water of kind {}", waterKind);
    return "";
  }
  // Both rolls are drawn even when the first already means red, so each lottery here takes two
  // numbers from the stream.
  Random& r = rng(Stream::Minigames);
  const int first = static_cast<int>(r.irandom_range(1, 100));
  const int second = static_cast<int>(r.irandom_range(1, 100));
  return lotteryFishFromRolls(first, second);
}

int FishChart::code(int bar, int beat) const {
  // Bar 0, before the first bar event, must stop here: bar - 1 would wrap to a huge index.
  if (bar < 1 || static_cast<std::size_t>(bar) > bars.size() || beat < 0) return 0;
  const std::vector<int>& b = bars[static_cast<std::size_t>(bar - 1)];
  // Beats past the bar's length (or its meter) hold no note.
  if (beat >= meter || static_cast<std::size_t>(beat) >= b.size()) return 0;
  return b[static_cast<std::size_t>(beat)];
}

std::optional<FishChart> readChart(const Value& chart, std::string_view what) {
  if (!chart.isArray() || chart.arr().empty() || !chart.arr()[0].isArray() || chart.arr()[0].arr().size() < 7) {
    log::debugf("beat fishing: the chart of {} has no header of seven entries", what);
    return std::nullopt;
  }
  const Array& h = chart.arr()[0].arr();
  // NaN has to be caught before the clamp and the comparisons below, since it would slip through
  // both.
  for (std::size_t i = 1; i < 7; ++i)
    if (!h[i].isNumber() || !std::isfinite(h[i].real())) {
      log::debugf("beat fishing: the chart of {} has no number at header entry {}", what, i);
      return std::nullopt;
    }
  FishChart c;
  c.song = h[0].isNumber() ? static_cast<int>(h[0].real()) : -4;
  c.bpm = h[1].real();
  c.meter = static_cast<int>(std::clamp(h[2].real(), 1.0, 64.0));
  c.period = h[3].real();
  c.amplitude = h[4].real();
  c.frequency = h[5].real();
  c.fullScore = h[6].real();
  if (c.bpm <= 0 || c.period <= 0 || c.frequency <= 0) {
    log::debugf("beat fishing: the chart of {} has a tempo, period or frequency that is not above 0", what);
    return std::nullopt;
  }
  for (std::size_t i = 1; i < chart.arr().size(); ++i) {
    std::vector<int> bar;
    // A bad code becomes 0 instead of being dropped, so later beats keep their places; the 1e6
    // bound keeps the cast to int defined. Likewise a bar that is no list is still added, empty,
    // so later bars keep their numbers.
    if (const Value& b = chart.arr()[i]; b.isArray())
      for (const Value& code : b.arr())
        bar.push_back(code.isNumber() && std::isfinite(code.real()) && std::abs(code.real()) < 1e6
                          ? static_cast<int>(code.real())
                          : 0);
    c.bars.push_back(std::move(bar));
  }
  return c;
}

}  // namespace fw::game
