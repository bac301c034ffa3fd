#pragma once
// Beat helpers: note lengths from a tempo, and tests of a playing track's position against
// them (beat fishing's metronome). All times are in seconds of the track.
//
//   BeatSync b = sync_init(120);            // quarter note 0.5 s, one frame of margin
//   if (sync_check(b, voice, 2)) ...        // the track is on a quarter-note beat
//   BeatPattern p = sync_pattern_create(b, 1.0, {2, 2, 3});
//   if (sync_pattern_check(b, voice, p))    // the next note of the pattern is due
//
// Without sound (no mixer) no track plays, and every check answers false.
#include <array>
#include <vector>

#include "engine/audio/mixer.hpp"

namespace fw::game {

// Indices into BeatSync::note_values.
enum Note : int {
  kWhole, kHalf, kQuarter, kEighth, kSixteenth, kThirtySecond, kSixtyFourth,
  kTripletWhole, kTripletHalf, kTripletQuarter, kTripletEighth, kTripletSixteenth, kTripletThirtySecond,
  kTripletSixtyFourth,
  kNoteCount
};

struct BeatSync {
  double bpm = 120;
  double margin = 1.0 / 60;  // one frame either side counts as on the beat
  double delay = 0;          // where the first beat falls in the track
  // Whole to sixty-fourth notes, then the same as triplets (two thirds as long).
  std::array<double, kNoteCount> note_values{};
};

struct BeatPattern {
  int position = 0;                 // the next note to wait for
  std::vector<double> pattern_times;  // when each note of the pattern falls in the track
  std::vector<int> pattern;           // note indices
  int size = 0;
};

BeatSync sync_init(double bpm, double delay = 0);

// Whether the track's position (less the delay) is within the margin of a multiple of the
// note's length. False before the delay has passed and for an index outside the notes.
bool sync_check(const BeatSync& b, audio::VoiceId sound, int noteIndex);
bool sync_check_at(const BeatSync& b, double position, int noteIndex);

// Whether `time` is within the margin of the track's position (the delay is not applied).
bool sync_check_time(const BeatSync& b, audio::VoiceId sound, double time);

// Note n + 1 falls one length of note n after note n; the first falls at startTime.
BeatPattern sync_pattern_create(const BeatSync& b, double startTime, const std::vector<int>& pattern);
// True when the pattern's next note is due now; it then moves to the following note, back
// to the first after the last. False for an empty pattern.
bool sync_pattern_check(const BeatSync& b, audio::VoiceId sound, BeatPattern& p);
void sync_pattern_reset(BeatPattern& p);

}  // namespace fw::game
