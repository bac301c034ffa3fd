/*
 * Turns rendered samples into a mono 16-bit WAV image in memory, then writes it to a file in one
 * go. encodeWav appends a 44-byte header and the samples to one growing buffer, so the order of
 * its put calls is the layout of the file.
 */
#include "engine/audio/wav.hpp"

#include <fstream>

namespace fw::audio {

namespace {
// RIFF fields are little-endian whatever the machine.
void put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v & 0xFF));
  b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}
void putTag(std::vector<std::uint8_t>& b, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}
}  // namespace

std::vector<std::uint8_t> encodeWav(const Pcm& pcm) {
  const auto dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
  const auto rate = static_cast<std::uint32_t>(pcm.rate);
  std::vector<std::uint8_t> b;
  b.reserve(44 + dataBytes);
  putTag(b, "RIFF");
  // Counts what follows this field: the 44-byte header less its first 8 bytes, plus the samples,
  // so three samples give 36 + 6 = 42.
  put32(b, 36 + dataBytes);
  putTag(b, "WAVE");
  putTag(b, "fmt ");
  put32(b, 16);        // fmt chunk size
  put16(b, 1);         // PCM
  put16(b, 1);         // mono
  put32(b, rate);
  put32(b, rate * 2);  // bytes per second
  put16(b, 2);         // bytes per frame
  put16(b, 16);        // bits per sample
  putTag(b, "data");
  put32(b, dataBytes);
  for (std::int16_t s : pcm.samples) put16(b, static_cast<std::uint16_t>(s));
  return b;
}

bool writeWav(const std::filesystem::path& file, const Pcm& pcm) {
  const std::vector<std::uint8_t> bytes = encodeWav(pcm);
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A file that would not open gives false here too.
  return static_cast<bool>(out);
}

}  // namespace fw::audio
