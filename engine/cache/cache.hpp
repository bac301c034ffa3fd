#pragma once
// The cache of built assets: what the game makes from its text sources at start-up
// (rendered sounds, the sprite set and its atlas) kept on disk, so that a later start reads
// it back instead of building it again.
//
// The folder: $XDG_CACHE_HOME/<app>, else ~/.cache/<app> (userCacheDir); the platform sets
// it with setRoot() at start-up, tests set a temporary one. An empty root turns caching off.
//
// One entry is one file: a 48-byte header, then the payload.
//   magic "FWCACHE1" | kind u32 | builder version u32 | sources hash u64 | payload bytes u64 |
//   payload hash u64 | zero u64                                        (little-endian)
// The kind names what the payload is; the builder version is the builder's own number,
// raised whenever its output changes; the sources hash covers every input it read. An entry
// whose version or sources hash differ is out of date. One whose header, length or payload
// hash is wrong is damaged. Either way the caller builds afresh and writes the entry again;
// damage and staleness are reported with a debug line ("cache: ..."), a missing entry is not.
// Writing is atomic: a temporary file beside the entry, then a rename over it, so a reader
// (another run started at the same time) sees the old entry or the new one, never half.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fw::cache {

// ---- hashing: a fast 64-bit hash over bytes, fed in pieces (same bytes, same value,
// however they are split). Four running values take turns over 32-byte stripes, so the
// multiplications of neighbouring words overlap instead of waiting on each other: the
// payloads hashed at start-up are tens of megabytes.
class Hasher {
 public:
  Hasher& add(const void* data, std::size_t size);
  Hasher& add(std::string_view text) { return add(text.data(), text.size()); }
  Hasher& add(std::uint64_t v);
  std::uint64_t value() const;

 private:
  static constexpr std::size_t kStripe = 32;
  void stripe(const std::uint8_t* p);
  std::uint64_t lanes_[4] = {0x6a09e667f3bcc909ull, 0xbb67ae8584caa73bull, 0x3c6ef372fe94f82bull,
                             0xa54ff53a5f1d36f1ull};
  std::uint8_t pending_[kStripe] = {};  // bytes not yet making a whole stripe
  std::size_t pendingBytes_ = 0;
  std::uint64_t total_ = 0;
};

std::uint64_t hashBytes(const void* data, std::size_t size);
// Hex digits of a hash, for file names.
std::string hex(std::uint64_t v);

// ---- the folder
std::filesystem::path userCacheDir(std::string_view appName);
// userCacheDir of the running executable's name.
std::filesystem::path defaultRoot();
void setRoot(std::filesystem::path root);
const std::filesystem::path& root();  // empty until set: no caching
// An entry's file under the root (empty when caching is off).
std::filesystem::path entryPath(std::string_view name);

// ---- entries
struct Key {
  std::uint32_t kind = 0;
  std::uint32_t version = 0;
  std::uint64_t sources = 0;
};

inline constexpr std::size_t kHeaderBytes = 48;

// Where an entry's payload lies in its file, once checked.
struct Entry {
  std::filesystem::path file;
  std::uint64_t offset = kHeaderBytes;
  std::uint64_t size = 0;
  std::uint64_t hash = 0;  // what hashBytes of the whole payload must answer
};

// Checks the entry against `key` (header, length, and the payload hash when `checkPayload`;
// a caller that reads the payload anyway may hash it as it goes and compare with Entry::hash,
// reporting a mismatch with damaged()); nothing when missing, out of date or damaged.
std::optional<Entry> open(const std::filesystem::path& file, const Key& key, bool checkPayload = true);
// The debug line for a damaged entry that is built again.
void damaged(const std::filesystem::path& file, std::string_view why);
// The payload of an entry; nothing as for open().
std::optional<std::vector<std::uint8_t>> read(const std::filesystem::path& file, const Key& key);
// Writes the entry atomically (creating its folder); false, with a debug line, on failure.
bool write(const std::filesystem::path& file, const Key& key, std::span<const std::uint8_t> payload);

// Writes an entry whose payload comes in pieces (one too large to hold whole), as atomically
// as write(): into a temporary file beside the entry, put in its place by commit(). An entry
// not committed is dropped.
class EntryWriter {
 public:
  EntryWriter(std::filesystem::path file, const Key& key);
  ~EntryWriter();
  EntryWriter(const EntryWriter&) = delete;
  EntryWriter& operator=(const EntryWriter&) = delete;
  void append(const void* data, std::size_t size);
  void append(std::span<const std::uint8_t> bytes) { append(bytes.data(), bytes.size()); }
  // False, with a debug line, when the entry could not be written.
  bool commit();

 private:
  void drop();
  std::filesystem::path file_, tmp_;
  Key key_;
  std::FILE* out_ = nullptr;
  Hasher hash_;
  std::uint64_t size_ = 0;
  bool failed_ = false;
};

// ---- payload helpers: little-endian fields appended to or read from a byte buffer
class Writer {
 public:
  std::vector<std::uint8_t> bytes;
  void u8(std::uint8_t v) { bytes.push_back(v); }
  void u32(std::uint32_t v);
  void u64(std::uint64_t v);
  void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
  void f64(double v);
  void str(std::string_view s);
  void raw(const void* data, std::size_t size);
};

// Reads fields in the order written; any read past the end sets failed() and answers zeros.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint8_t u8();
  std::uint32_t u32();
  std::uint64_t u64();
  std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
  double f64();
  std::string str();
  bool raw(void* out, std::size_t size);
  bool failed() const { return failed_; }
  bool atEnd() const { return pos_ == bytes_.size(); }
  std::size_t remaining() const { return bytes_.size() - pos_; }

 private:
  bool take(std::size_t n);
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  bool failed_ = false;
};

}  // namespace fw::cache
