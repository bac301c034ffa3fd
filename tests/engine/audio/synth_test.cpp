// The synthesiser: tone shapes, recipe and song reading, timing and determinism.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/sfx.hpp"
#include "engine/audio/song.hpp"
#include "engine/audio/tone.hpp"

using namespace fw::audio;

namespace {

// Renders short tones, effects and songs from small recipes and checks the samples by measurement:
// zero crossings for pitch, RMS for loudness and silence, sample counts for length. Tone tests
// call the renderer directly at this rate, while effect and song tests go from text through the
// parser to the renderer. Tests with valid recipes use helpers that fail on any parse error, and
// tests of mistakes call the parsers themselves and look through the error list.
constexpr int kRate = 44100;

// hold is the time before the release starts. toneSamples() adds the release, so the buffer covers
// the whole tone.
std::vector<float> renderHeld(const Tone& t, double hz, double hold) {
  std::vector<float> out(toneSamples(t, hold, kRate));
  renderTone(t, hz, hold, kRate, out);
  return out;
}

// Rising zero crossings per second over [from, to) seconds: the pitch of a plain wave.
double measuredHz(const std::vector<float>& s, int rate, double from, double to) {
  // The result moves in steps of 1 / (to - from): 2.5 Hz for a 0.4 s window but 10 Hz for 0.1 s,
  // which is why callers with short windows allow a wider error.
  const auto a = static_cast<std::size_t>(from * rate), b = static_cast<std::size_t>(to * rate);
  int rises = 0;
  for (std::size_t i = a + 1; i < b && i < s.size(); ++i)
    if (s[i - 1] < 0 && s[i] >= 0) ++rises;
  return rises / (to - from);
}

// Root mean square with full scale as 1, so a steady sine of amplitude A gives about 0.71 A. An
// empty range gives 0. The end is not checked against the buffer, so callers must stay inside it.
double rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += (s[i] / 32768.0) * (s[i] / 32768.0);
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}

SfxRecipe sfx(const std::string& text) {
  std::vector<std::string> errors;
  SfxRecipe r = parseSfx(text, errors);
  // errors.front() is evaluated only when the check fails, that is when there is an error to show,
  // so an empty list is no problem here.
  EXPECT_TRUE(errors.empty()) << errors.front();
  return r;
}

Song song(const std::string& text) {
  std::vector<std::string> errors;
  Song s = parseSong(text, errors);
  EXPECT_TRUE(errors.empty()) << errors.front();
  return s;
}

}  // namespace

TEST(Tone, NoteNames) {
  struct Case {
    const char* name;
    double hz;
  };
  // Sharps and flats of the same pitch must agree. The octave number belongs to the letter, so Cb4
  // lies just below C4 and equals B3.
  const Case cases[] = {{"A4", 440.0}, {"A5", 880.0}, {"C4", 261.626}, {"C#4", 277.183},
                        {"Db4", 277.183}, {"B3", 246.942}, {"Cb4", 246.942}, {"E6", 1318.51}};
  for (const Case& c : cases) {
    double hz = 0;
    ASSERT_TRUE(noteFrequency(c.name, hz)) << c.name;
    EXPECT_NEAR(hz, c.hz, 0.01) << c.name;
  }
  // Covers a missing octave, a wrong letter or case, trailing text, an octave past the range, and
  // a number too large for an int.
  for (const char* bad : {"", "A", "H4", "a4", "C#", "C4x", "kick", "C11", "C999999999999"}) {
    double hz = 0;
    EXPECT_FALSE(noteFrequency(bad, hz)) << bad;
  }
}

TEST(Tone, PitchFollowsFrequencySlideAndArpeggio) {
  Tone t;
  t.wave = Wave::Sine;
  EXPECT_NEAR(measuredHz(renderHeld(t, 440, 0.5), kRate, 0.05, 0.45), 440, 5);

  Tone slide = t;
  slide.slide = 12;  // an octave a second: 440 Hz at the start, 880 Hz after a second
  const auto s = renderHeld(slide, 440, 1.0);
  // The pitch moves within the window, so its middle is taken as the expected value: 440 * 2^0.05
  // is about 455 Hz, and 440 * 2^0.95 about 850 Hz.
  EXPECT_NEAR(measuredHz(s, kRate, 0.0, 0.1), 440 * std::exp2(0.05), 12);
  EXPECT_NEAR(measuredHz(s, kRate, 0.9, 1.0), 440 * std::exp2(0.95), 20);

  Tone arp = t;
  arp.arp = {0, 12};
  arp.arpStep = 0.25;
  const auto a = renderHeld(arp, 440, 0.5);
  // The windows keep 0.02 s clear of the step at 0.25 s, so neither one mixes the two notes.
  EXPECT_NEAR(measuredHz(a, kRate, 0.02, 0.24), 440, 10);
  EXPECT_NEAR(measuredHz(a, kRate, 0.27, 0.49), 880, 10);

  Tone rep = arp;
  rep.repeat = 0.25;  // the arpeggio starts over each quarter second: never reaches the octave
  // A step of 0.3 s is longer than the 0.25 s round. At 0.27 s the tone is only 0.02 s into its
  // second round and so still on the first note.
  rep.arpStep = 0.3;
  EXPECT_NEAR(measuredHz(renderHeld(rep, 440, 0.5), kRate, 0.27, 0.49), 440, 10);
}

TEST(Tone, SquareDutyAndEnvelopeShape) {
  Tone t;
  // The wave is left at its default, which has to be square for the duty check below to hold.
  t.duty = 0.25;
  t.attack = 0.01;
  t.release = 0.1;
  const auto s = renderHeld(t, 100, 0.5);
  ASSERT_EQ(s.size(), toneSamples(t, 0.5, kRate));
  // Hold and release make up the length, 0.5 + 0.1 s. The attack runs inside the hold and adds
  // nothing.
  EXPECT_EQ(s.size(), static_cast<std::size_t>(std::ceil(0.6 * kRate)));

  // Counts positive samples from 0.1 s to 0.4 s, thirty full cycles of 100 Hz, clear of attack and
  // release. A duty of 0.25 keeps about 110 of the 441 samples in each cycle high.
  const auto high = std::count_if(s.begin() + kRate / 10, s.begin() + kRate * 4 / 10, [](float v) { return v > 0; });
  EXPECT_NEAR(static_cast<double>(high) / (kRate * 3 / 10), 0.25, 0.02);

  auto peakIn = [&](double from, double to) {
    float p = 0;
    for (auto i = static_cast<std::size_t>(from * kRate); i < static_cast<std::size_t>(to * kRate); ++i)
      p = std::max(p, std::abs(s[i]));
    return p;
  };
  EXPECT_LT(peakIn(0, 0.002), 0.3f);      // still rising through the attack
  EXPECT_GT(peakIn(0.1, 0.4), 0.95f);     // full while held
  EXPECT_LT(peakIn(0.595, 0.6), 0.01f);   // faded out by the end of the release
}

TEST(Tone, NoiseFollowsItsSeed) {
  Tone t;
  t.wave = Wave::Noise;
  const auto a = renderHeld(t, 4000, 0.05);
  // Compared exactly, with no tolerance, because cached samples are only valid if rendering
  // repeats to the bit.
  EXPECT_EQ(a, renderHeld(t, 4000, 0.05));
  t.seed = 7;
  EXPECT_NE(a, renderHeld(t, 4000, 0.05));
}

TEST(Tone, LowPassQuietensHighNotes) {
  Tone t;
  t.wave = Wave::Saw;
  const auto open = renderHeld(t, 3000, 0.2);
  // The cutoff lies ten times below the note itself, so the fundamental is damped along with its
  // overtones.
  t.lowpass = 300;
  const auto closed = renderHeld(t, 3000, 0.2);
  auto energy = [](const std::vector<float>& s) {
    double e = 0;
    for (float v : s) e += v * v;
    return e;
  };
  // Energy is a sum of squares: 5% of it means less than about 22% of the amplitude.
  EXPECT_LT(energy(closed), energy(open) * 0.05);
}

TEST(Sfx, LayersDelaysAndLength) {
  const SfxRecipe r = sfx(R"(
    volume = 0.5
    wave = sine
    note = A4
    hold = 0.1
    release = 0.05
    [layer]
    delay = 0.3
    wave = sine
    freq = 880
    hold = 0.1
    release = 0.05
  )");
  // Tone settings before the first [layer] header make up a layer of their own, so one header
  // gives two layers. The volume belongs to the whole recipe.
  ASSERT_EQ(r.layers.size(), 2u);
  EXPECT_DOUBLE_EQ(r.volume, 0.5);
  // The later layer sets the length: 0.3 delay + 0.1 hold + 0.05 release.
  EXPECT_NEAR(sfxSeconds(r), 0.45, 1e-3);
  const Pcm p = renderSfx(r);
  EXPECT_EQ(p.rate, 44100);
  EXPECT_NEAR(p.seconds(), 0.45, 1e-3);
  const auto at = [&](double s) { return static_cast<std::size_t>(s * p.rate); };
  EXPECT_GT(rms(p.samples, at(0.02), at(0.1)), 0.2);   // first layer
  EXPECT_LT(rms(p.samples, at(0.16), at(0.29)), 0.001); // the gap between them
  EXPECT_GT(rms(p.samples, at(0.32), at(0.4)), 0.2);   // second layer
}

TEST(Sfx, EchoRepeatsAfterTheDrySound) {
  const char* dry = "wave = sine\nhold = 0.05\nrelease = 0.01\n";
  const Pcm plain = renderSfx(sfx(dry));
  const Pcm echoed = renderSfx(sfx(std::string(dry) + "echo_time = 0.2\necho_feedback = 0.5\necho_mix = 0.5\n"));
  // The dry sound lasts 0.06 s. The render must grow by more than 0.4 s to have room for the
  // repeats at 0.2 s and 0.4 s.
  EXPECT_GT(echoed.seconds(), plain.seconds() + 0.4);
  const auto at = [&](double s) { return static_cast<std::size_t>(s * echoed.rate); };
  // The stretch between the end of the dry sound and the first repeat must be silent.
  EXPECT_LT(rms(echoed.samples, at(0.1), at(0.19)), 0.001);
  EXPECT_GT(rms(echoed.samples, at(0.2), at(0.25)), 0.1);  // first repeat
  EXPECT_GT(rms(echoed.samples, at(0.4), at(0.45)), 0.05); // second, quieter
}

TEST(Sfx, SameRecipeSameSamples) {
  // Puts noise, slide, vibrato, both filters and a looping arpeggio into one recipe. Each side is
  // parsed and rendered afresh, so state left over from the first render would show as a
  // difference.
  const std::string text = "wave = noise\nnote = C6\nslide = -30\nvibrato_depth = 2\nlowpass = 2000\nresonance = 0.5\n"
                           "[layer]\nwave = square\nduty_sweep = 2\narp = 0 3 7\narp_loop = true\nhighpass = 200\n";
  EXPECT_EQ(renderSfx(sfx(text)).samples, renderSfx(sfx(text)).samples);
}

TEST(Sfx, MistakesAreReportedByLine) {
  struct Case {
    const char* text;
    const char* fragment;
  };
  const Case cases[] = {
      {"wave = sine\nbogus = 1\n", "line 2: unknown setting 'bogus'"},
      {"wave = organ\n", "line 1: bad value for wave"},
      {"note = H4\n", "bad value for note"},
      {"hold = -1\n", "bad value for hold"},
      {"attack = fast\n", "bad value for attack"},
      {"rate = 100\nwave = sine\n", "bad value for rate"},
      {"volume = 1\n", "no layer"},
      {"[voice]\nwave = sine\n", "unknown block [voice]"},
      {"wave = sine\nC4 E4\n", "stray text"},
      // Values no sound needs and rendering cannot take (sample counts past any size).
      {"release = 1e300\n", "line 1: bad value for release: '1e300'"},
      {"attack = inf\n", "bad value for attack"},
      {"freq = nan\n", "bad value for freq"},
      {"hold = 61\n", "bad value for hold"},
      {"delay = 1e20\n", "bad value for delay"},
      {"arp_step = -1\n", "bad value for arp_step"},
      {"arp = 0 1e9\n", "bad value for arp"},
      {"lowpass = 1e12\n", "bad value for lowpass"},
      {"volume = nan\nwave = sine\n", "bad value for volume"},
  };
  // One matching message is enough, since a mistake may cause further errors, such as a missing
  // layer.
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    parseSfx(c.text, errors);
    const bool found = std::any_of(errors.begin(), errors.end(),
                                   [&](const std::string& e) { return e.find(c.fragment) != std::string::npos; });
    EXPECT_TRUE(found) << c.text << " -> " << (errors.empty() ? "(no error)" : errors.front());
  }
}

namespace {
// 120 bpm at 2 rows a beat: a row is a quarter second. `top` adds song settings.
std::string songText(const std::string& body, const std::string& top = "") {
  return "tempo = 120\nrows_per_beat = 2\nrate = 8000\n" + top +
         "[instrument beep]\nwave = sine\nattack = 0.001\nrelease = 0.003\n" + body;
}
}  // namespace

TEST(Song, RowsTimingAndRepeats) {
  const Song s = song(songText(R"(
    [phrase a]
    A4*2 - | . C5+E5
    [channel one]
    instrument = beep
    order = a a+12*2
  )"));
  ASSERT_EQ(s.phrases.size(), 1u);
  const Phrase& a = s.phrases[0];
  // A4*2 fills two rows, one that plays and one that rings on. With the release, the dot and the
  // chord that makes five; the bar line is not a row.
  ASSERT_EQ(a.rows.size(), 5u);
  EXPECT_EQ(a.rows[0].kind, Row::Kind::Play);
  EXPECT_EQ(a.rows[1].kind, Row::Kind::Ring);
  EXPECT_EQ(a.rows[2].kind, Row::Kind::Release);
  EXPECT_EQ(a.rows[4].hits.size(), 2u);
  // The *2 applies to the transposed phrase, giving a, a+12, a+12: three times five rows.
  ASSERT_EQ(s.channels[0].order.size(), 3u);
  EXPECT_EQ(s.channels[0].order[2].transpose, 12);
  EXPECT_EQ(songRows(s), 15);
  EXPECT_DOUBLE_EQ(rowSeconds(s), 0.25);
  const Pcm p = renderSong(s);
  // 15 * 0.25 * 8000 is 30000 samples. The song ends with its last row, with nothing added for a
  // release.
  EXPECT_EQ(p.samples.size(), static_cast<std::size_t>(15 * 0.25 * 8000));
}

TEST(Song, NotesRingUntilTheNextEventAndTransposeMovesThem) {
  const Song s = song(songText(R"(
    [phrase a]
    A4 . . - . . . .
    [channel one]
    instrument = beep
    order = a a+12
  )"));
  const Pcm p = renderSong(s);
  // Only the signs matter to measuredHz(), so the 16-bit values are not scaled.
  std::vector<float> f(p.samples.begin(), p.samples.end());
  // Rows 0-2 sound (three quarter-seconds), rows 3-7 are silent, then the octave above.
  EXPECT_NEAR(measuredHz(f, p.rate, 0.05, 0.7), 440, 6);
  const auto at = [&](double sec) { return static_cast<std::size_t>(sec * p.rate); };
  EXPECT_GT(rms(p.samples, at(0.6), at(0.74)), 0.1);
  EXPECT_LT(rms(p.samples, at(0.8), at(1.95)), 0.001);
  EXPECT_NEAR(measuredHz(f, p.rate, 2.05, 2.7), 880, 6);
}

TEST(Song, ShorterChannelsStartOver) {
  const Song s = song(songText(R"(
    [instrument ping]
    wave = sine
    note = A5
    hold = 0.05
    release = 0.1
    [phrase rest]
    . . . . . . . .
    [phrase hit]
    ping . . .
    [channel long]
    order = rest
    [channel short]
    order = hit
  )"));
  // The longest channel sets the length: eight rows against the short channel's four, which
  // therefore plays twice, at 0 s and 1 s.
  EXPECT_EQ(songRows(s), 8);
  const Pcm p = renderSong(s);
  ASSERT_EQ(p.samples.size(), 16000u);  // two seconds
  const auto at = [&](double sec) { return static_cast<std::size_t>(sec * p.rate); };
  EXPECT_GT(rms(p.samples, at(0.0), at(0.1)), 0.1);
  // ping has a hold of its own and is over after 0.15 s, although no release row follows it.
  EXPECT_LT(rms(p.samples, at(0.5), at(0.95)), 0.001);
  EXPECT_GT(rms(p.samples, at(1.0), at(1.1)), 0.1);  // the short channel came round again
}

TEST(Song, TailsPastTheEndWrapToTheStart) {
  // The only note starts on the last row and rings on past the end of the loop: playing
  // the loop again, its ring must be heard at the start rather than cut off.
  const Song s = song(songText(R"(
    [instrument bell]
    wave = sine
    note = A5
    hold = 0.05
    release = 0.6
    [phrase a]
    . . . bell
    [channel c]
    order = a
  )", "echo_time = 0.3\necho_feedback = 0.5\necho_mix = 0.5\n"));
  const Pcm p = renderSong(s);
  // Four rows make one second. The bell starts at 0.75 s and sounds until 1.4 s, so its last 0.4 s
  // belong at the start of the loop.
  ASSERT_EQ(p.samples.size(), 8000u);
  const auto at = [&](double sec) { return static_cast<std::size_t>(sec * p.rate); };
  EXPECT_GT(rms(p.samples, at(0.05), at(0.2)), 0.02);
  // The echo of the note wraps too: nothing in the loop is ever silent for long.
  EXPECT_GT(rms(p.samples, at(0.5), at(0.7)), 0.005);
}

TEST(Song, SameTextSameSamples) {
  // Mixes plain notes, a chord, and a noise instrument both at its own note and at one given after
  // the colon. Playing the phrase three times would show noise that depends on earlier renders.
  const std::string text = songText(R"(
    [instrument hiss]
    wave = noise
    note = C7
    hold = 0.02
    [phrase a]
    A4 hiss C5+E5 hiss:C6
    [channel one]
    instrument = beep
    order = a*3
  )", "echo_time = 0.3\necho_feedback = 0.4\necho_mix = 0.3\n");
  EXPECT_EQ(renderSong(song(text)).samples, renderSong(song(text)).samples);
}

TEST(Song, MistakesAreReported) {
  struct Case {
    const char* body;
    const char* fragment;
  };
  const Case cases[] = {
      {"[phrase a]\nA4 Q9\n[channel c]\ninstrument = beep\norder = a\n", "phrase a: bad row 'Q9'"},
      {"[phrase a]\nA4*0\n[channel c]\ninstrument = beep\norder = a\n", "bad row 'A4*0'"},
      {"[phrase a]\nbeep\n[channel c]\norder = a\n", "bad row 'beep'"},  // beep has no own note
      {"[phrase a]\nA4\n[channel c]\ninstrument = beep\norder = b\n", "bad order entry 'b'"},
      {"[phrase a]\nA4\n[channel c]\ninstrument = organ\norder = a\n", "unknown instrument 'organ'"},
      {"[phrase a]\nA4\n[channel c]\n", "channel c has no order"},
      {"[phrase a]\nA4\n[channel c]\norder = a\n", "plain notes but no instrument"},
      {"[phrase a]\nA4\n[phrase a]\nC4\n", "needs a name of its own"},
      {"[phrase]\nA4\n", "needs a name of its own"},
      {"[drums x]\n", "unknown block [drums]"},
      {"[phrase a]\nlength = 4\nA4\n", "a phrase holds rows"},
      {"", "the song has no rows"},
      {"[instrument x]\nhold = 1e300\n", "bad value for hold"},
      {"[phrase e]\n|\n[phrase a]\nA4\n[channel c]\ninstrument = beep\norder = a e\n", "bad order entry 'e'"},
  };
  // Each body follows the valid settings and the beep instrument from songText(), so the mistake
  // under test is the one it brings itself.
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    parseSong(songText(c.body), errors);
    const bool found = std::any_of(errors.begin(), errors.end(),
                                   [&](const std::string& e) { return e.find(c.fragment) != std::string::npos; });
    EXPECT_TRUE(found) << c.body << " -> " << (errors.empty() ? "(no error)" : errors.front());
  }
}

TEST(Song, UnknownSongSettingIsReported) {
  std::vector<std::string> errors;
  parseSong(songText("[phrase a]\nA4\n[channel c]\ninstrument = beep\norder = a\n", "swing = 1\n"), errors);
  // Exactly one error: an unknown setting is reported and skipped, and the rest of the song still
  // reads cleanly.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "line 4: unknown song setting 'swing'");
}

TEST(Song, LoopsAreLevelledToTheirVolume) {
  // Whatever the instruments' gains add up to, a song peaks at 95% of full scale times its
  // volume, and never past 95%.
  struct Case {
    const char* volume;
    double peak;
  };
  // Volume 4 would ask for 3.8 times full scale and is held at 0.95, and 0.5 gives 0.95 * 0.5 =
  // 0.475.
  for (const Case c : {Case{"4", 0.95}, Case{"1", 0.95}, Case{"0.5", 0.475}}) {
    const Song s = song(songText(R"(
      [phrase a]
      A4+C5+E5+A5*4
      [channel one]
      instrument = beep
      order = a
    )", std::string("volume = ") + c.volume + "\n"));
    const Pcm p = renderSong(s);
    int peak = 0;
    // Widened to int first, so that the magnitude of -32768 fits.
    for (std::int16_t v : p.samples) peak = std::max(peak, std::abs(int{v}));
    EXPECT_NEAR(peak / 32767.0, c.peak, 0.002) << c.volume;
  }
}

TEST(Song, SharpsAreNotComments) {
  const Song s = song(songText(R"(
    [phrase a]   # a comment after a header
    F#4 . C#5 # and one after rows
    [channel one]
    instrument = beep   # one after a value
    order = a
  )"));
  // Three rows prove both readings of '#': after a note letter it is a sharp, and elsewhere the
  // words behind it are dropped instead of being read as rows.
  ASSERT_EQ(s.phrases[0].rows.size(), 3u);
  EXPECT_NEAR(s.phrases[0].rows[0].hits[0].frequency, 369.994, 0.01);
  EXPECT_NEAR(s.phrases[0].rows[2].hits[0].frequency, 554.365, 0.01);
}

TEST(Sfx, LayersPastTheLimitAreLeftOut) {
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "[layer]\nwave = sine\nhold = 60\n";
  std::vector<std::string> errors;
  const SfxRecipe r = parseSfx(text, errors);
  EXPECT_EQ(r.layers.size(), 64u);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "line 193: more than 64 layers; the rest left out");
}

// A few lines could ask for hours of music (and gigabytes of samples): each channel's
// order stops at ten minutes, each phrase at 4096 rows, with one line saying where.
TEST(Song, LengthIsBoundedBeforeAnythingIsRendered) {
  std::string rows;
  // Asks for 100 * 256 = 25600 rows in one phrase, of which the first 4096 are kept.
  for (int i = 0; i < 100; ++i) rows += "A4*256 ";
  std::string order = "order =";
  for (int i = 0; i < 1000; ++i) order += " b*256";
  std::vector<std::string> errors;
  const Song s = parseSong(
      songText("[phrase a]\n" + rows + "\n[phrase b]\nA4\n[channel c]\ninstrument = beep\n" + order + "\n"), errors);
  ASSERT_EQ(errors.size(), 2u) << errors.front();
  EXPECT_EQ(errors[0], "line 8: phrase a: more than 4096 rows; the rest left out");
  EXPECT_EQ(errors[1], "line 14: channel c: 'b*256' makes the song longer than 600 seconds; the rest of the order left out");
  EXPECT_EQ(s.phrases[0].rows.size(), 4096u);
  // One b*256 lasts 64 s. Nine of them take 576 s, and a tenth would reach 640 s, past the limit
  // of 600, so it is left out whole and not cut to fit.
  EXPECT_EQ(songRows(s), 9 * 256);  // a row is a quarter second
}
