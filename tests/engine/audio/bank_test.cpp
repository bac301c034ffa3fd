// The sound manifest and the shipped sounds: every name renders to real audio.
#include <unistd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/audio/manifest.hpp"
#include "engine/audio/sound_bank.hpp"
#include "engine/audio/wav.hpp"
#include "engine/core/log.hpp"
#include "tests/engine/files/temp_dir.hpp"

using namespace fw::audio;
namespace fs = std::filesystem;

namespace {

// Falls back to the working directory when FW_SOURCE_DIR is unset, so the tests then have to start
// from the source root.
fs::path soundsDir() {
  const char* root = std::getenv("FW_SOURCE_DIR");
  return fs::path(root ? root : ".") / "assets" / "sounds";
}

// The shipped bank, rendered once for the whole file.
const SoundBank& shipped() {
  // Rendering happens on the first call, and the bank then lives until the program ends, so
  // references into it stay valid across tests.
  static const SoundBank bank = loadSoundBank(soundsDir());
  return bank;
}

// A scratch folder of recipe files, removed afterwards.
struct Scratch {
  // The process id and the test's folder name go into the path, so test processes running side by
  // side do not delete each other's files.
  fs::path dir;
  Scratch() {
    dir = fs::temp_directory_path() / ("fw_audio_" + std::to_string(::getpid()) + "_" +
                                       "_" + fw::testutil::testFolderName());
    fs::create_directories(dir);
  }
  ~Scratch() { fs::remove_all(dir); }
  void write(const std::string& name, const std::string& text) const {
    // Names may contain subfolders, so the parent is created first. The temporary stream closes at
    // the end of its statement, which puts the text on disk before a loader reads it.
    fs::create_directories((dir / name).parent_path());
    std::ofstream(dir / name) << text;
  }
};

// Loudness on a scale where full range is 1: samples all at 16384 give 0.5. Empty audio answers 0
// instead of dividing by zero.
double rms(const Pcm& p) {
  double sum = 0;
  for (std::int16_t s : p.samples) sum += (s / 32768.0) * (s / 32768.0);
  return p.empty() ? 0 : std::sqrt(sum / static_cast<double>(p.samples.size()));
}

}  // namespace

TEST(Manifest, ReadsLinesAndReportsBadOnes) {
  std::vector<std::string> errors;
  const auto entries = parseManifest(
      "# comment\n"
      "sfx_a   sfx    ui/a.sfx   # trailing comment\n"
      "\n"
      "sfx_BGM_b music music/b.song\n"
      "sfx_c   noise  c.sfx\n"
      "sfx_d   sfx\n"
      "sfx_a   sfx    other.sfx\n"
      "sfx_e sfx e.sfx extra\n",
      errors);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "sfx_a");
  EXPECT_EQ(entries[0].group, Group::Effects);
  EXPECT_EQ(entries[0].recipe, "ui/a.sfx");
  EXPECT_EQ(entries[1].group, Group::Music);
  EXPECT_EQ(entries[1].line, 4);
  const std::vector<std::string> expected = {
      "line 5: unknown group 'noise' (music or sfx)",
      "line 6: expected: name group recipe",
      "line 7: sfx_a is listed twice",
      "line 8: expected: name group recipe",
  };
  // Bad lines are dropped without ending the parse, and their errors keep file order. The repeated
  // sfx_a loses to the first one, whose recipe is checked above.
  EXPECT_EQ(errors, expected);
}

TEST(SoundBank, EveryShippedSoundRendersRealAudio) {
  const SoundBank& bank = shipped();
  // Without a minimum count, an empty bank would pass the loop below without checking anything.
  ASSERT_GE(bank.sounds.size(), 7u);
  for (const SoundAsset& s : bank.sounds) {
    SCOPED_TRACE(s.name);
    // "sfx_" names, and the metronome's two ticks under the names the game gives them.
    EXPECT_TRUE(s.name.rfind("sfx_", 0) == 0 || s.name == "sndMetronomeHigh" || s.name == "sndMetronomeLow");
    // This has to stop the test, because the peak search below dereferences its result and has
    // nothing to point at in an empty buffer.
    ASSERT_FALSE(s.pcm->empty());
    EXPECT_GT(rms(*s.pcm), 0.01);
    // Picks the sample furthest from zero on either side. The abs calls work on int, so -32768
    // becomes 32768 without overflow.
    const auto peak = std::abs(*std::max_element(s.pcm->samples.begin(), s.pcm->samples.end(),
                                                 [](std::int16_t a, std::int16_t b) { return std::abs(a) < std::abs(b); }));
    EXPECT_GT(peak, 3000);          // clearly audible
    EXPECT_LT(peak, 32767 * 0.96);  // and never clipped
    // Tunes: the background tracks and those played with the effects (sfx_music_).
    if (s.group == Group::Music || s.name.rfind("sfx_music_", 0) == 0) {
      EXPECT_GE(s.pcm->seconds(), 15.0);
      EXPECT_LE(s.pcm->seconds(), 150.0);
    } else {
      EXPECT_GE(s.pcm->seconds(), 0.02);
      EXPECT_LE(s.pcm->seconds(), 3.0);
    }
  }
}

TEST(SoundBank, MusicLoopsWithoutASeam) {
  // Where the loop joins, the step from the last sample to the first is no larger than the
  // steps the music takes anyway; a cut-off note would show as a jump.
  for (const SoundAsset& s : shipped().sounds) {
    if (s.group != Group::Music) continue;
    SCOPED_TRACE(s.name);
    const auto& v = s.pcm->samples;
    int largest = 0;
    // Sample differences are taken as int, where even the widest step, 65535, fits.
    for (std::size_t i = 1; i < v.size(); ++i) largest = std::max(largest, std::abs(v[i] - v[i - 1]));
    EXPECT_LE(std::abs(v.front() - v.back()), largest);
    // The loop goes on sounding at its end: no dead air before it starts over.
    Pcm tail{s.pcm->rate, std::vector<std::int16_t>(v.end() - s.pcm->rate / 4, v.end())};
    // The tail is the last quarter second, for example 11025 samples at 44100 Hz, so a track must
    // be at least that long for the iterators to be valid.
    EXPECT_GT(rms(tail), 0.005);
  }
}

TEST(SoundBank, TheNamesTheGameUsesAreListed) {
  std::ifstream in(soundsDir() / "manifest.txt");
  // Stream-buffer iterators keep whitespace and newlines, which the line-based parser needs. An
  // unreadable file gives empty text, and the name checks below then fail.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> errors;
  const std::vector<ManifestEntry> entries = parseManifest(text, errors);
  // The streamed message is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  // The comparison is exact and case-sensitive, so sfx_ui_select and sfx_UI_select each need their
  // own entry.
  auto listed = [&](std::string_view name) {
    return std::any_of(entries.begin(), entries.end(), [&](const ManifestEntry& e) { return e.name == name; });
  };
  for (const char* name : {"sfx_ui_select", "sfx_ui_hover", "sfx_ui_confirm", "sfx_ui_back", "sfx_getpoint",
                           "sfx_UI_select", "sfx_UI_hover", "sfx_BGM_title", "sfx_BGM_townDaytime"})
    EXPECT_TRUE(listed(name)) << name;
  // Background tracks are music, so the music volume reaches them; nothing else is. Beat
  // fishing's tune plays while the game silences the music, so it is an effect.
  for (const ManifestEntry& e : entries) {
    const bool fishingTune = e.name == "sfx_music_fishing";
    // Comparing the two conditions for equality checks both directions: a background track filed
    // under effects fails, and so does any other sound filed under music.
    EXPECT_EQ(e.group == Group::Music,
              !fishingTune && (e.name.rfind("sfx_BGM_", 0) == 0 || e.name.rfind("sfx_music_", 0) == 0))
        << e.name;
  }
  EXPECT_TRUE(listed("sfx_music_fishing"));
}

TEST(SoundBank, RenderingIsDeterministic) {
  const SoundBank again = loadSoundBank(soundsDir());
  // Equal sizes are required before the loop indexes both banks by the same position.
  ASSERT_EQ(again.sounds.size(), shipped().sounds.size());
  for (std::size_t i = 0; i < again.sounds.size(); ++i)
    EXPECT_EQ(again.sounds[i].pcm->samples, shipped().sounds[i].pcm->samples) << again.sounds[i].name;
}

TEST(SoundBank, SharedRecipesRenderOnceAndBrokenOnesStaySilentInPlace) {
  // Five entries cover a good recipe, one without a layer, a missing file, an unsupported
  // extension, and a second path to the good recipe. The folder "sub" is never created, so that
  // last path works only if it is normalised before the file is opened.
  Scratch s;
  s.write("manifest.txt",
          "sfx_one    sfx  a.sfx\n"
          "sfx_broken sfx  broken.sfx\n"
          "sfx_gone   sfx  missing.sfx\n"
          "sfx_odd    sfx  odd.wav\n"
          "sfx_two    sfx  sub/../a.sfx\n");
  s.write("a.sfx", "wave = sine\nhold = 0.05\n");
  s.write("broken.sfx", "volume = 1\n");
  s.write("odd.wav", "");
  // Capture has to begin before loading, since the messages checked below are logged during the
  // load.
  fw::log::LogCapture log;
  const SoundBank bank = loadSoundBank(s.dir);
  ASSERT_EQ(bank.sounds.size(), 5u);
  EXPECT_EQ(bank.find("sfx_two"), 4);  // indexes do not shift past the broken ones
  // This compares pointers, not samples: both names must share one rendered buffer.
  EXPECT_EQ(bank.sounds[0].pcm, bank.sounds[4].pcm);
  EXPECT_FALSE(bank.sounds[0].pcm->empty());
  // A failed entry still holds a non-null pointer to empty audio, so code that uses it can
  // dereference without a check.
  for (int i : {1, 2, 3}) EXPECT_TRUE(bank.sounds[static_cast<std::size_t>(i)].pcm->empty());
  EXPECT_TRUE(log.contains("broken.sfx: line 1: no layer"));
  EXPECT_TRUE(log.contains("missing.sfx: cannot read"));
  EXPECT_TRUE(log.contains("unknown recipe kind '.wav'"));
  EXPECT_TRUE(log.contains("sfx_gone is silent"));

  // A fresh capture is needed here because the first already holds a "cannot read" message from
  // missing.sfx.
  fw::log::LogCapture noManifest;
  EXPECT_TRUE(loadSoundBank(s.dir / "nowhere").sounds.empty());
  EXPECT_TRUE(noManifest.contains("cannot read"));
}

TEST(Wav, HeaderAndSamples) {
  Pcm p{22050, {0, 1, -1, 32767, -32768}};
  const auto b = encodeWav(p);
  ASSERT_EQ(b.size(), 44u + 10u);
  // Bytes are joined lowest first. The top byte is widened to unsigned before its shift, since a
  // value of 128 or more moved up 24 bits would not fit a signed int.
  auto u32 = [&](std::size_t at) { return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24; };
  auto u16 = [&](std::size_t at) { return b[at] | b[at + 1] << 8; };
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
  // The RIFF size leaves out the first 8 bytes of the file: 54 - 8 = 46.
  EXPECT_EQ(u32(4), 46u);
  EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(u16(20), 1);   // PCM
  EXPECT_EQ(u16(22), 1);   // mono
  EXPECT_EQ(u32(24), 22050u);
  // Bytes per second: 22050 samples of 2 bytes each.
  EXPECT_EQ(u32(28), 44100u);
  EXPECT_EQ(u16(34), 16);
  EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
  EXPECT_EQ(u32(40), 10u);
  // Samples start at byte 44 and take 2 bytes each, so these are the fourth and fifth, the two
  // extremes of the 16-bit range.
  EXPECT_EQ(u16(44 + 6), 0x7FFF);
  EXPECT_EQ(u16(44 + 8), 0x8000);
}

TEST(Wav, RendersAShippedSoundToAFile) {
  Scratch s;
  const fs::path out = s.dir / "select.wav";
  ASSERT_TRUE(renderSoundToWav(soundsDir(), "sfx_ui_select", out));
  std::vector<std::string> errors;
  const Pcm select = renderRecipeFile(soundsDir() / "ui" / "select.sfx", errors);
  // Rendering the recipe directly gives the sample count to expect, at 2 bytes each after the
  // 44-byte header. This relies on the manifest pointing sfx_ui_select at the same recipe.
  EXPECT_EQ(fs::file_size(out), 44 + 2 * select.samples.size());
  fw::log::LogCapture log;
  EXPECT_FALSE(renderSoundToWav(soundsDir(), "sfx_nothing", s.dir / "x.wav"));
  EXPECT_TRUE(log.contains("no sound named sfx_nothing"));
  // A failed lookup answers a negative number, because 0 is a valid index.
  EXPECT_EQ(SoundBank{}.find("sfx_nothing"), -4);
}
