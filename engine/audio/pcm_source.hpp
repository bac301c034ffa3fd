#pragma once
// PcmSource: a long sound read in pieces rather than held whole, for streamed playback
// (the music). Mono 16-bit samples at the source's rate, as in a Pcm.
//   fileSource    samples stored in a file (a built-asset cache entry), read as they play
//   memorySource  a Pcm already in memory (when there is no cache to read from)
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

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
// The same, with every block of `blockSamples` samples checked against its hash (the cache's
// hash of the block's little-endian bytes) when it is first played. A block that fails plays
// as silence, as does everything after it; the source says so in one debug line and removes
// `file` (a cache entry), so the next start builds it again. Null as for fileSource, or when
// the hashes do not cover `count` samples.
struct BlockHashes {
  std::uint32_t blockSamples = 0;
  std::vector<std::uint64_t> hashes;
};
std::shared_ptr<PcmSource> checkedFileSource(const std::filesystem::path& file, std::uint64_t offset, int rate,
                                             std::int64_t count, BlockHashes blocks);
std::shared_ptr<PcmSource> memorySource(std::shared_ptr<const Pcm> pcm);

// Samples whose length is known and which are read only when first needed (an effect kept
// in the cache: most are never played in a given run, the title plays none).
class DeferredPcm {
 public:
  virtual ~DeferredPcm() = default;
  virtual double seconds() const = 0;
  // The samples; never null, empty when they could be neither read nor built.
  virtual std::shared_ptr<const Pcm> load() = 0;
};

}  // namespace fw::audio
