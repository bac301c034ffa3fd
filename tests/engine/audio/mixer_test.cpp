// Playback: gains, priority, ids, restart, looping and position, on OpenAL's null output,
// on its loopback output (time moves only as the test renders) and with no device at all.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "engine/audio/mixer.hpp"
#include "engine/audio/pcm_source.hpp"
#include "engine/core/log.hpp"

using namespace fw::audio;

namespace {

// OpenAL reads its driver list once, at its first use: pick the null output before that.
const bool kNullDriver = (setenv("ALSOFT_DRIVERS", "null", 0), true);

// A steady sine, loud enough to measure.
Pcm sine(double seconds, double hz = 1000, int rate = 44100) {
  Pcm p;
  p.rate = rate;
  p.samples.resize(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < p.samples.size(); ++i)
    p.samples[i] = static_cast<std::int16_t>(16000 * std::sin(2 * std::numbers::pi * hz * i / rate));
  return p;
}

// A mixer whose time the test moves by rendering: deterministic, no sleeping.
struct Loopback {
  Mixer mixer{Mixer::Options{.output = Mixer::Output::Loopback, .voices = 8}};
  std::vector<float> buffer;

  // Renders `seconds` and answers the loudness (RMS) of the left channel over them.
  double run(double seconds) {
    EXPECT_TRUE(mixer.hasDevice());
    buffer.assign(static_cast<std::size_t>(seconds * 44100) * 2, 0.0f);
    mixer.render(buffer);
    mixer.update();
    double sum = 0;
    for (std::size_t i = 0; i < buffer.size(); i += 2) sum += buffer[i] * buffer[i];
    return std::sqrt(sum / (buffer.size() / 2.0));
  }
};

// A clock the test sets by hand, for the mixer without a device.
struct ManualClock {
  double t = 0;
  std::function<double()> fn() {
    return [this] { return t; };
  }
};

}  // namespace

TEST(Mixer, NullDeviceOpens) {
  Mixer m;
  ASSERT_TRUE(kNullDriver);
  EXPECT_TRUE(m.hasDevice());
  EXPECT_EQ(m.voiceCount(), 32);
}

TEST(Mixer, EffectiveGainIsInstanceTimesGroupTimesMaster) {
  struct Case {
    Group group;
    double instance, music, effects, master, expected;
  };
  const Case cases[] = {
      {Group::Music, 1, 1, 1, 1, 1},         {Group::Music, 0.5, 1, 0.2, 1, 0.5},
      {Group::Music, 0.5, 0.5, 1, 0.5, 0.125}, {Group::Effects, 0.8, 0.1, 0.5, 1, 0.4},
      {Group::Effects, 1, 1, 0, 1, 0},       {Group::Effects, 1, 1, 1, 0, 0},
      {Group::Effects, -2, 1, 1, 1, 0},      // a negative gain counts as silence
  };
  Mixer m;
  ASSERT_TRUE(m.hasDevice());
  const int music = m.addSound("sfx_BGM_test", Group::Music, sine(2));
  const int effect = m.addSound("sfx_test", Group::Effects, sine(2));
  for (const Case& c : cases) {
    m.setGroupGain(Group::Music, c.music);
    m.setGroupGain(Group::Effects, c.effects);
    m.setMasterGain(c.master);
    const VoiceId v = m.play(c.group == Group::Music ? music : effect, {.loop = true, .gain = c.instance});
    // Read back from the device: the gain it was actually given.
    EXPECT_NEAR(m.effectiveGain(v), c.expected, 1e-6) << c.instance << " " << c.music << " " << c.master;
    m.stop(v);
  }
}

TEST(Mixer, GroupAndMasterChangesReachPlayingVoices) {
  Mixer m;
  ASSERT_TRUE(m.hasDevice());
  const int music = m.addSound("sfx_BGM_test", Group::Music, sine(2));
  const int effect = m.addSound("sfx_test", Group::Effects, sine(2));
  const VoiceId track = m.play(music, {.priority = 100, .loop = true, .gain = 0.5});
  const VoiceId blip = m.play(effect, {.loop = true});
  m.setGroupGain(Group::Music, 0.4);
  EXPECT_NEAR(m.effectiveGain(track), 0.2, 1e-6);
  EXPECT_NEAR(m.effectiveGain(blip), 1.0, 1e-6);
  m.setMasterGain(0.5);
  EXPECT_NEAR(m.effectiveGain(track), 0.1, 1e-6);
  EXPECT_NEAR(m.effectiveGain(blip), 0.5, 1e-6);
  EXPECT_DOUBLE_EQ(m.groupGain(Group::Music), 0.4);
  EXPECT_DOUBLE_EQ(m.masterGain(), 0.5);
}

TEST(Mixer, GainsAreHeardInTheOutput) {
  Loopback lb;
  ASSERT_TRUE(lb.mixer.hasDevice());
  const int s = lb.mixer.addSound("sfx_BGM_test", Group::Music, sine(5));
  lb.mixer.play(s, {.loop = true});
  lb.run(0.1);  // let the device's own gain smoothing settle
  const double full = lb.run(0.2);
  EXPECT_GT(full, 0.1);
  lb.mixer.setGroupGain(Group::Music, 0.5);
  lb.mixer.setMasterGain(0.5);
  lb.run(0.1);
  EXPECT_NEAR(lb.run(0.2) / full, 0.25, 0.01);
  lb.mixer.setGroupGain(Group::Effects, 0.0);  // another group: no change
  lb.run(0.1);
  EXPECT_NEAR(lb.run(0.2) / full, 0.25, 0.01);
}

TEST(Mixer, InstanceGainFadesOverTime) {
  Loopback lb;
  const int s = lb.mixer.addSound("sfx_test", Group::Effects, sine(5));
  const VoiceId v = lb.mixer.play(s, {.loop = true});
  lb.mixer.setGain(v, 0.0, 1000);
  EXPECT_NEAR(lb.mixer.gain(v), 1.0, 1e-9);
  lb.run(0.25);
  EXPECT_NEAR(lb.mixer.gain(v), 0.75, 1e-3);
  EXPECT_NEAR(lb.mixer.effectiveGain(v), 0.75, 1e-3);
  lb.run(0.5);
  EXPECT_NEAR(lb.mixer.gain(v), 0.25, 1e-3);
  // A new target part-way through starts from where the fade had got to.
  lb.mixer.setGain(v, 1.0, 500);
  lb.run(0.25);
  EXPECT_NEAR(lb.mixer.gain(v), 0.625, 1e-3);
  lb.run(0.5);
  EXPECT_NEAR(lb.mixer.gain(v), 1.0, 1e-9);
  EXPECT_TRUE(lb.mixer.isPlaying(v));  // fading to silence would not have stopped it either
}

TEST(Mixer, FullPoolEvictsTheLowestPriorityOldestVoice) {
  Mixer m({.output = Mixer::Output::Default, .voices = 3});
  ASSERT_EQ(m.voiceCount(), 3);
  const int s = m.addSound("sfx_test", Group::Effects, sine(5));
  const VoiceId music = m.play(s, {.priority = 100, .loop = true});
  const VoiceId oldLow = m.play(s, {.priority = 0});
  const VoiceId newLow = m.play(s, {.priority = 0});
  // Full. An equal-priority newcomer takes the oldest of the lowest.
  const VoiceId a = m.play(s, {.priority = 0});
  EXPECT_TRUE(a.valid());
  EXPECT_FALSE(m.isPlaying(oldLow));
  EXPECT_TRUE(m.isPlaying(newLow));
  EXPECT_TRUE(m.isPlaying(music));
  // A higher newcomer still takes a lowest voice, never the music.
  const VoiceId b = m.play(s, {.priority = 50});
  EXPECT_FALSE(m.isPlaying(newLow));
  EXPECT_TRUE(m.isPlaying(a));
  EXPECT_TRUE(m.isPlaying(music));
  // Below every playing voice: it does not start and nothing yields.
  m.stop(a);
  m.play(s, {.priority = 60});
  const VoiceId refused = m.play(s, {.priority = 10});
  EXPECT_FALSE(refused.valid());
  EXPECT_TRUE(m.isPlaying(b));
  EXPECT_TRUE(m.isPlaying(music));
  EXPECT_EQ(m.playingCount(), 3);
}

TEST(Mixer, StaleIdsNeverReachALaterVoice) {
  Mixer m({.output = Mixer::Output::Default, .voices = 1});
  const int s = m.addSound("sfx_test", Group::Effects, sine(5));
  const VoiceId first = m.play(s, {.gain = 0.3});
  m.stop(first);
  const VoiceId second = m.play(s, {.gain = 0.6});
  ASSERT_EQ(first.slot(), second.slot());  // the same voice, reused
  EXPECT_NE(first, second);
  EXPECT_FALSE(m.isPlaying(first));
  EXPECT_EQ(m.soundOf(first), kNoSound);
  // Nothing done through the old id touches the new voice.
  m.setGain(first, 0.0);
  m.setPitch(first, 2.0);
  m.setPosition(first, 3.0);
  m.stop(first);
  EXPECT_TRUE(m.isPlaying(second));
  EXPECT_NEAR(m.effectiveGain(second), 0.6, 1e-6);
  EXPECT_DOUBLE_EQ(m.pitch(second), 1.0);
  EXPECT_LT(m.position(second), 1.0);
  EXPECT_EQ(m.soundOf(second), s);
}

TEST(Mixer, FinishedVoiceIdsGoStale) {
  Loopback lb;
  const int s = lb.mixer.addSound("sfx_test", Group::Effects, sine(0.1));
  const VoiceId v = lb.mixer.play(s);
  EXPECT_TRUE(lb.mixer.isPlaying(v));
  lb.run(0.15);
  EXPECT_FALSE(lb.mixer.isPlaying(v));
  EXPECT_FALSE(lb.mixer.isPlaying(s));
  const VoiceId later = lb.mixer.play(s);
  lb.mixer.stop(v);
  EXPECT_TRUE(lb.mixer.isPlaying(later));
}

TEST(Mixer, RestartStopsEveryInstanceOfThatSoundOnly) {
  Mixer m;
  const int hover = m.addSound("sfx_ui_hover", Group::Effects, sine(1));
  const int other = m.addSound("sfx_other", Group::Effects, sine(1));
  const VoiceId h1 = m.play(hover);
  const VoiceId h2 = m.play(hover);
  const VoiceId o = m.play(other);
  const VoiceId h3 = m.restart(hover);
  EXPECT_FALSE(m.isPlaying(h1));
  EXPECT_FALSE(m.isPlaying(h2));
  EXPECT_TRUE(m.isPlaying(h3));
  EXPECT_TRUE(m.isPlaying(o));
  EXPECT_EQ(m.playingCount(), 2);
  EXPECT_LT(m.position(h3), 0.5);  // from the beginning
}

TEST(Mixer, StopSoundStopsEveryInstanceOfIt) {
  Mixer m;
  const int a = m.addSound("sfx_a", Group::Effects, sine(1));
  const int b = m.addSound("sfx_b", Group::Music, sine(1));
  const VoiceId a1 = m.play(a), a2 = m.play(a, {.loop = true}), b1 = m.play(b);
  EXPECT_TRUE(m.isPlaying(a));
  m.stopSound(a);
  EXPECT_FALSE(m.isPlaying(a));
  EXPECT_FALSE(m.isPlaying(a1));
  EXPECT_FALSE(m.isPlaying(a2));
  EXPECT_TRUE(m.isPlaying(b1));
  m.stopAll();
  EXPECT_FALSE(m.isPlaying(b));
  EXPECT_EQ(m.playingCount(), 0);
}

TEST(Mixer, LoopingAndTrackPosition) {
  Loopback lb;
  Mixer& m = lb.mixer;
  const int s = m.addSound("sfx_BGM_test", Group::Music, sine(0.5));
  EXPECT_DOUBLE_EQ(m.soundLength(s), 0.5);
  const VoiceId loop = m.play(s, {.loop = true});
  const VoiceId once = m.play(s);
  lb.run(0.3);
  EXPECT_NEAR(m.position(loop), 0.3, 0.01);
  lb.run(0.4);  // 0.7 s in: the loop is on its second pass, the other one is over
  EXPECT_TRUE(m.isPlaying(loop));
  EXPECT_NEAR(m.position(loop), 0.2, 0.01);
  EXPECT_FALSE(m.isPlaying(once));
  EXPECT_EQ(m.position(once), 0.0);

  m.setPosition(loop, 0.45);
  EXPECT_NEAR(m.position(loop), 0.45, 0.001);
  lb.run(0.1);
  EXPECT_NEAR(m.position(loop), 0.05, 0.01);
  m.setPosition(loop, 1.1);  // a looping sound wraps
  EXPECT_NEAR(m.position(loop), 0.1, 0.001);

  const VoiceId late = m.play(s, {.offset = 0.4});
  lb.run(0.05);
  EXPECT_NEAR(m.position(late), 0.45, 0.01);
  m.setPosition(late, 0.6);  // past the end of a sound that does not loop: it is over
  EXPECT_FALSE(m.isPlaying(late));
}

TEST(Mixer, PitchSpeedsPlayUp) {
  Loopback lb;
  const int s = lb.mixer.addSound("sfx_test", Group::Effects, sine(1.0));
  const VoiceId v = lb.mixer.play(s, {.pitch = 2.0});
  lb.run(0.25);
  EXPECT_NEAR(lb.mixer.position(v), 0.5, 0.01);
  lb.run(0.3);
  EXPECT_FALSE(lb.mixer.isPlaying(v));
}

TEST(Mixer, SoundsByNameAndIndex) {
  fw::log::LogCapture log;
  Mixer m({.output = Mixer::Output::None});
  const int a = m.addSound("sfx_a", Group::Effects, sine(1));
  const int b = m.addSound("sfx_BGM_b", Group::Music, sine(2));
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(m.find("sfx_BGM_b"), b);
  EXPECT_EQ(m.soundName(b), "sfx_BGM_b");
  EXPECT_EQ(m.soundGroup(b), Group::Music);
  EXPECT_EQ(m.find("sfx_missing"), kNoSound);
  EXPECT_TRUE(log.contains("sfx_missing"));
  EXPECT_EQ(m.findQuiet("sfx_missing2"), kNoSound);
  EXPECT_FALSE(log.contains("sfx_missing2"));
  EXPECT_TRUE(m.isPlaying(m.play("sfx_a")));
  EXPECT_FALSE(m.play("sfx_missing").valid());
  EXPECT_FALSE(m.play(7).valid());
  EXPECT_FALSE(m.play(kNoSound).valid());
  EXPECT_EQ(m.soundName(7), "");
  EXPECT_EQ(m.soundLength(-4), 0.0);
}

// ---- no device ----------------------------------------------------------------------------
TEST(SilentMixer, AFailedDeviceLeavesEveryCallSafe) {
  fw::log::LogCapture log;
  ManualClock clock;
  Mixer m({.output = Mixer::Output::Default, .device = "no such sound card", .voices = 4, .clock = clock.fn()});
  EXPECT_FALSE(m.hasDevice());
  EXPECT_TRUE(log.contains("no sound device"));
  const int s = m.addSound("sfx_test", Group::Effects, sine(0.5));
  const int track = m.addSound("sfx_BGM_test", Group::Music, sine(2));
  const int empty = m.addSound("sfx_empty", Group::Effects, Pcm{});

  const VoiceId once = m.play(s, {.gain = 0.5});
  const VoiceId loop = m.play(track, {.priority = 100, .loop = true});
  EXPECT_TRUE(once.valid());
  EXPECT_TRUE(m.isPlaying(once));
  m.setGroupGain(Group::Effects, 0.5);
  m.setMasterGain(0.8);
  EXPECT_NEAR(m.effectiveGain(once), 0.2, 1e-9);

  clock.t = 0.3;
  EXPECT_NEAR(m.position(once), 0.3, 1e-9);
  clock.t = 0.6;  // its length has passed
  EXPECT_FALSE(m.isPlaying(once));
  EXPECT_FALSE(m.isPlaying(s));
  EXPECT_TRUE(m.isPlaying(loop));

  clock.t = 2.5;
  EXPECT_NEAR(m.position(loop), 0.5, 1e-9);
  m.setPitch(loop, 2.0);
  clock.t = 3.0;
  EXPECT_NEAR(m.position(loop), 1.5, 1e-9);
  m.setPosition(loop, 0.25);
  EXPECT_NEAR(m.position(loop), 0.25, 1e-9);

  // A sound with no samples answers an id that is already over.
  const VoiceId none = m.play(empty);
  EXPECT_TRUE(none.valid());
  EXPECT_FALSE(m.isPlaying(none));

  m.setGain(loop, 0.0, 500);
  clock.t = 3.25;
  m.update();
  EXPECT_NEAR(m.gain(loop), 0.5, 1e-9);
  m.restart(track, {.loop = true});
  EXPECT_FALSE(m.isPlaying(loop));
  EXPECT_TRUE(m.isPlaying(track));
  m.stopSound(track);
  m.stopAll();
  std::vector<float> out(64, 1.0f);
  m.render(out);  // no loopback: silence
  EXPECT_EQ(out, std::vector<float>(64, 0.0f));
  EXPECT_EQ(m.playingCount(), 0);
}

TEST(SilentMixer, PriorityAndStaleIdsHoldWithoutADevice) {
  ManualClock clock;
  Mixer m({.output = Mixer::Output::None, .voices = 2, .clock = clock.fn()});
  const int s = m.addSound("sfx_test", Group::Effects, sine(1));
  const VoiceId high = m.play(s, {.priority = 5, .loop = true});
  const VoiceId low = m.play(s, {.priority = 1});
  EXPECT_FALSE(m.play(s, {.priority = 0}).valid());
  const VoiceId taker = m.play(s, {.priority = 1});
  EXPECT_FALSE(m.isPlaying(low));
  EXPECT_TRUE(m.isPlaying(high));
  clock.t = 1.5;  // the taker has finished: its voice is free again
  EXPECT_FALSE(m.isPlaying(taker));
  const VoiceId next = m.play(s, {.priority = 0});
  EXPECT_TRUE(m.isPlaying(next));
  m.stop(taker);
  m.stop(low);
  EXPECT_TRUE(m.isPlaying(next));
}

namespace {
// Samples read on demand, counting the reads.
struct CountedPcm : DeferredPcm {
  std::shared_ptr<const Pcm> pcm = std::make_shared<Pcm>(sine(0.5));
  int loads = 0;
  double seconds() const override { return pcm->seconds(); }
  std::shared_ptr<const Pcm> load() override {
    ++loads;
    return pcm;
  }
};
}  // namespace

// A deferred sound is read once, when first played on a device, and sounds as a whole one
// does; a mixer without a device plays it silent without ever reading it.
TEST(Mixer, DeferredSoundsAreReadOnceOnTheirFirstPlay) {
  auto samples = std::make_shared<CountedPcm>();
  Loopback lb, whole;
  const int s = lb.mixer.addDeferred("later", Group::Effects, samples);
  const int w = whole.mixer.addSound("now", Group::Effects, *samples->pcm);
  EXPECT_DOUBLE_EQ(lb.mixer.soundLength(s), whole.mixer.soundLength(w));
  EXPECT_EQ(samples->loads, 0);
  const VoiceId v = lb.mixer.play(s, {.offset = 0.1});
  whole.mixer.play(w, {.offset = 0.1});
  EXPECT_EQ(samples->loads, 1);
  EXPECT_GT(lb.run(0.2), 0.1);
  whole.run(0.2);
  EXPECT_EQ(lb.buffer, whole.buffer);
  lb.mixer.stop(v);
  lb.mixer.play(s, {});
  EXPECT_EQ(samples->loads, 1);
  EXPECT_GT(lb.run(0.1), 0.1);

  auto unread = std::make_shared<CountedPcm>();
  Mixer silent({.output = Mixer::Output::None});
  const int q = silent.addDeferred("later", Group::Effects, unread);
  EXPECT_TRUE(silent.isPlaying(silent.play(q, {})));
  EXPECT_EQ(unread->loads, 0);
}

