#include "engine/audio/pcm_source.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace fw::audio {

namespace {

class FileSource : public PcmSource {
 public:
  FileSource(int fd, std::uint64_t offset, int rate, std::int64_t count)
      : fd_(fd), offset_(offset), rate_(rate), count_(count) {}
  ~FileSource() override { ::close(fd_); }
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  int rate() const override { return rate_; }
  std::int64_t length() const override { return count_; }

  std::size_t read(std::int64_t start, std::span<std::int16_t> out) override {
    std::fill(out.begin(), out.end(), std::int16_t{0});
    if (start < 0 || start >= count_) return 0;
    const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(count_ - start, static_cast<std::int64_t>(out.size())));
    const std::size_t bytes = want * 2;
    std::size_t got = 0;
    auto* dst = reinterpret_cast<char*>(out.data());
    while (got < bytes) {
      const ssize_t n = ::pread(fd_, dst + got, bytes - got, static_cast<off_t>(offset_ + static_cast<std::uint64_t>(start) * 2 + got));
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    const std::size_t samples = got / 2;
    if constexpr (std::endian::native == std::endian::big)
      for (std::size_t i = 0; i < samples; ++i) {
        const auto u = static_cast<std::uint16_t>(out[i]);
        out[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>((u >> 8) | (u << 8)));
      }
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(samples), out.end(), std::int16_t{0});
    return samples;
  }

 private:
  int fd_;
  std::uint64_t offset_;
  int rate_;
  std::int64_t count_;
};

class MemorySource : public PcmSource {
 public:
  explicit MemorySource(std::shared_ptr<const Pcm> pcm) : pcm_(std::move(pcm)) {}
  int rate() const override { return pcm_->rate; }
  std::int64_t length() const override { return static_cast<std::int64_t>(pcm_->samples.size()); }
  std::size_t read(std::int64_t start, std::span<std::int16_t> out) override {
    std::fill(out.begin(), out.end(), std::int16_t{0});
    if (start < 0 || start >= length()) return 0;
    const std::size_t n = static_cast<std::size_t>(std::min<std::int64_t>(length() - start, static_cast<std::int64_t>(out.size())));
    std::memcpy(out.data(), pcm_->samples.data() + start, n * 2);
    return n;
  }

 private:
  std::shared_ptr<const Pcm> pcm_;
};

}  // namespace

std::shared_ptr<PcmSource> fileSource(const std::filesystem::path& file, std::uint64_t offset, int rate,
                                      std::int64_t count) {
  if (rate <= 0 || count < 0) return nullptr;
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  const off_t end = ::lseek(fd, 0, SEEK_END);
  if (end < 0 || static_cast<std::uint64_t>(end) < offset + static_cast<std::uint64_t>(count) * 2) {
    ::close(fd);
    return nullptr;
  }
  return std::make_shared<FileSource>(fd, offset, rate, count);
}

std::shared_ptr<PcmSource> memorySource(std::shared_ptr<const Pcm> pcm) {
  if (!pcm) return nullptr;
  return std::make_shared<MemorySource>(std::move(pcm));
}

}  // namespace fw::audio
