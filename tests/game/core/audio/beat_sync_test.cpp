// Beat helpers: note lengths from a tempo, beat checks at track positions, patterns.
#include "game/core/audio/beat_sync.hpp"

#include <gtest/gtest.h>

#include "music_fixture.hpp"

using namespace fw::game;
using mtest::MusicWorld;

TEST(BeatSync, NoteLengthsFromTheTempo) {
  const BeatSync b = sync_init(120);
  EXPECT_EQ(b.bpm, 120);
  EXPECT_DOUBLE_EQ(b.margin, 1.0 / 60);
  EXPECT_EQ(b.delay, 0);
  const double expected[kNoteCount] = {2,       1,       0.5,      0.25,     0.125,     0.0625,    0.03125,
                                       4.0 / 3, 2.0 / 3, 1.0 / 3, 1.0 / 6, 1.0 / 12, 1.0 / 24, 1.0 / 48};
  for (int i = 0; i < kNoteCount; ++i) EXPECT_DOUBLE_EQ(b.note_values[static_cast<std::size_t>(i)], expected[i]) << i;
  EXPECT_EQ(sync_init(90, 0.25).delay, 0.25);
}

TEST(BeatSync, ChecksAPositionAgainstTheBeatsOfANote) {
  struct Case {
    double bpm, delay, position;
    int note;
    bool onBeat;
  };
  const Case cases[] = {
      {120, 0, 2.0, kQuarter, true},
      {120, 0, 2.1, kQuarter, false},
      {120, 0, 2.016, kQuarter, true},   // within a frame after the beat
      {120, 0, 2.017, kQuarter, false},  // just over a frame
      {120, 0, 2.49, kQuarter, true},    // within a frame before the next beat
      {120, 0, 0, kWhole, true},
      {120, 0, 1.0, kWhole, false},
      {120, 0, 1.0, kHalf, true},
      {120, 0, 1.0, kTripletQuarter, true},    // three triplets make a second at 120
      {120, 0, 0.5, kTripletQuarter, false},
      {120, 0.3, 0.8, kQuarter, true},   // the beats start at the delay
      {120, 0.3, 1.0, kQuarter, false},
      {120, 0.3, 0.29, kQuarter, false},  // before the delay: never on a beat
      {120, 0, 2.0, -1, false},
      {120, 0, 2.0, kNoteCount, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sync_check_at(sync_init(c.bpm, c.delay), c.position, c.note), c.onBeat)
        << c.bpm << " bpm, delay " << c.delay << ", at " << c.position << ", note " << c.note;
}

TEST_F(MusicWorld, BeatChecksReadTheTrackPosition) {
  startAtTitle();
  const fw::audio::VoiceId track = mix.play("sfx_BGM_dungeon", {.loop = true});
  const BeatSync b = sync_init(120);
  mix.setPosition(track, 2.0);
  EXPECT_TRUE(sync_check(b, track, kQuarter));
  EXPECT_TRUE(sync_check_time(b, track, 2.01));
  mix.setPosition(track, 2.1);
  EXPECT_FALSE(sync_check(b, track, kQuarter));
  EXPECT_FALSE(sync_check_time(b, track, 2.0));

  // Pattern: notes at 1.0, then a quarter later, then an eighth later; then round again.
  BeatPattern p = sync_pattern_create(b, 1.0, {kQuarter, kEighth, kQuarter});
  EXPECT_EQ(p.size, 3);
  EXPECT_EQ(p.pattern_times, (std::vector<double>{1.0, 1.5, 1.75}));
  const struct {
    double at;
    bool due;
    int positionAfter;
  } steps[] = {{0.9, false, 0}, {1.0, true, 1}, {1.0, false, 1}, {1.5, true, 2}, {1.75, true, 0}, {1.5, false, 0}};
  for (const auto& s : steps) {
    mix.setPosition(track, s.at);
    EXPECT_EQ(sync_pattern_check(b, track, p), s.due) << s.at;
    EXPECT_EQ(p.position, s.positionAfter) << s.at;
  }
  p.position = 2;
  sync_pattern_reset(p);
  EXPECT_EQ(p.position, 0);

  BeatPattern empty = sync_pattern_create(b, 1.0, {});
  mix.setPosition(track, 1.0);
  EXPECT_FALSE(sync_pattern_check(b, track, empty));

  // No sound at all: nothing is on the beat.
  fw::game::setMixer(nullptr);
  mix.setPosition(track, 2.0);
  EXPECT_FALSE(sync_check(b, track, kQuarter));
}
