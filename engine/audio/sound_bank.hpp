#pragma once
// SoundBank: every sound of the manifest rendered to PCM, in manifest order (the order of
// the sound indexes the asset registry hands out). Loading reads the manifest, renders each
// recipe once (names sharing a recipe share its samples) and reports every problem as a
// debug line. A sound whose recipe is missing or broken stays in the list, silent, so the
// indexes after it do not shift and playing it is harmless.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/pcm.hpp"
#include "engine/audio/pcm_source.hpp"
#include "engine/audio/sound_group.hpp"

namespace fw::audio {

struct SoundAsset {
  std::string name;
  Group group = Group::Effects;
  std::filesystem::path recipe;
  std::shared_ptr<const Pcm> pcm;  // never null; empty when the recipe failed or the sound streams
  std::shared_ptr<PcmSource> stream;  // set for a streamed sound (its samples are not in pcm)
  std::shared_ptr<DeferredPcm> deferred;  // set for an effect read when first played (nor in pcm)
};

struct SoundBank {
  std::vector<SoundAsset> sounds;

  // Index in `sounds`, or -4 when there is no sound of that name.
  int find(std::string_view name) const;
};

// Reads `dir`/manifest.txt and renders every sound it names.
SoundBank loadSoundBank(const std::filesystem::path& dir);

// How the game loads its sounds:
//  - useCache: each recipe's rendered samples are kept in the built-asset cache
//    (engine/cache, "sounds/<recipe>-<hash of its path>.pcm"), keyed by the recipe's text and
//    kPcmBuilderVersion; a later load reads them back instead of rendering. Only recipes
//    that render cleanly are kept, so a broken one is reported on every load.
//  - streamMusic: music is not held whole: each track becomes a stream read from its cache
//    file as it plays (from memory when there is no cache to read from).
//  - deferEffects (with useCache): an effect whose entry is in the cache is not read at load:
//    its length comes from the entry's size and rate, its samples when it is first played.
//    An entry found damaged then is built again from its recipe (with the usual debug lines).
struct BankOptions {
  bool useCache = false;
  bool streamMusic = false;
  bool deferEffects = false;
};
SoundBank loadSoundBank(const std::filesystem::path& dir, const BankOptions& options);

// Raise whenever the synthesiser's output changes (tone, mixdown, sfx or song rendering), so
// that cached samples made by the old code are rendered again. The checksum is what this
// version makes of a fixed effect and song (tests/engine/audio/pcm_builder_version_test.cpp):
// that test fails when the output changes and the version stays.
inline constexpr std::uint32_t kPcmBuilderVersion = 3;
inline constexpr std::uint64_t kPcmBuilderChecksum = 0xd63c716e6f67943aULL;

// Renders one recipe file: ".sfx" for an effect, ".song" for music. Problems go to
// `errors`; an unreadable file or unknown kind gives an empty Pcm.
Pcm renderRecipeFile(const std::filesystem::path& file, std::vector<std::string>& errors);

// Renders `name` from the manifest in `dir` into a WAV file, for listening checks.
bool renderSoundToWav(const std::filesystem::path& dir, std::string_view name, const std::filesystem::path& wav);

}  // namespace fw::audio
