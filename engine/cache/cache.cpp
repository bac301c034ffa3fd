/*
 * Keeps built payloads in files, each behind a header holding its key, payload size and hash.
 * Reading goes through checkHeader, which turns away stale or damaged entries so that the caller
 * builds them again. Writing streams into a temporary file, hashing on the way; commit() then
 * completes the header and renames the file into place. With no root set, entryPath gives an empty
 * path, which reads as a missing entry and fails to write.
 */
#include "engine/cache/cache.hpp"

// Sections: hashing, the folder, entries (open, read, write), payload helpers.

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/core/log.hpp"

namespace fw::cache {

namespace fs = std::filesystem;

// ---- hashing ----------------------------------------------------------------------------

namespace {
// Must stay odd: multiplying by an odd number modulo 2^64 can be undone, which step() relies on. A
// new value changes the hashes, so stored payloads would no longer match theirs.
constexpr std::uint64_t kMul = 0x9e3779b97f4a7c15ull;

// Spreads each input bit over the whole word. Every line can be undone, so two different values
// never end up equal here.
std::uint64_t finish(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  h ^= h >> 33;
  return h;
}

// Each step is a bijection of the running value for a given word, so changing any one word
// always changes the result.
inline std::uint64_t step(std::uint64_t h, std::uint64_t w) { return std::rotl(h ^ w, 29) * kMul; }

// Copied with memcpy because p may have any alignment; the swap gives big-endian machines the same
// hash.
inline std::uint64_t load(const std::uint8_t* p) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
  return w;
}
}  // namespace

void Hasher::stripe(const std::uint8_t* p) {
  lanes_[0] = step(lanes_[0], load(p));
  lanes_[1] = step(lanes_[1], load(p + 8));
  lanes_[2] = step(lanes_[2], load(p + 16));
  lanes_[3] = step(lanes_[3], load(p + 24));
}

// The result does not depend on how the data is cut up. Adding 40 bytes takes one 32-byte stripe
// and leaves 8 pending; 30 more complete a second stripe with 24 and leave 6, just as one piece of
// 70 would.
Hasher& Hasher::add(const void* data, std::size_t size) {
  if (size == 0) return *this;  // an empty piece may come with no pointer at all
  const auto* p = static_cast<const std::uint8_t*>(data);
  total_ += size;
  if (pendingBytes_ > 0) {
    const std::size_t n = std::min(size, kStripe - pendingBytes_);
    std::memcpy(pending_ + pendingBytes_, p, n);
    pendingBytes_ += n;
    p += n;
    size -= n;
    // Still short of a stripe: going on would reset pendingBytes_ and lose what has been gathered.
    if (pendingBytes_ < kStripe) return *this;
    stripe(pending_);
    pendingBytes_ = 0;
  }
  for (; size >= kStripe; size -= kStripe, p += kStripe) stripe(p);
  std::memcpy(pending_, p, size);
  pendingBytes_ = size;
  return *this;
}

Hasher& Hasher::add(std::uint64_t v) {
  std::uint8_t b[8];
  for (int i = 0; i < 8; ++i) b[i] = static_cast<std::uint8_t>(v >> (8 * i));
  return add(b, 8);
}

// Works on copies, so more data can be added afterwards.
std::uint64_t Hasher::value() const {
  std::uint64_t h = lanes_[0];
  for (int i = 1; i < 4; ++i) h = step(h, lanes_[i]);
  // The last stripe's bytes, a word at a time, the final partial word padded with zeros.
  std::uint8_t tail[kStripe + 8] = {};
  std::memcpy(tail, pending_, pendingBytes_);
  // Six pending bytes take one word; eight take two, the second all zeros.
  for (std::size_t at = 0; at <= pendingBytes_; at += 8) h = step(h, load(tail + at));
  // The length tells padding from data: five bytes, and the same five followed by a zero byte,
  // give the same tail words and differ only in total_.
  return finish(h ^ total_);
}

std::uint64_t hashBytes(const void* data, std::size_t size) { return Hasher().add(data, size).value(); }

// Leading zeros are kept, so the text is 16 digits long for any value: 255 gives 00000000000000ff.
// The 17th byte of buf is the terminator.
std::string hex(std::uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

// ---- the folder -------------------------------------------------------------------------

namespace {
// Empty until setRoot is called, which should happen before other threads use the cache, as
// nothing here locks it.
fs::path& rootPath() {
  static fs::path r;
  return r;
}
}  // namespace

// Gives an empty path when neither variable is usable; as a root, that leaves the cache off.
fs::path userCacheDir(std::string_view appName) {
  // XDG: a relative $XDG_CACHE_HOME is invalid and must be ignored.
  if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x && fs::path(x).is_absolute()) return fs::path(x) / appName;
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".cache" / appName;
  return {};
}

// Names the folder after the running program, found through Linux's /proc link, so /opt/bin/demo
// gets a folder called demo. Falls back to "fw" when the link cannot be read.
fs::path defaultRoot() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return userCacheDir(ec || exe.filename().empty() ? std::string("fw") : exe.filename().string());
}

void setRoot(fs::path root) { rootPath() = std::move(root); }
const fs::path& root() { return rootPath(); }

// The check keeps a missing root from turning `name` into a path under the working directory.
// `name` must be relative, since joining an absolute path would replace the root.
fs::path entryPath(std::string_view name) { return root().empty() ? fs::path() : root() / fs::path(name); }

// ---- entries ----------------------------------------------------------------------------

void damaged(const fs::path& file, std::string_view why) {
  log::debugf("cache: {} {}; building it again", file.generic_string(), why);
}

namespace {
constexpr char kMagic[8] = {'F', 'W', 'C', 'A', 'C', 'H', 'E', '1'};

struct Header {
  Key key;
  std::uint64_t size = 0, hash = 0;
};

// Always 48 bytes (8 + 4 + 4 + 8 + 8 + 8 + 8), which lets commit() write over the first header in
// place. checkHeader reads the fields in this order and insists that the last word is zero.
std::vector<std::uint8_t> encodeHeader(const Header& h) {
  Writer w;
  w.raw(kMagic, 8);
  w.u32(h.key.kind);
  w.u32(h.key.version);
  w.u64(h.key.sources);
  w.u64(h.size);
  w.u64(h.hash);
  w.u64(0);
  return std::move(w.bytes);
}


// Hashes `size` bytes of `in` from where it stands, in pieces.
bool hashStream(std::ifstream& in, std::uint64_t size, std::uint64_t& out) {
  Hasher h;
  // A fixed buffer of 65536 bytes bounds the memory used: a payload of 100000 bytes is read as
  // 65536 and then 34464.
  std::vector<char> buf(1 << 16);
  while (size > 0) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(size, buf.size()));
    if (!in.read(buf.data(), static_cast<std::streamsize>(n))) return false;
    h.add(buf.data(), n);
    size -= n;
  }
  out = h.value();
  return true;
}


// Reads and checks the header and the file's length; `in` is left at the payload.
std::optional<Header> checkHeader(const fs::path& file, const Key& key, std::ifstream& in) {
  if (file.empty()) return std::nullopt;
  in.open(file, std::ios::binary);
  if (!in) return std::nullopt;  // not built yet: no line
  std::uint8_t raw[kHeaderBytes];
  if (!in.read(reinterpret_cast<char*>(raw), kHeaderBytes)) {
    damaged(file, "is shorter than its header");
    return std::nullopt;
  }
  if (std::memcmp(raw, kMagic, 8) != 0) {
    damaged(file, "has no cache header");
    return std::nullopt;
  }
  Reader r(std::span<const std::uint8_t>(raw + 8, kHeaderBytes - 8));
  Header h;
  h.key.kind = r.u32();
  h.key.version = r.u32();
  h.key.sources = r.u64();
  h.size = r.u64();
  h.hash = r.u64();
  if (h.key.kind != key.kind || r.u64() != 0) {
    damaged(file, "has a header of another kind");
    return std::nullopt;
  }
  // An ordinary rebuild after the version or sources changed, so it is not reported as damage.
  if (h.key.version != key.version || h.key.sources != key.sources) {
    log::debugf("cache: {} is out of date; building it again", file.generic_string());
    return std::nullopt;
  }
  std::error_code ec;
  const std::uintmax_t length = fs::file_size(file, ec);
  // The length must match to the byte. This comes before read() sizes its buffer from h.size, so a
  // corrupt size cannot ask for more memory than the file is long.
  if (ec || length != kHeaderBytes + h.size) {
    damaged(file, ec ? "cannot be measured" : (length < kHeaderBytes + h.size ? "is cut short" : "runs on past its payload"));
    return std::nullopt;
  }
  return h;
}

}  // namespace

// Returns where the payload lies, not its bytes. Without checkPayload only the header and length
// are checked, so changed payload bytes go unnoticed here.
std::optional<Entry> open(const fs::path& file, const Key& key, bool checkPayload) {
  std::ifstream in;
  const std::optional<Header> h = checkHeader(file, key, in);
  if (!h) return std::nullopt;
  if (checkPayload) {
    std::uint64_t got = 0;
    if (!hashStream(in, h->size, got)) {
      damaged(file, "cannot be read");
      return std::nullopt;
    }
    if (got != h->hash) {
      damaged(file, "does not match its hash");
      return std::nullopt;
    }
  }
  return Entry{file, kHeaderBytes, h->size, h->hash};
}

// Hashes the payload once it is in memory, so the file is read only once.
std::optional<std::vector<std::uint8_t>> read(const fs::path& file, const Key& key) {
  std::ifstream in;
  const std::optional<Header> h = checkHeader(file, key, in);
  if (!h) return std::nullopt;
  std::vector<std::uint8_t> payload(static_cast<std::size_t>(h->size));
  if (!in.read(reinterpret_cast<char*>(payload.data()), static_cast<std::streamsize>(payload.size()))) {
    damaged(file, "cannot be read");
    return std::nullopt;
  }
  if (hashBytes(payload.data(), payload.size()) != h->hash) {
    damaged(file, "does not match its hash");
    return std::nullopt;
  }
  return payload;
}

// Needs no check after append(): a failure is remembered and comes out in commit().
bool write(const fs::path& file, const Key& key, std::span<const std::uint8_t> payload) {
  EntryWriter w(file, key);
  w.append(payload);
  return w.commit();
}

EntryWriter::EntryWriter(fs::path file, const Key& key) : file_(std::move(file)), key_(key) {
  static std::atomic<unsigned> serial{0};
  if (file_.empty()) {
    failed_ = true;
    return;
  }
  std::error_code ec;
  fs::create_directories(file_.parent_path(), ec);
  // In the same folder as the entry, so the rename stays within one file system. The process id
  // and serial keep writers of the same entry, in this process or another, off each other's file.
  tmp_ = file_.parent_path() /
         (file_.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
  out_ = std::fopen(tmp_.c_str(), "wb");
  // The header comes first, its size and hash filled in by commit().
  const std::vector<std::uint8_t> head = encodeHeader(Header{key_, 0, 0});
  if (!out_ || std::fwrite(head.data(), 1, head.size(), out_) != head.size()) failed_ = true;
}

EntryWriter::~EntryWriter() { drop(); }

// May be called repeatedly: it clears what it releases. After a successful commit() nothing is
// left for it to do, while a writer destroyed without one removes its temporary file.
void EntryWriter::drop() {
  if (out_) {
    std::fclose(out_);
    out_ = nullptr;
  }
  if (!tmp_.empty()) {
    std::error_code ec;
    fs::remove(tmp_, ec);
    tmp_.clear();
  }
}

// Size and hash grow with the file, so a large payload need not be held whole. After a failure
// further pieces are ignored.
void EntryWriter::append(const void* data, std::size_t size) {
  if (failed_ || size == 0) return;
  if (std::fwrite(data, 1, size, out_) != size) failed_ = true;
  hash_.add(data, size);
  size_ += size;
}

// Call once, after the last append().
bool EntryWriter::commit() {
  if (file_.empty()) return false;
  if (!failed_) {
    const std::vector<std::uint8_t> head = encodeHeader(Header{key_, size_, hash_.value()});
    failed_ = std::fseek(out_, 0, SEEK_SET) != 0 || std::fwrite(head.data(), 1, head.size(), out_) != head.size();
  }
  if (out_) {
    // fclose stands first so that it runs even after a failure. It also flushes buffered bytes, so
    // a full disk may only show here.
    failed_ = std::fclose(out_) != 0 || failed_;
    out_ = nullptr;
  }
  if (failed_) {
    drop();
    log::debugf("cache: cannot write {}", file_.generic_string());
    return false;
  }
  std::error_code ec;
  // Replaces an older entry in one step: a reader opening the path finds the old file or the
  // finished new one, never a half-written one.
  fs::rename(tmp_, file_, ec);
  if (ec) {
    drop();
    log::debugf("cache: cannot put {} in place", file_.generic_string());
    return false;
  }
  tmp_.clear();
  return true;
}

// ---- payload helpers --------------------------------------------------------------------

void Writer::u32(std::uint32_t v) {
  // Lowest byte first, as Reader expects: 0x01020304 is stored as 04 03 02 01.
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Writer::u64(std::uint64_t v) {
  for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Stores the bit pattern, so the value comes back exactly.
void Writer::f64(double v) { u64(std::bit_cast<std::uint64_t>(v)); }
// A four-byte length and then the characters, with no terminator: "ab" takes six bytes.
void Writer::str(std::string_view s) {
  u32(static_cast<std::uint32_t>(s.size()));
  raw(s.data(), s.size());
}
void Writer::raw(const void* data, std::size_t size) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  bytes.insert(bytes.end(), p, p + size);
}

// Checks without advancing. Comparing with the bytes left avoids the overflow that pos_ + n could
// have. One failure makes every later read fail as well, giving zeros, empty strings or false.
bool Reader::take(std::size_t n) {
  if (failed_ || n > bytes_.size() - pos_) {
    failed_ = true;
    return false;
  }
  return true;
}
std::uint8_t Reader::u8() { return take(1) ? bytes_[pos_++] : 0; }
std::uint32_t Reader::u32() {
  if (!take(4)) return 0;
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes_[pos_++]) << (8 * i);
  return v;
}
std::uint64_t Reader::u64() {
  if (!take(8)) return 0;
  std::uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(bytes_[pos_++]) << (8 * i);
  return v;
}
double Reader::f64() { return std::bit_cast<double>(u64()); }
// The length is checked against the bytes left before the string is made, so a corrupt one gives
// an empty string and not a huge allocation.
std::string Reader::str() {
  const std::uint32_t n = u32();
  if (!take(n)) return {};
  std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
  pos_ += n;
  return s;
}
// On failure `out` is left untouched.
bool Reader::raw(void* out, std::size_t size) {
  if (!take(size)) return false;
  std::memcpy(out, bytes_.data() + pos_, size);
  pos_ += size;
  return true;
}

}  // namespace fw::cache
