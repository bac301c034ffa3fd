// The rendered-sound cache entries: a real entry of a small sound set (an effect held in
// memory, a track streamed from its entry) is made once; each input then replaces one
// entry's payload and the set is loaded through the cache again. The first byte picks the
// entry and how it is spoiled:
//   bit 0  the effect's entry or the track's;
//   bit 1  the payload written behind a good header (so the decoder or the stream reads the
//          bytes as they are), or bytes of the stored entry overwritten in place, header
//          included (the next two bytes say where).
// Whatever the bytes, every sound loads, and each one plays as many samples as it says.
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/sound_bank.hpp"
#include "engine/cache/cache.hpp"
#include "tests/fuzz/fuzz_target.hpp"

namespace {

namespace fs = std::filesystem;

// The sound bank's kind of entry ("PCM1", little-endian).
constexpr std::uint32_t kPcmKind = 0x314d4350;

const char* const kEffect = "wave = square\nnote = A5\nhold = 0.02\n";
const char* const kTrack =
    "tempo = 240\nrate = 8000\nvolume = 0.5\n[instrument lead]\nwave = triangle\n[phrase p]\nC5 E5 G5 C6\n"
    "[channel c]\ninstrument = lead\norder = p\n";

struct Entry {
  fs::path file;
  fw::cache::Key key;
  std::vector<char> good;
};

struct Fixture {
  fs::path dir;
  Entry entries[2];

  Fixture() {
    dir = fs::temp_directory_path() / ("fw_fuzz_pcm_cache_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fw::cache::setRoot(dir / "cache");
    put("sounds/manifest.txt", "sfx_blip  sfx    blip.sfx\nsfx_BGM_a music  music/a.song\n");
    put("sounds/blip.sfx", kEffect);
    put("sounds/music/a.song", kTrack);
    load();
    const std::pair<const char*, const char*> recipes[] = {{"blip", kEffect}, {"a", kTrack}};
    for (int i = 0; i < 2; ++i) {
      const auto& [stem, text] = recipes[i];
      Entry& e = entries[i];
      for (const auto& f : fs::recursive_directory_iterator(dir / "cache"))
        if (f.path().filename().string().rfind(std::string(stem) + "-", 0) == 0) e.file = f.path();
      const char* ext = i == 0 ? ".sfx" : ".song";
      e.key = {kPcmKind, fw::audio::kPcmBuilderVersion, fw::cache::Hasher().add(ext).add(text).value()};
      std::ifstream in(e.file, std::ios::binary);
      e.good.assign(std::istreambuf_iterator<char>(in), {});
    }
  }
  ~Fixture() { fs::remove_all(dir); }
  void put(const std::string& name, const std::string& text) const {
    fs::create_directories((dir / name).parent_path());
    std::ofstream(dir / name, std::ios::binary) << text;
  }
  fw::audio::SoundBank load(bool deferEffects = false) const {
    return fw::audio::loadSoundBank(dir / "sounds", {.useCache = true, .streamMusic = true, .deferEffects = deferEffects});
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fw::fuzz::quiet();
  static Fixture f;
  for (const Entry& e : f.entries) fw::fuzz::require(e.good.size() > fw::cache::kHeaderBytes);
  if (size < 1) return 0;
  const Entry& e = f.entries[data[0] & 1];
  if (data[0] & 2) {
    std::vector<char> bytes = e.good;
    if (size >= 3) {
      const std::size_t at = (data[1] | (data[2] << 8)) % bytes.size();
      const std::size_t n = std::min(size - 3, bytes.size() - at);
      std::memcpy(bytes.data() + at, data + 3, n);
    }
    std::ofstream(e.file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  } else {
    fw::fuzz::require(fw::cache::write(e.file, e.key, std::span<const std::uint8_t>(data + 1, size - 1)));
  }
  if (data[0] & 4) {
    // Effects left in the entry until asked for: their length from the entry's head, then
    // the samples read (or built again) on demand.
    const fw::audio::SoundBank deferred = f.load(true);
    fw::fuzz::require(deferred.sounds.size() == 2);
    for (const fw::audio::SoundAsset& s : deferred.sounds)
      if (s.deferred) {
        fw::fuzz::require(s.deferred->seconds() >= 0);
        fw::fuzz::require(s.deferred->load() != nullptr);
      }
  }
  const fw::audio::SoundBank bank = f.load();
  fw::fuzz::require(bank.sounds.size() == 2);
  for (const fw::audio::SoundAsset& s : bank.sounds) {
    fw::fuzz::require(s.pcm != nullptr);
    if (!s.stream) continue;
    // A stream plays what it says it holds, never more; the last read finds the end.
    const std::int64_t length = s.stream->length();
    fw::fuzz::require(length >= 0 && s.stream->rate() > 0);
    std::vector<std::int16_t> out(4096);
    std::int64_t at = 0;
    while (at < length) {
      const std::size_t got = s.stream->read(at, out);
      if (got == 0) break;
      at += static_cast<std::int64_t>(got);
    }
    fw::fuzz::require(at <= length);
  }
  return 0;
}
