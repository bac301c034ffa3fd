#pragma once
// What every fuzz target shares. A target is one loader fed arbitrary bytes: it must answer
// with debug lines and defaults, never crash, hang, or reach undefined behaviour (the
// sanitizers and libFuzzer's time and memory limits turn each of those into a finding).
//
// Each target defines LLVMFuzzerTestOneInput; under libFuzzer it is linked with the fuzzing
// engine, in the ordinary builds with replay_main.cpp, which feeds it the seed files.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.hpp"

namespace fw::fuzz {

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Debug lines are the loaders' answer to bad input: silenced, so runs are not spent writing them.
inline void quiet() {
  static const bool once = (log::setQuiet(true), true);
  (void)once;
}

// The source tree (for shipped files a target reads besides its input).
inline std::string sourceDir() {
  const char* d = std::getenv("FW_SOURCE_DIR");
  return d ? d : FW_SOURCE_DIR_DEFAULT;
}

// A property every input must keep; a broken one is a finding like a crash.
inline void require(bool holds) {
  if (!holds) __builtin_trap();
}

// Writes a good cache entry to `path` with part of its payload overwritten by the input: the
// first two input bytes say where in the payload (after `headerBytes`) the rest goes. The
// header stays good, so the reader gets past it and meets the damage inside.
inline void writeDamagedEntry(const std::filesystem::path& path, const std::vector<char>& good,
                              std::size_t headerBytes, const std::uint8_t* data, std::size_t size) {
  std::vector<char> bytes = good;
  const std::size_t payload = bytes.size() - headerBytes;
  if (size >= 2 && payload > 0) {
    const std::size_t at = headerBytes + ((data[0] | (data[1] << 8)) % payload);
    const std::size_t n = std::min(size - 2, bytes.size() - at);
    std::memcpy(bytes.data() + at, data + 2, n);
  }
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace fw::fuzz
