#include "engine/audio/pcm_source.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <system_error>

#include "engine/cache/cache.hpp"
#include "engine/core/log.hpp"

namespace fw::audio {

namespace {

void toNative(std::span<std::int16_t> samples) {
  if constexpr (std::endian::native == std::endian::big)
    for (std::int16_t& v : samples) {
      const auto u = static_cast<std::uint16_t>(v);
      v = static_cast<std::int16_t>(static_cast<std::uint16_t>((u >> 8) | (u << 8)));
    }
}

// Samples stored little-endian in a file from byte `offset` on, read as they play.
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
    const std::size_t samples = readStored(start, out);
    toNative(out.first(samples));
    return samples;
  }

 protected:
  // The stored samples from `start` on into `out`, still little-endian, as many as the
  // source holds and `out` takes; answers how many whole samples came (fewer when the file
  // ends or fails first).
  std::size_t readStored(std::int64_t start, std::span<std::int16_t> out) const {
    if (start < 0 || start >= count_) return 0;
    const std::size_t want =
        static_cast<std::size_t>(std::min<std::int64_t>(count_ - start, static_cast<std::int64_t>(out.size())));
    const std::size_t bytes = want * 2;
    const std::uint64_t at = offset_ + static_cast<std::uint64_t>(start) * 2;
    auto* dst = reinterpret_cast<char*>(out.data());
    std::size_t got = 0;
    while (got < bytes) {
      const ssize_t n = ::pread(fd_, dst + got, bytes - got, static_cast<off_t>(at + got));
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    return got / 2;
  }

 private:
  int fd_;
  std::uint64_t offset_;
  int rate_;
  std::int64_t count_;
};

// A file source whose blocks are checked as they are first played. One block is held at a
// time (playback reads forward, so each block is read and hashed once per pass).
class CheckedFileSource : public FileSource {
 public:
  CheckedFileSource(std::filesystem::path file, int fd, std::uint64_t offset, int rate, std::int64_t count,
                    BlockHashes blocks)
      : FileSource(fd, offset, rate, count), file_(std::move(file)), blocks_(std::move(blocks)) {}

  std::size_t read(std::int64_t start, std::span<std::int16_t> out) override {
    std::fill(out.begin(), out.end(), std::int16_t{0});
    if (failed_ || start < 0 || start >= length()) return 0;
    const std::size_t want =
        static_cast<std::size_t>(std::min<std::int64_t>(length() - start, static_cast<std::int64_t>(out.size())));
    const std::int64_t per = blocks_.blockSamples;
    std::size_t done = 0;
    while (done < want) {
      const std::int64_t at = start + static_cast<std::int64_t>(done);
      if (!hold(at / per)) return done;
      const std::size_t from = static_cast<std::size_t>(at - held_ * per);
      const std::size_t n = std::min(want - done, heldSamples_ - from);
      std::memcpy(out.data() + done, block_.data() + from, n * 2);
      done += n;
    }
    return done;
  }

 private:
  // Makes block `b` the held one, read and checked; false (and silence from now on) when it
  // cannot be read or does not match its hash.
  bool hold(std::int64_t b) {
    if (b == held_) return true;
    const std::int64_t per = blocks_.blockSamples;
    const auto n = static_cast<std::size_t>(std::min<std::int64_t>(per, length() - b * per));
    block_.resize(static_cast<std::size_t>(per));
    held_ = -1;
    const bool read = readStored(b * per, std::span<std::int16_t>(block_).first(n)) == n;
    if (!read || cache::hashBytes(block_.data(), n * 2) != blocks_.hashes[static_cast<std::size_t>(b)]) {
      fail(read ? "does not match its hash" : "cannot be read");
      return false;
    }
    toNative(std::span<std::int16_t>(block_).first(n));
    held_ = b;
    heldSamples_ = n;
    return true;
  }

  void fail(std::string_view why) {
    failed_ = true;
    block_ = {};
    log::debugf("cache: {} {} while playing; silence, and built again at the next start", file_.generic_string(), why);
    std::error_code ec;
    std::filesystem::remove(file_, ec);
  }

  std::filesystem::path file_;
  BlockHashes blocks_;
  std::vector<std::int16_t> block_;  // the held block, native order
  std::int64_t held_ = -1;
  std::size_t heldSamples_ = 0;
  bool failed_ = false;
};

// Opens `file` for a source of `count` samples from byte `offset`; -1 when it cannot be
// opened or is shorter than that.
int openStored(const std::filesystem::path& file, std::uint64_t offset, std::int64_t count) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  const off_t end = ::lseek(fd, 0, SEEK_END);
  if (end < 0 || static_cast<std::uint64_t>(end) < offset + static_cast<std::uint64_t>(count) * 2) {
    ::close(fd);
    return -1;
  }
  return fd;
}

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
  const int fd = openStored(file, offset, count);
  if (fd < 0) return nullptr;
  return std::make_shared<FileSource>(fd, offset, rate, count);
}

std::shared_ptr<PcmSource> checkedFileSource(const std::filesystem::path& file, std::uint64_t offset, int rate,
                                             std::int64_t count, BlockHashes blocks) {
  if (rate <= 0 || count < 0 || blocks.blockSamples == 0) return nullptr;
  const std::int64_t per = blocks.blockSamples;
  if (static_cast<std::int64_t>(blocks.hashes.size()) != (count + per - 1) / per) return nullptr;
  const int fd = openStored(file, offset, count);
  if (fd < 0) return nullptr;
  return std::make_shared<CheckedFileSource>(file, fd, offset, rate, count, std::move(blocks));
}

std::shared_ptr<PcmSource> memorySource(std::shared_ptr<const Pcm> pcm) {
  if (!pcm) return nullptr;
  return std::make_shared<MemorySource>(std::move(pcm));
}

}  // namespace fw::audio
