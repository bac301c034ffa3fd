#include "engine/audio/sound_bank.hpp"

#include <fstream>
#include <map>
#include <sstream>

#include "engine/audio/manifest.hpp"
#include "engine/audio/sfx.hpp"
#include "engine/audio/song.hpp"
#include "engine/audio/wav.hpp"
#include "engine/core/log.hpp"

namespace fw::audio {

namespace {

bool readText(const std::filesystem::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

void report(const std::filesystem::path& file, const std::vector<std::string>& errors) {
  for (const std::string& e : errors) log::debugf("sound: {}: {}", file.generic_string(), e);
}

}  // namespace

int SoundBank::find(std::string_view name) const {
  for (std::size_t i = 0; i < sounds.size(); ++i)
    if (sounds[i].name == name) return static_cast<int>(i);
  return -4;
}

Pcm renderRecipeFile(const std::filesystem::path& file, std::vector<std::string>& errors) {
  std::string text;
  if (!readText(file, text)) {
    errors.push_back("cannot read the file");
    return {};
  }
  const std::string ext = file.extension().string();
  if (ext == ".sfx") return renderSfx(parseSfx(text, errors));
  if (ext == ".song") return renderSong(parseSong(text, errors));
  errors.push_back("unknown recipe kind '" + ext + "' (.sfx or .song)");
  return {};
}

SoundBank loadSoundBank(const std::filesystem::path& dir) {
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

  std::map<std::filesystem::path, std::shared_ptr<const Pcm>> rendered;
  for (const ManifestEntry& e : entries) {
    const std::filesystem::path recipe = (dir / e.recipe).lexically_normal();
    auto [it, fresh] = rendered.try_emplace(recipe);
    if (fresh) {
      errors.clear();
      auto pcm = std::make_shared<Pcm>(renderRecipeFile(recipe, errors));
      report(recipe, errors);
      if (pcm->empty()) log::debugf("sound: {} is silent", e.name);
      it->second = std::move(pcm);
    }
    bank.sounds.push_back({e.name, e.group, recipe, it->second});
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
