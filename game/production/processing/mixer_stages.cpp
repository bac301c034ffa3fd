/*
 * Reads the mixer's gears and stages from the CSV table and moves and judges its bar. mixerGear
 * collects the stage rows a gear names through mixerStage, and one bad stage drops the whole gear.
 * MixerBar's fill and drain then advance rate and spd frame by frame with a stage's numbers, and
 * mixerPasses compares the rate reached with the stage's windows.
 */
#include "game/production/processing/mixer_stages.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "game/core/globals.hpp"
#include "game/core/persistence/local_data.hpp"

namespace fw::game {

namespace {

std::optional<double> number(const std::string& row, const char* column) {
  const Value v = LocalData_get_real(coreGlobal.Localdata, Value(row), Value(column));
  // Finite values beyond a million either way are refused as well.
  if (!v.isNumber() || !std::isfinite(v.real()) || std::fabs(v.real()) > 1e6) {
    log::debugf("CSVtest.csv: row {}, column {}: no number; the mixer leaves the stage out", row, column);
    return std::nullopt;
  }
  return v.real();
}

std::optional<double> numberText(const Value& v) {
  if (!v.isString()) return std::nullopt;
  char* end = nullptr;
  const double d = std::strtod(v.str().c_str(), &end);
  // The end pointer must reach the end of the text, so "0.5x" is refused rather than read as 0.5.
  if (v.str().empty() || *end != '\0' || !std::isfinite(d)) return std::nullopt;
  return d;
}

}  // namespace

std::optional<MixerStage> mixerStage(const std::string& row) {
  MixerStage s;
  const auto spd = number(row, "rateSpd");
  const auto acc = number(row, "rateAcc");
  const auto max = number(row, "maxSpd");
  if (!spd || !acc || !max) return std::nullopt;
  s.rateSpd = *spd;
  s.rateAcc = *acc;
  s.maxSpd = *max;
  const Value cell = LocalData_get_string(coreGlobal.Localdata, Value(row), Value("judgmentScope"));
  const Value list = LocalData_string_to_array(cell);
  std::vector<double> w;
  if (list.isArray())
    for (const Value& e : list.arr())
      if (const auto d = numberText(e)) w.push_back(*d);
  // The second test catches a list of five with one unreadable cell, which would still leave four
  // numbers in w.
  if (w.size() != 4 || (list.isArray() && list.arr().size() != 4)) {
    log::debugf("CSVtest.csv: row {}, column judgmentScope: not four numbers; the mixer leaves the stage out", row);
    return std::nullopt;
  }
  s.c = w[0];
  s.w1 = w[1];
  s.w2 = w[2];
  s.w3 = w[3];
  return s;
}

std::optional<std::vector<MixerStage>> mixerGear(int gear) {
  const std::string row = std::to_string(gear + 12);
  const Value cell = LocalData_get_string(coreGlobal.Localdata, Value(row), Value("type"));
  const Value list = LocalData_string_to_array(cell);
  std::vector<MixerStage> stages;
  if (list.isArray())
    for (const Value& id : list.arr()) {
      // Blank ids are skipped, so an empty cell in the list does not cost the gear its other
      // stages.
      if (!id.isString() || id.str().empty()) continue;
      const std::optional<MixerStage> s = mixerStage(id.str());
      if (!s) return std::nullopt;
      stages.push_back(*s);
    }
  if (stages.empty()) {
    log::debugf("CSVtest.csv: row {}, column type: no stages; the mixer does not produce in gear {}", row, gear);
    return std::nullopt;
  }
  return stages;
}

void MixerBar::fill(const MixerStage& s, double dt) {
  // The rate moves by the speed from before this frame's gain. With spd 0.01, maxSpd 2 and dt 1,
  // the step is min(0.01, 0.02) = 0.01. The cap limits the step, while spd itself goes on growing.
  rate = std::min(rate + std::min(spd, s.maxSpd * dt / 100), 1.0);
  spd += s.rateAcc * dt / 20;
}

void MixerBar::drain(const MixerStage& s, double dt) {
  rate = std::max(rate - std::min(spd, s.maxSpd / 100) * dt, 0.0);
  spd = std::max(0.0, spd - s.rateAcc * dt / 20);
  if (spd <= 0) rate = 0;
}

bool mixerPasses(const MixerStage& s, double rate) {
  // The windows share the centre c, so the widest decides. With c = 0.8 and a width of 0.1, rates
  // between 0.75 and 0.85 pass.
  for (double w : {s.w1, s.w2, s.w3})
    if (s.c - w / 2 < rate && rate < s.c + w / 2) return true;
  return false;
}

}  // namespace fw::game
