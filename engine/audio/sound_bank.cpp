#include "engine/audio/sound_bank.hpp"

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

// ---- the cache of rendered samples: payload = rate (u32), then the samples (16-bit LE)

constexpr std::uint32_t kPcmKind = 0x314d4350;  // "PCM1"

std::filesystem::path cacheFileFor(const std::filesystem::path& recipe) {
  std::string stem;
  for (char c : recipe.stem().string())
    stem += (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') ? c : '_';
  const std::string where = recipe.lexically_normal().generic_string();
  return cache::entryPath("sounds/" + stem + "-" + cache::hex(cache::hashBytes(where.data(), where.size())) + ".pcm");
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

// The stream of a checked cache entry; null when its payload is not a rate and samples.
std::shared_ptr<PcmSource> streamFrom(const cache::Entry& e) {
  if (e.size < 4 || e.size % 2 != 0) return nullptr;
  std::ifstream in(e.file, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(e.offset));
  std::uint8_t raw[4] = {};
  if (!in.read(reinterpret_cast<char*>(raw), 4)) return nullptr;
  const int rate = static_cast<int>(raw[0] | (raw[1] << 8) | (raw[2] << 16) | (static_cast<std::uint32_t>(raw[3]) << 24));
  if (rate <= 0) return nullptr;
  return fileSource(e.file, e.offset + 4, rate, static_cast<std::int64_t>((e.size - 4) / 2));
}

struct Loaded {
  std::shared_ptr<const Pcm> pcm;
  std::shared_ptr<PcmSource> stream;
};

// One recipe: from the cache when it holds this text's samples, else rendered (and kept).
Loaded loadRecipe(const std::filesystem::path& recipe, bool stream, const BankOptions& options,
                  std::vector<std::string>& errors) {
  std::string text;
  if (!readText(recipe, text)) {
    errors.push_back("cannot read the file");
    return {std::make_shared<Pcm>(), nullptr};
  }
  const std::string ext = recipe.extension().string();
  const cache::Key key{kPcmKind, kPcmBuilderVersion, cache::Hasher().add(ext).add(text).value()};
  const std::filesystem::path file = options.useCache ? cacheFileFor(recipe) : std::filesystem::path();
  if (!file.empty()) {
    if (stream) {
      if (std::optional<cache::Entry> e = cache::open(file, key)) {
        if (auto s = streamFrom(*e)) return {std::make_shared<Pcm>(), s};
        log::debugf("cache: {} holds no samples; building it again", file.generic_string());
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
  if (!file.empty() && clean && cache::write(file, key, encodePcm(*pcm)) && stream) {
    if (std::optional<cache::Entry> e = cache::open(file, key, false))
      if (auto s = streamFrom(*e)) return {std::make_shared<Pcm>(), s};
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
      if (it->second.pcm->empty() && !it->second.stream) log::debugf("sound: {} is silent", e.name);
    }
    bank.sounds.push_back({e.name, e.group, recipe, it->second.pcm, it->second.stream});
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
