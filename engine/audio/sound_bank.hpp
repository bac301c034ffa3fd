#pragma once
// SoundBank: every sound of the manifest rendered to PCM, in manifest order (the order of
// the sound indexes the asset registry hands out). Loading reads the manifest, renders each
// recipe once (names sharing a recipe share its samples) and reports every problem as a
// debug line. A sound whose recipe is missing or broken stays in the list, silent, so the
// indexes after it do not shift and playing it is harmless.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/pcm.hpp"
#include "engine/audio/sound_group.hpp"

namespace fw::audio {

struct SoundAsset {
  std::string name;
  Group group = Group::Effects;
  std::filesystem::path recipe;
  std::shared_ptr<const Pcm> pcm;  // never null; empty when the recipe failed
};

struct SoundBank {
  std::vector<SoundAsset> sounds;

  // Index in `sounds`, or -4 when there is no sound of that name.
  int find(std::string_view name) const;
};

// Reads `dir`/manifest.txt and renders every sound it names.
SoundBank loadSoundBank(const std::filesystem::path& dir);

// Renders one recipe file: ".sfx" for an effect, ".song" for music. Problems go to
// `errors`; an unreadable file or unknown kind gives an empty Pcm.
Pcm renderRecipeFile(const std::filesystem::path& file, std::vector<std::string>& errors);

// Renders `name` from the manifest in `dir` into a WAV file, for listening checks.
bool renderSoundToWav(const std::filesystem::path& dir, std::string_view name, const std::filesystem::path& wav);

}  // namespace fw::audio
