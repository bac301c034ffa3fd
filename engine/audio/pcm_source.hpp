#pragma once
// PcmSource: a long sound read in pieces rather than held whole, for streamed playback
// (the music). Mono 16-bit samples at the source's rate, as in a Pcm.
//   fileSource    samples stored in a file (a built-asset cache entry), read as they play
//   memorySource  a Pcm already in memory (when there is no cache to read from)
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

#include "engine/audio/pcm.hpp"

namespace fw::audio {

class PcmSource {
 public:
  virtual ~PcmSource() = default;
  virtual int rate() const = 0;
  virtual std::int64_t length() const = 0;  // samples
  double seconds() const { return rate() > 0 ? static_cast<double>(length()) / rate() : 0.0; }
  // Copies the samples from `start` on into `out`; answers how many were copied (fewer at
  // the end, or when the file cannot be read: the rest of `out` is then silence).
  virtual std::size_t read(std::int64_t start, std::span<std::int16_t> out) = 0;
};

// `count` samples stored little-endian from byte `offset` of `file`; null when the file
// cannot be opened or is shorter than that.
std::shared_ptr<PcmSource> fileSource(const std::filesystem::path& file, std::uint64_t offset, int rate,
                                      std::int64_t count);
std::shared_ptr<PcmSource> memorySource(std::shared_ptr<const Pcm> pcm);

}  // namespace fw::audio
