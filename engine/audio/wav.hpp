#pragma once
// WAV files (RIFF, 16-bit PCM, mono) of rendered sounds, for listening to them outside the
// game. The game itself never writes or reads these.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/audio/pcm.hpp"

namespace fw::audio {

std::vector<std::uint8_t> encodeWav(const Pcm& pcm);
bool writeWav(const std::filesystem::path& file, const Pcm& pcm);

}  // namespace fw::audio
