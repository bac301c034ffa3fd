// Streamed music and the cache of rendered sounds: a streamed sound plays as the whole one
// would, and the bank keeps rendered samples in the cache, rebuilding an entry whose recipe
// changed or whose file was damaged.
#include <algorithm>
#include <unistd.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>

#include "engine/audio/mixer.hpp"
#include "engine/audio/pcm_source.hpp"
#include "engine/audio/sound_bank.hpp"
#include "engine/cache/cache.hpp"
#include "engine/core/log.hpp"
#include "tests/engine/files/temp_dir.hpp"

using namespace fw::audio;
namespace fs = std::filesystem;

namespace {

// Plays one track both as a whole sound and as a stream through two loopback mixers and compares
// what comes out, then loads a small sound folder repeatedly to see what its cache holds. The
// cache tests share a fixture that points the process-wide cache root at a temporary folder: the
// first load fills it, the test may alter an entry or a recipe, and a later load is compared with
// a direct render of the recipe. This constant picks the null driver during static initialisation,
// before a test can open a device, and leaves a driver already set in the environment alone.
const bool kNullDriver = (setenv("ALSOFT_DRIVERS", "null", 0), true);

// A rising tone that never repeats a stretch, so any misplaced piece shows.
std::shared_ptr<Pcm> sweep(double seconds, int rate = 44100) {
  auto p = std::make_shared<Pcm>();
  p->rate = rate;
  p->samples.resize(static_cast<std::size_t>(seconds * rate));
  double phase = 0;
  for (std::size_t i = 0; i < p->samples.size(); ++i) {
    // The pitch climbs from 200 Hz to 500 Hz over the sound. Adding up the phase, instead of
    // computing it from i, keeps the wave continuous while the frequency changes.
    phase += 2 * std::numbers::pi * (200 + 300.0 * i / p->samples.size()) / rate;
    p->samples[i] = static_cast<std::int16_t>(12000 * std::sin(phase));
  }
  return p;
}

// Renders interleaved stereo, so 0.5 s is 22050 frames and 44100 floats. update() runs once, after
// the whole stretch: in the longest case a stream has to keep itself fed through four seconds
// without it.
std::vector<float> render(Mixer& m, double seconds) {
  std::vector<float> out(static_cast<std::size_t>(seconds * 44100) * 2);
  m.render(out);
  m.update();
  return out;
}

// From the second device update on: a whole sound started part-way in is faded in over the
// device's first update (OpenAL's declicking), a queue starting on its first sample is not.
float maxDifference(const std::vector<float>& a, const std::vector<float>& b) {
  float d = 0;
  // The index counts floats, two to a frame, so 2 * 1024 skips the first 1024 frames. Only the
  // length both buffers share is compared.
  for (std::size_t i = 2 * 1024; i < std::min(a.size(), b.size()); ++i) d = std::max(d, std::abs(a[i] - b[i]));
  return d;
}

// One way of playing the 3.1 s track. A seek, if there is one, falls between the two render calls,
// at seconds / 2.
struct PlayCase {
  const char* name;
  bool loop;
  double offset, pitch;
  double seekTo;  // < 0: no seek
  double seconds;  // rendered, in two calls
};

class StreamPlayTest : public ::testing::TestWithParam<PlayCase> {};

// Gives both mixers the same calls in step, one mixer for each kind of sound so that their outputs
// can be compared sample by sample.
TEST_P(StreamPlayTest, StreamSoundsAsTheWholeSoundDoes) {
  ASSERT_TRUE(kNullDriver);
  const PlayCase& c = GetParam();
  const auto pcm = sweep(3.1);
  Mixer whole{Mixer::Options{.output = Mixer::Output::Loopback, .voices = 4}};
  Mixer streamed{Mixer::Options{.output = Mixer::Output::Loopback, .voices = 4}};
  ASSERT_TRUE(whole.hasDevice() && streamed.hasDevice());
  const int a = whole.addSound("track", Group::Music, *pcm);
  const int b = streamed.addStream("track", Group::Music, memorySource(pcm));
  // A stream has to know its full length before any of it has been played.
  EXPECT_DOUBLE_EQ(streamed.soundLength(b), whole.soundLength(a));
  const PlayParams p{.loop = c.loop, .pitch = c.pitch, .offset = c.offset};
  const VoiceId va = whole.play(a, p), vb = streamed.play(b, p);
  std::vector<float> ra = render(whole, c.seconds / 2), rb = render(streamed, c.seconds / 2);
  // Checked before the seek, which would otherwise hide a drift built up in the first half.
  EXPECT_NEAR(streamed.position(vb), whole.position(va), 0.002);
  if (c.seekTo >= 0) {
    whole.setPosition(va, c.seekTo);
    streamed.setPosition(vb, c.seekTo);
  }
  const std::vector<float> ra2 = render(whole, c.seconds / 2), rb2 = render(streamed, c.seconds / 2);
  ra.insert(ra.end(), ra2.begin(), ra2.end());
  rb.insert(rb.end(), rb2.begin(), rb2.end());
  // The tolerance is tiny beside the sweep's amplitude of 12000 / 32768, about 0.37, so a gap or a
  // piece queued out of order goes past it.
  EXPECT_LT(maxDifference(ra, rb), 1e-3f);
  EXPECT_EQ(streamed.isPlaying(vb), whole.isPlaying(va));
  EXPECT_NEAR(streamed.position(vb), whole.position(va), 0.002);
}

// The times are chosen around the track's 3.1 s. Four seconds without looping runs past the end;
// eight with looping wraps twice, at 3.1 and 6.2. Starting at 2.25, the first 1.5 s already
// crosses the end and lands at 0.65. At pitch 2, four seconds use up eight seconds of track.
INSTANTIATE_TEST_SUITE_P(
    Plays, StreamPlayTest,
    ::testing::Values(PlayCase{"plays_through_and_ends", false, 0, 1, -1, 4},
                      PlayCase{"loops_round_the_end", true, 0, 1, -1, 8},
                      PlayCase{"starts_part_way", true, 2.25, 1, -1, 3},
                      PlayCase{"seeks", true, 0, 1, 0.5, 3},
                      PlayCase{"faster", true, 0, 2, -1, 4}),
    [](const ::testing::TestParamInfo<PlayCase>& i) { return std::string(i.param.name); });

TEST(StreamPlay, StopAndReplayReuseTheVoice) {
  const auto pcm = sweep(2);
  // With a single voice, the blip has to take over the one the stream has just used, and the
  // stream has to get it back.
  Mixer m{Mixer::Options{.output = Mixer::Output::Loopback, .voices = 1}};
  const int track = m.addStream("track", Group::Music, memorySource(pcm));
  const int blip = m.addSound("blip", Group::Effects, *sweep(0.2));
  VoiceId v = m.play(track, {.loop = true});
  render(m, 0.5);
  m.stop(v);
  EXPECT_FALSE(m.isPlaying(v));
  // The same voice plays a whole sound, then the stream again from its start.
  const VoiceId b = m.play(blip);
  // Longer than the 0.2 s blip, so it ends by itself and frees the voice without a stop().
  render(m, 0.3);
  EXPECT_FALSE(m.isPlaying(b));
  v = m.play(track, {.loop = true});
  render(m, 0.25);
  EXPECT_TRUE(m.isPlaying(v));
  // The first play had reached about 0.5 s. A position near 0.25 shows that the replay began at
  // the start and kept nothing of the old queue.
  EXPECT_NEAR(m.position(v), 0.25, 0.03);
}

TEST(PcmSource, FileSourceReadsItsStretchAndSilenceBeyond) {
  const fs::path file = fs::temp_directory_path() / ("fw_pcm_source_" + std::to_string(::getpid()));
  {
    std::ofstream out(file, std::ios::binary);
    out << "HEAD";
    for (int i = 0; i < 10; ++i) {
      // The samples run from -3000 to 6000 in steps of 1000, stored low byte first. Converting to
      // unsigned wraps the negative ones: -3000 becomes 62536, or 0xF448, written as 48 F4.
      const auto v = static_cast<std::uint16_t>(i * 1000 - 3000);
      out.put(static_cast<char>(v & 0xff)).put(static_cast<char>(v >> 8));
    }
  }
  // The file holds 4 + 10 * 2 = 24 bytes, and eleven samples from offset 4 would need 26.
  EXPECT_EQ(fileSource(file, 4, 8000, 11), nullptr);  // the file is shorter than that
  auto src = fileSource(file, 4, 8000, 10);
  ASSERT_TRUE(src);
  EXPECT_EQ(src->rate(), 8000);
  // Filled with 7 so that a zero found later must have been written by read().
  std::int16_t out[4] = {7, 7, 7, 7};
  // Samples 8 and 9 are the last two. The return value counts real samples, while the rest of the
  // buffer is filled with silence.
  EXPECT_EQ(src->read(8, out), 2u);
  EXPECT_EQ(out[0], 5000);
  EXPECT_EQ(out[1], 6000);
  EXPECT_EQ(out[2], 0);
  EXPECT_EQ(src->read(0, std::span<std::int16_t>(out, 1)), 1u);
  EXPECT_EQ(out[0], -3000);
  // A start beyond the end is allowed and yields no samples.
  EXPECT_EQ(src->read(12, out), 0u);
  fs::remove(file);
}

// ---- the cache of rendered sounds

class BankCacheTest : public ::testing::Test {
 public:
  void SetUp() override {
    // The process id and the test's name keep tests running side by side out of each other's
    // folders.
    dir_ = fs::temp_directory_path() / ("fw_bank_cache_" + std::to_string(::getpid()) + "_" +
                                        fw::testutil::testFolderName());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "sounds" / "music");
    // The cache root is shared by the whole process, so the old one must be saved before it is
    // replaced; TearDown puts it back.
    keepRoot_ = fw::cache::root();
    fw::cache::setRoot(dir_ / "cache");
    // Two names share one recipe, which lets a test see whether they also share one stream.
    write("manifest.txt", "sfx_blip  sfx    blip.sfx\nsfx_BGM_a music  music/a.song\nsfx_BGM_b music  music/a.song\n");
    write("blip.sfx", "wave = square\nnote = A5\nhold = 0.05\n");
    write("music/a.song", song(0.5));
  }
  void TearDown() override {
    fw::cache::setRoot(keepRoot_);
    fs::remove_all(dir_);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before a
  // following load() reads it.
  void write(const std::string& name, const std::string& text) { std::ofstream(dir_ / "sounds" / name) << text; }
  // A different volume changes the recipe's text, and with it the key its entry is stored under.
  static std::string song(double volume) {
    return "tempo = 240\nrate = 8000\nvolume = " + std::to_string(volume) +
           "\n[instrument lead]\nwave = triangle\n[phrase p]\nC5 E5 G5 C6\n[channel c]\ninstrument = lead\norder = p\n";
  }
  SoundBank load() { return loadSoundBank(dir_ / "sounds", BankOptions{.useCache = true, .streamMusic = true}); }
  // Finds an entry by the stem its file name starts with; the dash keeps "a" from matching a
  // longer stem. Gives an empty path when there is none. The order of the directory walk is
  // unspecified, so this relies on one entry per stem.
  fs::path entryOf(const std::string& stem) const {
    for (const auto& e : fs::recursive_directory_iterator(dir_ / "cache"))
      if (e.path().filename().string().rfind(stem + "-", 0) == 0) return e.path();
    return {};
  }
  // Reads a whole stream in one call. The count is not checked, since missing samples come back as
  // zeros and show up when the result is compared.
  static Pcm drain(PcmSource& s) {
    Pcm p;
    p.rate = s.rate();
    p.samples.resize(static_cast<std::size_t>(s.length()));
    s.read(0, p.samples);
    return p;
  }
  // The reference the loads are compared with: it renders the recipe file directly, without going
  // through the bank, and drops any errors.
  Pcm rendered(const std::string& recipe) {
    std::vector<std::string> errors;
    return renderRecipeFile(dir_ / "sounds" / recipe, errors);
  }
  fs::path dir_, keepRoot_;
};

TEST_F(BankCacheTest, FirstLoadKeepsTheSamplesAndMusicStreamsFromTheCache) {
  const SoundBank first = load();
  ASSERT_EQ(first.sounds.size(), 3u);
  EXPECT_FALSE(first.sounds[0].stream);
  EXPECT_EQ(first.sounds[0].pcm->samples, rendered("blip.sfx").samples);
  ASSERT_TRUE(first.sounds[1].stream);
  // Compares the pointers, so equal samples in two separate sources would not pass.
  EXPECT_EQ(first.sounds[1].stream, first.sounds[2].stream);  // one recipe, one stream
  EXPECT_TRUE(first.sounds[1].pcm->empty());
  EXPECT_EQ(drain(*first.sounds[1].stream).samples, rendered("music/a.song").samples);
  EXPECT_FALSE(entryOf("blip").empty());
  EXPECT_FALSE(entryOf("a").empty());
}

TEST_F(BankCacheTest, LaterLoadReadsTheCacheInsteadOfRendering) {
  load();
  // Forge the effect's entry under the same key: a load that reads the cache answers it.
  const fs::path blip = entryOf("blip");
  // Rebuilds the key the bank uses: the builder's version and a hash of the file extension
  // followed by the recipe's exact text. The text must match what SetUp wrote, byte for byte.
  const auto key = fw::cache::Key{0x314d4350, kPcmBuilderVersion,
                                  fw::cache::Hasher().add(".sfx").add("wave = square\nnote = A5\nhold = 0.05\n").value()};
  // Proves that the rebuilt key fits the real entry. Otherwise the forged one would be stored
  // under a key the next load does not accept.
  ASSERT_TRUE(fw::cache::read(blip, key));
  fw::cache::Writer forged;
  // An effect's payload is its rate followed by its 16-bit samples, low half of each word first.
  forged.u32(8000);
  forged.u32(0x00010002);  // samples 2, 1
  ASSERT_TRUE(fw::cache::write(blip, key, forged.bytes));
  fw::log::LogCapture logs;
  const SoundBank again = load();
  // Two samples cannot come from a recipe that holds its note for 0.05 s, so they must have been
  // read from the entry.
  EXPECT_EQ(again.sounds[0].pcm->samples, (std::vector<std::int16_t>{2, 1}));
  EXPECT_EQ(again.sounds[0].pcm->rate, 8000);
  EXPECT_EQ(drain(*again.sounds[1].stream).samples, rendered("music/a.song").samples);
  EXPECT_EQ(logs.count("cache:"), 0);
}

// One way to make an entry unusable, with a piece of the log line that must explain the rebuild.
// The function gets the fixture as well as the entry's path, because one case rewrites the recipe
// instead of the entry.
struct Spoil {
  const char* name;
  std::function<void(BankCacheTest&, const fs::path&)> spoil;
  const char* line;
};

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BankCacheSpoilTest : public BankCacheTest, public ::testing::WithParamInterface<Spoil> {};

TEST_P(BankCacheSpoilTest, SpoiltEntryIsRebuiltWithADebugLine) {
  load();
  const fs::path entry = entryOf("a");
  GetParam().spoil(*this, entry);
  fw::log::LogCapture logs;
  const SoundBank again = load();
  EXPECT_GE(logs.count(GetParam().line), 1) << (logs.lines().empty() ? "no lines" : logs.lines()[0]);
  ASSERT_TRUE(again.sounds[1].stream);
  EXPECT_EQ(drain(*again.sounds[1].stream).samples, rendered("music/a.song").samples);
  // Written again whole: the next load reads it without a word.
  fw::log::LogCapture quiet;
  load();
  EXPECT_EQ(quiet.count("cache:"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, BankCacheSpoilTest,
    ::testing::Values(
        Spoil{"recipe_changed", [](BankCacheTest& t, const fs::path&) { t.write("music/a.song", BankCacheTest::song(0.9)); },
              "out of date"},
        Spoil{"truncated", [](BankCacheTest&, const fs::path& e) { fs::resize_file(e, fs::file_size(e) - 100); },
              "cut short"},
        Spoil{"block_table_flipped",
              [](BankCacheTest&, const fs::path& e) {
                // Past the track's head (rate, block size, block count, table hash): its first block hash.
                std::fstream f(e, std::ios::in | std::ios::out | std::ios::binary);
                // Opening for both reading and writing overwrites the byte in place, where writing
                // alone would empty the file. The size stays the same, so the hash has to catch
                // this and not the length check.
                f.seekp(static_cast<std::streamoff>(fw::cache::kHeaderBytes + 22));
                f.put('\x55');
              },
              "does not match its hash"},
        Spoil{"header_overwritten", [](BankCacheTest&, const fs::path& e) { std::ofstream(e, std::ios::binary) << "junk junk junk junk junk junk junk junk junk junk"; },
              "no cache header"}),
    [](const ::testing::TestParamInfo<Spoil>& i) { return std::string(i.param.name); });

// A track's samples are checked block by block as they play, not at load: a damaged block
// plays as silence (never as noise), says so once, and the next load builds the track again.
TEST_F(BankCacheTest, DamagedTrackBlockPlaysAsSilenceAndIsRebuiltAtTheNextLoad) {
  // Twenty rows played sixteen times make 320 rows. The test needs more than 65546 samples, about
  // 8.2 s at 8000 Hz, to reach into a third block.
  write("music/a.song", "tempo = 240\nrate = 8000\nvolume = 0.5\n[instrument lead]\nwave = triangle\n[phrase p]\n"
                        "C5 E5 G5 C6 C5 E5 G5 C6 C5 E5 G5 C6 C5 E5 G5 C6 C5 E5 G5 C6\n"
                        "[channel c]\ninstrument = lead\norder = p p p p p p p p p p p p p p p p\n");
  load();
  const Pcm whole = rendered("music/a.song");
  // Has to equal the block size the bank writes; the count returned by the first read below
  // depends on it.
  constexpr std::size_t kBlock = 32768;
  ASSERT_GT(whole.samples.size(), 2 * kBlock + 10) << "the fixture spans three blocks";
  const fs::path entry = entryOf("a");
  // The samples are the last thing in the entry, two bytes each, so counting back from the end
  // finds them whatever the size of the tables before them.
  const std::uintmax_t sampleStart = fs::file_size(entry) - whole.samples.size() * 2;
  {  // one sample of the second block
    std::fstream f(entry, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(sampleStart + (kBlock + 5) * 2));
    f.put('\x55');
  }
  fw::log::LogCapture logs;
  const SoundBank again = load();
  EXPECT_EQ(logs.count("cache:"), 0) << "the samples are not read at load";
  ASSERT_TRUE(again.sounds[1].stream);
  PcmSource& s = *again.sounds[1].stream;
  // Reaches 100 samples into the damaged second block. The 7s show that the silence there is
  // really written.
  std::vector<std::int16_t> got(kBlock + 100, 7);
  EXPECT_EQ(s.read(0, got), kBlock) << "the first block plays; the damaged one does not";
  EXPECT_TRUE(std::equal(got.begin(), got.begin() + kBlock, whole.samples.begin()));
  EXPECT_TRUE(std::all_of(got.begin() + kBlock, got.end(), [](std::int16_t v) { return v == 0; }));
  EXPECT_EQ(logs.count("does not match its hash while playing"), 1);
  // The third block is intact, yet it no longer plays: one bad block ends the whole stream.
  EXPECT_EQ(s.read(2 * kBlock, std::span(got).first(10)), 0u) << "silence from then on";
  fw::log::LogCapture next;
  const SoundBank rebuilt = load();
  EXPECT_EQ(next.count("cache:"), 0) << "the damaged entry was removed, so it is simply built";
  EXPECT_EQ(drain(*rebuilt.sounds[1].stream).samples, whole.samples);
}

TEST_F(BankCacheTest, BrokenRecipeIsNotKeptSoItsProblemsShowEveryTime) {
  // A recipe with a volume but no layer is an error.
  write("blip.sfx", "volume = 1\n");
  // The second round matters: had the first load kept an entry, the message would be missing here.
  for (int i = 0; i < 2; ++i) {
    fw::log::LogCapture logs;
    load();
    EXPECT_TRUE(logs.contains("blip.sfx: line 1")) << i;
  }
  EXPECT_TRUE(entryOf("blip").empty());
}

// With effects deferred, an effect the cache holds is not read at load: its length comes
// from the entry, its samples when asked for. Damage found then is built again from the
// recipe (and kept), as at load; without an entry the effect is rendered at load as before.
TEST_F(BankCacheTest, DeferredEffectsAreReadWhenAskedForAndRebuiltWhenDamaged) {
  const BankOptions deferred{.useCache = true, .streamMusic = true, .deferEffects = true};
  const Pcm blip = rendered("blip.sfx");
  {
    const SoundBank cold = loadSoundBank(dir_ / "sounds", deferred);
    EXPECT_FALSE(cold.sounds[0].deferred) << "nothing in the cache yet: rendered now";
    EXPECT_EQ(cold.sounds[0].pcm->samples, blip.samples);
  }
  fw::log::LogCapture quiet;
  const SoundBank bank = loadSoundBank(dir_ / "sounds", deferred);
  ASSERT_TRUE(bank.sounds[0].deferred);
  EXPECT_TRUE(bank.sounds[0].pcm->empty());
  // The length has to be known while the samples are still unread.
  EXPECT_DOUBLE_EQ(bank.sounds[0].deferred->seconds(), blip.seconds());
  ASSERT_TRUE(bank.sounds[1].stream) << "music still streams";
  EXPECT_EQ(bank.sounds[0].deferred->load()->samples, blip.samples);
  EXPECT_EQ(quiet.count("cache:"), 0);

  // Loaded while the entry is still whole, so that the damage below can only be noticed by the
  // deferred read.
  const SoundBank spoilt = loadSoundBank(dir_ / "sounds", deferred);
  ASSERT_TRUE(spoilt.sounds[0].deferred);
  {  // a sample flipped after the load checked the entry's header
    const fs::path entry = entryOf("blip");
    std::fstream f(entry, std::ios::in | std::ios::out | std::ios::binary);
    // Samples take two bytes and end the file, so the seventh byte from the end is the high byte
    // of the fourth sample from the end. In the fading tail, 0x55 there is a large jump.
    f.seekp(static_cast<std::streamoff>(fs::file_size(entry) - 7));
    f.put('\x55');
  }
  fw::log::LogCapture logs;
  const std::shared_ptr<const Pcm> again = spoilt.sounds[0].deferred->load();
  EXPECT_EQ(logs.count("does not match its hash"), 1);
  EXPECT_EQ(again->samples, blip.samples);
  fw::log::LogCapture next;
  // This load does not defer, so it reads the samples of the rewritten entry at once.
  EXPECT_EQ(load().sounds[0].pcm->samples, blip.samples);
  EXPECT_EQ(next.count("cache:"), 0) << "written again whole";
}

TEST_F(BankCacheTest, WithoutACacheMusicStreamsFromMemory) {
  // An empty root turns the cache off. TearDown still restores the saved one.
  fw::cache::setRoot({});
  const SoundBank bank = load();
  ASSERT_TRUE(bank.sounds[1].stream);
  EXPECT_EQ(drain(*bank.sounds[1].stream).samples, rendered("music/a.song").samples);
  EXPECT_FALSE(fs::exists(dir_ / "cache"));
}

}  // namespace
