/*
 * Computes note lengths from a tempo and compares a playing track's position with them.
 * sync_init() fills the length table, which both the single-beat checks and the patterns index by
 * note. A pattern holds fixed times in the track plus a cursor that moves on as its notes are hit.
 */
#include "game/core/audio/beat_sync.hpp"

#include <cmath>
#include <optional>

#include "engine/core/log.hpp"
#include "game/core/audio/sound_system.hpp"

namespace fw::game {

namespace {

constexpr double kStepsPerSecond = 60;

std::optional<double> trackPosition(audio::VoiceId sound) {
  audio::Mixer* m = mixer();
  if (!m) return std::nullopt;
  return m->position(sound);
}

bool validNote(int noteIndex) {
  if (noteIndex >= 0 && noteIndex < kNoteCount) return true;
  log::debugf("sync: note index {} is not one of the {} notes", noteIndex, static_cast<int>(kNoteCount));
  return false;
}

bool near(double a, double b, double margin) { return a >= b - margin && a <= b + margin; }

}  // namespace

BeatSync sync_init(double bpm, double delay) {
  BeatSync b;
  b.bpm = bpm;
  b.margin = 1.0 / kStepsPerSecond;
  b.delay = delay;
  const double quarter = 60 / bpm;
  // At 120 bpm the quarter is 0.5 s and its triplet 0.333 s, so the whole notes (i = 0) last 2 s
  // and 1.333 s.
  const double triplet = quarter * 2 / 3;
  for (int i = 0; i < 7; ++i) {
    const double scale = 4 / std::pow(2.0, i);  // 4, 2, 1, 1/2 ... 1/16 of the quarter
    b.note_values[static_cast<std::size_t>(i)] = quarter * scale;
    b.note_values[static_cast<std::size_t>(i + 7)] = triplet * scale;
  }
  return b;
}

bool sync_check_at(const BeatSync& b, double position, int noteIndex) {
  if (!validNote(noteIndex)) return false;
  const double p = position - b.delay;
  if (p < 0) return false;
  const double n = b.note_values[static_cast<std::size_t>(noteIndex)];
  // Turns away a zero length, as in a BeatSync that sync_init() never filled, before it is divided
  // by.
  if (!(n > 0)) return false;
  // The beat just behind the position and the one just ahead of it.
  const double behind = std::floor(p / n) * n;
  // Testing the beat ahead accepts early hits. With 0.5 s notes, p = 1.49 has beats at 1.0 and 1.5
  // and passes, 0.01 off; p = 1.52 is 0.02 from 1.5, beyond the 0.0167 margin, and fails.
  return near(behind, p, b.margin) || near(behind + n, p, b.margin);
}

bool sync_check(const BeatSync& b, audio::VoiceId sound, int noteIndex) {
  const auto pos = trackPosition(sound);
  return pos && sync_check_at(b, *pos, noteIndex);
}

bool sync_check_time(const BeatSync& b, audio::VoiceId sound, double time) {
  const auto pos = trackPosition(sound);
  return pos && near(time, *pos, b.margin);
}

BeatPattern sync_pattern_create(const BeatSync& b, double startTime, const std::vector<int>& pattern) {
  BeatPattern p;
  p.pattern = pattern;
  p.size = static_cast<int>(pattern.size());
  p.pattern_times.push_back(startTime);
  for (std::size_t i = 1; i < pattern.size(); ++i) {
    const int prev = pattern[i - 1];
    // An invalid note counts as zero length, so the note after it falls at the same time. At 120
    // bpm, {2, 2, 3} from 1.0 gives 1.0, 1.5 and 2.0; the last note's own length is not used.
    const double length = validNote(prev) ? b.note_values[static_cast<std::size_t>(prev)] : 0;
    p.pattern_times.push_back(p.pattern_times.back() + length);
  }
  return p;
}

bool sync_pattern_check(const BeatSync& b, audio::VoiceId sound, BeatPattern& p) {
  if (p.position < 0 || p.position >= p.size || p.position >= static_cast<int>(p.pattern_times.size())) return false;
  // A missed note is not skipped: the cursor waits until the track is at that time again.
  if (!sync_check_time(b, sound, p.pattern_times[static_cast<std::size_t>(p.position)])) return false;
  if (++p.position >= p.size) sync_pattern_reset(p);
  return true;
}

// The times stay as they were, so the first note is due at its original place in the track.
void sync_pattern_reset(BeatPattern& p) { p.position = 0; }

}  // namespace fw::game
