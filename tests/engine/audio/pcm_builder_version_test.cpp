// The synthesiser's output is cached on disk under kPcmBuilderVersion: a change to what it
// renders must raise the version, or players keep hearing the old samples. This renders a
// fixed effect and a fixed song (echo, filters, arpeggios, layers, noise, chords, slides,
// vibrato and transposed phrases) through the cache and compares a checksum of the entries'
// payloads with the one recorded beside the version.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/sound_bank.hpp"
#include "engine/cache/cache.hpp"

namespace {

namespace fs = std::filesystem;

// Every version the builder has had and what it made of the fixed recipes, oldest first.
// A new version adds its line here and sets kPcmBuilderChecksum to the same figure.
constexpr std::pair<std::uint32_t, std::uint64_t> kHistory[] = {
    {1, 0x3f72501226519262ULL},
    {2, 0xfb37d045d4bad84dULL},  // the same samples; the entry's hashes come from the four-lane hasher
    {3, 0xd63c716e6f67943aULL},  // a streamed track keeps a hash per block and is checked as it plays
};

const char* const kEffect =
    "echo_time = 0.085\necho_feedback = 0.25\necho_mix = 0.22\nwave = square\nduty = 0.5\nnote = C6\n"
    "arp = 0 4 7 12\narp_step = 0.04\nattack = 0.002\ndecay = 0.1\nsustain = 0.55\nhold = 0.17\n"
    "release = 0.12\nlowpass = 4200\ngain = 0.32\n\n[layer]\nwave = sine\nnote = C5\narp = 0 4 7 12\n"
    "arp_step = 0.04\nhold = 0.17\nrelease = 0.12\ngain = 0.28\n";

const char* const kSong =
    "tempo = 160\nrows_per_beat = 4\nrate = 16000\nvolume = 0.8\necho_time = 0.2\necho_feedback = 0.25\n"
    "echo_mix = 0.18\n"
    "[instrument flute]\nwave = sine\nattack = 0.04\ndecay = 0.3\nsustain = 0.8\nrelease = 0.15\n"
    "vibrato_depth = 0.14\nvibrato_rate = 5.5\nvibrato_delay = 0.1\ngain = 0.36\n"
    "[instrument nylon]\nwave = triangle\nattack = 0.003\ndecay = 0.3\nsustain = 0.05\nhold = 0.22\n"
    "release = 0.1\ngain = 0.085\n"
    "[instrument kick]\nwave = sine\nnote = G2\nslide = -80\nhold = 0.04\nrelease = 0.1\ngain = 0.32\n"
    "[instrument rim]\nwave = noise\nnote = C7\nlowpass = 4000\nhighpass = 1500\nhold = 0.002\n"
    "release = 0.04\ngain = 0.12\n"
    "[phrase melody]\nA4*4 C5*4 E5*4 F5*4 | G5*6 F5*2 D5*8\n"
    "[phrase chords]\nF3+A3+C4+E4*3 F3+A3+C4+E4*3 F3+A3+C4+E4*4 F3+A3+C4+E4*2 F3+A3+C4+E4*4\n"
    "[phrase beat]\nkick rim . rim kick . rim .\n"
    "[channel flute]\ninstrument = flute\norder = melody\n"
    "[channel guitar]\ninstrument = nylon\norder = chords chords+5\n"
    "[channel drums]\norder = beat beat beat beat\n";

std::uint64_t renderedChecksum() {
  const fs::path dir = fs::temp_directory_path() / ("fw_pcm_builder_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "sounds");
  const fs::path keepRoot = fw::cache::root();
  fw::cache::setRoot(dir / "cache");
  std::ofstream(dir / "sounds/manifest.txt") << "sfx_fixed  sfx    a_effect.sfx\nsfx_BGM_fixed music  b_song.song\n";
  std::ofstream(dir / "sounds/a_effect.sfx") << kEffect;
  std::ofstream(dir / "sounds/b_song.song") << kSong;
  const fw::audio::SoundBank bank = fw::audio::loadSoundBank(dir / "sounds", {.useCache = true, .streamMusic = true});
  fw::cache::Hasher h;
  int entries = 0;
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(dir / "cache"))
    if (e.path().extension() == ".pcm") files.push_back(e.path());
  // The effect's entry first: names start with the recipe's stem (and end in a hash of
  // this run's folder).
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    return a.filename().string() < b.filename().string();
  });
  for (const fs::path& f : files) {
    std::ifstream in(f, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    if (bytes.size() <= fw::cache::kHeaderBytes) continue;
    h.add(bytes.data() + fw::cache::kHeaderBytes, bytes.size() - fw::cache::kHeaderBytes);
    ++entries;
  }
  fw::cache::setRoot(keepRoot);
  fs::remove_all(dir);
  EXPECT_EQ(entries, 2) << "both fixed recipes render cleanly and are kept";
  EXPECT_EQ(bank.sounds.size(), 2u);
  return h.value();
}

TEST(PcmBuilderVersion, TheOutputOfTheFixedRecipesIsTheOneRecordedForThisVersion) {
  const std::uint64_t now = renderedChecksum();
  char shown[32];
  std::snprintf(shown, sizeof shown, "0x%016llxULL", static_cast<unsigned long long>(now));
  EXPECT_EQ(now, fw::audio::kPcmBuilderChecksum)
      << "the synthesiser renders differently: raise kPcmBuilderVersion (engine/audio/sound_bank.hpp), set "
         "kPcmBuilderChecksum to "
      << shown << " and add {version, " << shown << "} to kHistory in this test";
}

TEST(PcmBuilderVersion, EachVersionHasItsOwnChecksum) {
  ASSERT_GT(std::size(kHistory), 0u);
  EXPECT_EQ(kHistory[std::size(kHistory) - 1].first, fw::audio::kPcmBuilderVersion)
      << "a new version adds its line to kHistory";
  EXPECT_EQ(kHistory[std::size(kHistory) - 1].second, fw::audio::kPcmBuilderChecksum)
      << "the recorded checksum of this version changed without a new version";
  for (std::size_t i = 1; i < std::size(kHistory); ++i) {
    EXPECT_GT(kHistory[i].first, kHistory[i - 1].first) << "versions only grow";
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(kHistory[i].second, kHistory[j].second) << "line " << i;
  }
}

}  // namespace
