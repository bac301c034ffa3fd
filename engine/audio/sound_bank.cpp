#include "engine/audio/sound_bank.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/audio/manifest.hpp"
#include "engine/cache/cache.hpp"
#include "engine/audio/sfx.hpp"
#include "engine/audio/song.hpp"
#include "engine/audio/wav.hpp"
#include "engine/core/log.hpp"
#include "engine/files/file_io.hpp"

namespace fw::audio {

namespace {

// Recipe and manifest text, bounded like every other data file.
bool readText(const std::filesystem::path& file, std::string& out) {
  auto text = files::readText(file);
  if (!text) return false;
  out = std::move(*text);
  return true;
}

void report(const std::filesystem::path& file, const std::vector<std::string>& errors) {
  for (const std::string& e : errors) log::debugf("sound: {}: {}", file.generic_string(), e);
}


Pcm renderRecipeText(std::string_view text, const std::string& ext, std::vector<std::string>& errors) {
  if (ext == ".sfx") return renderSfx(parseSfx(text, errors));
  if (ext == ".song") return renderSong(parseSong(text, errors));
  errors.push_back("unknown recipe kind '" + ext + "' (.sfx or .song)");
  return {};
}

// ---- the cache of rendered samples
// An effect's payload: rate (u32), then the samples (16-bit LE); checked whole when read.
// A streamed track's payload: rate (u32), block samples (u32), blocks (u32), the hash of the
// block table (u64), the table (a u64 hash per block), then the samples. Its tens of
// megabytes are not read at start: the stream checks each block as it first plays it.

constexpr std::uint32_t kPcmKind = 0x314d4350;  // "PCM1"

constexpr std::uint32_t kStreamBlockSamples = 32768;
constexpr std::uint64_t kStreamHead = 20;

std::filesystem::path cacheFileFor(const std::filesystem::path& recipe, bool stream) {
  std::string stem;
  for (char c : recipe.stem().string())
    stem += (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') ? c : '_';
  const std::string where = recipe.lexically_normal().generic_string();
  return cache::entryPath("sounds/" + stem + "-" + cache::hex(cache::hashBytes(where.data(), where.size())) +
                          (stream ? ".stream.pcm" : ".pcm"));
}

std::vector<std::uint8_t> encodePcm(const Pcm& pcm) {
  cache::Writer w;
  w.u32(static_cast<std::uint32_t>(pcm.rate));
  w.bytes.reserve(4 + pcm.samples.size() * 2);
  for (std::int16_t v : pcm.samples) {
    w.u8(static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) & 0xff));
    w.u8(static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) >> 8));
  }
  return std::move(w.bytes);
}

std::vector<std::uint8_t> encodeStream(const Pcm& pcm) {
  const std::vector<std::uint8_t> samples = encodePcm(pcm);  // rate, then the samples
  const std::size_t sampleBytes = samples.size() - 4, blockBytes = std::size_t{kStreamBlockSamples} * 2;
  const std::size_t blocks = (sampleBytes + blockBytes - 1) / blockBytes;
  cache::Writer table;
  for (std::size_t b = 0; b < blocks; ++b)
    table.u64(cache::hashBytes(samples.data() + 4 + b * blockBytes, std::min(blockBytes, sampleBytes - b * blockBytes)));
  cache::Writer w;
  w.bytes.reserve(kStreamHead + table.bytes.size() + sampleBytes);
  w.raw(samples.data(), 4);
  w.u32(kStreamBlockSamples);
  w.u32(static_cast<std::uint32_t>(blocks));
  w.u64(cache::hashBytes(table.bytes.data(), table.bytes.size()));
  w.raw(table.bytes.data(), table.bytes.size());
  w.raw(samples.data() + 4, sampleBytes);
  return std::move(w.bytes);
}

bool decodePcm(const std::vector<std::uint8_t>& bytes, Pcm& out) {
  if (bytes.size() < 4 || bytes.size() % 2 != 0) return false;
  cache::Reader r(bytes);
  out.rate = static_cast<int>(r.u32());
  if (out.rate <= 0) return false;
  out.samples.resize((bytes.size() - 4) / 2);
  for (std::size_t i = 0; i < out.samples.size(); ++i)
    out.samples[i] = static_cast<std::int16_t>(bytes[4 + 2 * i] | (bytes[5 + 2 * i] << 8));
  return true;
}

// The stream of a cache entry whose header was checked: its head and block table are read
// and checked here, its blocks as they play. Null, with `why` set, when they are wrong.
std::shared_ptr<PcmSource> streamFrom(const cache::Entry& e, std::string& why) {
  why = "holds no samples";
  if (e.size < kStreamHead) return nullptr;
  std::ifstream in(e.file, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(e.offset));
  std::uint8_t raw[kStreamHead] = {};
  if (!in.read(reinterpret_cast<char*>(raw), kStreamHead)) return nullptr;
  cache::Reader head(raw);
  const std::uint32_t rate = head.u32(), per = head.u32(), blocks = head.u32();
  const std::uint64_t tableHash = head.u64();
  // The table must fit the payload before anything is allocated for it.
  if (rate == 0 || rate > 1'000'000 || per == 0 || per > (1u << 24) || blocks > (e.size - kStreamHead) / 8) return nullptr;
  const std::uint64_t sampleBytes = e.size - kStreamHead - std::uint64_t{blocks} * 8;
  const std::uint64_t count = sampleBytes / 2;
  if (sampleBytes % 2 != 0 || (count + per - 1) / per != blocks) return nullptr;
  std::vector<std::uint8_t> table(std::size_t{blocks} * 8);
  if (!in.read(reinterpret_cast<char*>(table.data()), static_cast<std::streamsize>(table.size()))) return nullptr;
  if (cache::hashBytes(table.data(), table.size()) != tableHash) {
    why = "does not match its hash";
    return nullptr;
  }
  BlockHashes check{per, {}};
  check.hashes.resize(blocks);
  cache::Reader r(table);
  for (std::uint64_t& h : check.hashes) h = r.u64();
  return checkedFileSource(e.file, e.offset + kStreamHead + table.size(), static_cast<int>(rate),
                           static_cast<std::int64_t>(count), std::move(check));
}

struct Loaded {
  std::shared_ptr<const Pcm> pcm;
  std::shared_ptr<PcmSource> stream;
  std::shared_ptr<DeferredPcm> deferred;
};

Loaded loadRecipe(const std::filesystem::path& recipe, bool stream, const BankOptions& options,
                  std::vector<std::string>& errors, bool readCache = true);

// An effect's entry whose header was checked: its samples are read (and their hash checked)
// on the first load(); should that fail, the recipe is rendered and kept again, as a load
// without the entry would.
class DeferredEntry : public DeferredPcm {
 public:
  DeferredEntry(std::filesystem::path recipe, std::filesystem::path file, cache::Key key, double seconds)
      : recipe_(std::move(recipe)), file_(std::move(file)), key_(key), seconds_(seconds) {}
  double seconds() const override { return seconds_; }
  std::shared_ptr<const Pcm> load() override {
    if (std::optional<std::vector<std::uint8_t>> bytes = cache::read(file_, key_)) {
      auto pcm = std::make_shared<Pcm>();
      if (decodePcm(*bytes, *pcm)) return pcm;
      log::debugf("cache: {} holds no samples; building it again", file_.generic_string());
    }
    std::vector<std::string> errors;
    Loaded again = loadRecipe(recipe_, false, BankOptions{.useCache = true}, errors, false);
    report(recipe_, errors);
    return again.pcm;
  }

 private:
  std::filesystem::path recipe_, file_;
  cache::Key key_;
  double seconds_;
};

// The length of the samples in an effect's entry from its size and its rate (the payload's
// first four bytes), without reading the samples; nothing when they cannot be its samples.
std::optional<double> entrySeconds(const cache::Entry& e) {
  if (e.size < 6 || e.size % 2 != 0) return std::nullopt;
  std::ifstream in(e.file, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(e.offset));
  std::uint8_t raw[4] = {};
  if (!in.read(reinterpret_cast<char*>(raw), 4)) return std::nullopt;
  const std::uint32_t rate = cache::Reader(raw).u32();
  if (rate == 0 || rate > 1'000'000) return std::nullopt;
  return static_cast<double>((e.size - 4) / 2) / rate;
}

// One recipe: from the cache when it holds this text's samples (and `readCache`), else
// rendered (and kept).
Loaded loadRecipe(const std::filesystem::path& recipe, bool stream, const BankOptions& options,
                  std::vector<std::string>& errors, bool readCache) {
  std::string text;
  if (!readText(recipe, text)) {
    errors.push_back("cannot read the file");
    return {std::make_shared<Pcm>(), nullptr};
  }
  const std::string ext = recipe.extension().string();
  const cache::Key key{kPcmKind, kPcmBuilderVersion, cache::Hasher().add(ext).add(text).value()};
  const std::filesystem::path file = options.useCache ? cacheFileFor(recipe, stream) : std::filesystem::path();
  if (!file.empty() && readCache) {
    if (stream) {
      if (std::optional<cache::Entry> e = cache::open(file, key, false)) {
        std::string why;
        if (auto s = streamFrom(*e, why)) return {std::make_shared<Pcm>(), s};
        cache::damaged(file, why);
      }
    } else if (options.deferEffects) {
      if (std::optional<cache::Entry> e = cache::open(file, key, false)) {
        if (std::optional<double> seconds = entrySeconds(*e))
          return {std::make_shared<Pcm>(), nullptr, std::make_shared<DeferredEntry>(recipe, file, key, *seconds)};
        cache::damaged(file, "holds no samples");
      }
    } else if (std::optional<std::vector<std::uint8_t>> bytes = cache::read(file, key)) {
      auto pcm = std::make_shared<Pcm>();
      if (decodePcm(*bytes, *pcm)) return {pcm, nullptr};
      log::debugf("cache: {} holds no samples; building it again", file.generic_string());
    }
  }
  const std::size_t errorsBefore = errors.size();
  auto pcm = std::make_shared<const Pcm>(renderRecipeText(text, ext, errors));
  const bool clean = errors.size() == errorsBefore && !pcm->empty();
  if (!file.empty() && clean && cache::write(file, key, stream ? encodeStream(*pcm) : encodePcm(*pcm)) && stream) {
    std::string why;
    if (std::optional<cache::Entry> e = cache::open(file, key, false))
      if (auto s = streamFrom(*e, why)) return {std::make_shared<Pcm>(), s};
  }
  if (stream && !pcm->empty()) return {std::make_shared<Pcm>(), memorySource(pcm)};
  return {pcm, nullptr};
}

}  // namespace

Pcm renderRecipeFile(const std::filesystem::path& file, std::vector<std::string>& errors) {
  std::string text;
  if (!readText(file, text)) {
    errors.push_back("cannot read the file");
    return {};
  }
  return renderRecipeText(text, file.extension().string(), errors);
}

int SoundBank::find(std::string_view name) const {
  for (std::size_t i = 0; i < sounds.size(); ++i)
    if (sounds[i].name == name) return static_cast<int>(i);
  return -4;
}

SoundBank loadSoundBank(const std::filesystem::path& dir) { return loadSoundBank(dir, BankOptions{}); }

SoundBank loadSoundBank(const std::filesystem::path& dir, const BankOptions& options) {
  SoundBank bank;
  const std::filesystem::path manifestFile = dir / "manifest.txt";
  std::string text;
  if (!readText(manifestFile, text)) {
    log::debugf("sound: cannot read {}", manifestFile.generic_string());
    return bank;
  }
  std::vector<std::string> errors;
  const std::vector<ManifestEntry> entries = parseManifest(text, errors);
  report(manifestFile, errors);

  // Keyed by recipe and by whether it streams: names sharing a recipe share its samples.
  std::map<std::pair<std::filesystem::path, bool>, Loaded> rendered;
  for (const ManifestEntry& e : entries) {
    const std::filesystem::path recipe = (dir / e.recipe).lexically_normal();
    const bool stream = options.streamMusic && e.group == Group::Music;
    auto [it, fresh] = rendered.try_emplace({recipe, stream});
    if (fresh) {
      errors.clear();
      it->second = loadRecipe(recipe, stream, options, errors);
      report(recipe, errors);
      if (it->second.pcm->empty() && !it->second.stream && !it->second.deferred)
        log::debugf("sound: {} is silent", e.name);
    }
    bank.sounds.push_back({e.name, e.group, recipe, it->second.pcm, it->second.stream, it->second.deferred});
  }
  return bank;
}

bool renderSoundToWav(const std::filesystem::path& dir, std::string_view name, const std::filesystem::path& wav) {
  std::string text;
  if (!readText(dir / "manifest.txt", text)) return false;
  std::vector<std::string> errors;
  for (const ManifestEntry& e : parseManifest(text, errors)) {
    if (e.name != name) continue;
    const Pcm pcm = renderRecipeFile(dir / e.recipe, errors);
    report(dir / e.recipe, errors);
    return !pcm.empty() && writeWav(wav, pcm);
  }
  log::debugf("sound: no sound named {} in {}", name, dir.generic_string());
  return false;
}

}  // namespace fw::audio
