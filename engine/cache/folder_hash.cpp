/*
 * Folds the names, sizes and byte hashes of a folder's files into one value, reusing hashes
 * remembered by an earlier run where a file's stat data still agrees. hashFolder lists and sorts
 * the files and loads the earlier stamps through readStamps; each file then either takes its known
 * hash or has hashFile read its bytes. The new stamps go back through writeStamps under the same
 * key. The moment stored with them must be taken before the files are looked at, because the next
 * run measures its trust in them against it.
 */
#include "engine/cache/folder_hash.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/cache/cache.hpp"

namespace fw::cache {

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kStampsKind = 0x31505453;  // "STP1"
constexpr std::uint32_t kStampsVersion = 1;
constexpr std::uint32_t kMaxPathBytes = 4096;
// Widened to 64 bits before multiplying: a margin of 3 seconds would already overflow a 32-bit
// int.
constexpr std::int64_t kMarginNanos = std::int64_t{kStampMarginSeconds} * 1000000000;

struct Stamp {
  std::uint64_t size = 0, inode = 0;
  std::int64_t mtime = 0, ctime = 0;
  std::uint64_t hash = 0;
  // The hash is left out of the comparison, since it is what the caller hopes to reuse.
  bool sameFile(const Stamp& o) const {
    return size == o.size && inode == o.inode && mtime == o.mtime && ctime == o.ctime;
  }
};

struct Stamps {
  std::int64_t moment = 0;
  std::unordered_map<std::string, Stamp> files;
};

std::int64_t nanos(const timespec& t) { return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; }

// The key's sources field is the hash of the folder's path, not of its contents, so stamps taken
// for another folder read as out of date. Normalising makes "a/./b" and "a/b" the same folder.
Key stampsKey(const fs::path& dir) {
  const std::string where = dir.lexically_normal().generic_string();
  return Key{kStampsKind, kStampsVersion, hashBytes(where.data(), where.size())};
}

// Answers empty stamps on every kind of failure, which makes hashFolder read all files; no caller
// has to tell the cases apart.
Stamps readStamps(const fs::path& file, const Key& key) {
  Stamps out;
  if (file.empty()) return out;
  const std::optional<std::vector<std::uint8_t>> payload = read(file, key);
  if (!payload) return out;
  Reader r(*payload);
  out.moment = static_cast<std::int64_t>(r.u64());
  const std::uint32_t count = r.u32();
  // Each file takes at least 44 bytes: a count beyond what is left is a damaged entry.
  bool ok = !r.failed() && count <= kMaxStampFiles && count <= r.remaining() / 44;
  for (std::uint32_t i = 0; ok && i < count; ++i) {
    std::string path = r.str();
    Stamp s;
    s.size = r.u64();
    s.inode = r.u64();
    s.mtime = static_cast<std::int64_t>(r.u64());
    s.ctime = static_cast<std::int64_t>(r.u64());
    s.hash = r.u64();
    // Tested before the stamp is stored, because a read past the end answers zeros that would pass
    // for real values.
    ok = !r.failed() && !path.empty() && path.size() <= kMaxPathBytes;
    if (ok) out.files[std::move(path)] = s;
  }
  // Bytes left over after the last record also reject the list, and a rejected list is dropped
  // whole.
  if (ok && r.atEnd()) return out;
  damaged(file, "holds no whole list of file stamps");
  return {};
}

void writeStamps(const fs::path& file, const Key& key, std::int64_t moment,
                 const std::vector<std::pair<std::string, Stamp>>& files) {
  Writer w;
  // The order and widths here must match readStamps; a change to either needs a new
  // kStampsVersion.
  w.u64(static_cast<std::uint64_t>(moment));
  w.u32(static_cast<std::uint32_t>(files.size()));
  for (const auto& [path, s] : files) {
    w.str(path);
    w.u64(s.size);
    w.u64(s.inode);
    w.u64(static_cast<std::uint64_t>(s.mtime));
    w.u64(static_cast<std::uint64_t>(s.ctime));
    w.u64(s.hash);
  }
  // The result is not used: a failed write only means that files are read again next time.
  write(file, key, w.bytes);
}

// The hash of a file's bytes; `size` is what was read (plain descriptors: the folders
// hashed at start-up hold hundreds of small files).
std::uint64_t hashFile(const fs::path& f, std::vector<char>& buf, std::uint64_t& size) {
  Hasher h;
  size = 0;
  if (const int fd = ::open(f.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
    // The buffer must already have a size, as a read of zero bytes answers 0 and would end the
    // loop at once.
    for (ssize_t n; (n = ::read(fd, buf.data(), buf.size())) > 0;) {
      h.add(buf.data(), static_cast<std::size_t>(n));
      size += static_cast<std::uint64_t>(n);
    }
    ::close(fd);
  }
  return h.value();
}

}  // namespace

FolderHash hashFolder(const fs::path& dir, const fs::path& stamps) {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return hashFolder(dir, stamps, std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

FolderHash hashFolder(const fs::path& dir, const fs::path& stamps, std::int64_t nowNanos) {
  std::vector<std::pair<std::string, fs::path>> files;  // relative name, path
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files.emplace_back(it->path().lexically_relative(dir).generic_string(), it->path());
  // Directory iteration has no fixed order, and the combined hash depends on order.
  std::sort(files.begin(), files.end());

  const Key key = stampsKey(dir);
  const Stamps before = readStamps(stamps, key);
  std::vector<std::pair<std::string, Stamp>> after;
  after.reserve(files.size());
  FolderHash out;
  Hasher h;
  std::vector<char> buf;
  for (const auto& [name, path] : files) {
    Stamp s;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
      s.size = static_cast<std::uint64_t>(st.st_size);
      s.inode = static_cast<std::uint64_t>(st.st_ino);
      s.mtime = nanos(st.st_mtim);
      s.ctime = nanos(st.st_ctim);
    }
    const auto known = before.files.find(name);
    // With stamps taken at 100 s, a file last changed at 98 s is trusted and one changed at 98.5 s
    // is read again.
    const bool trusted = known != before.files.end() && known->second.sameFile(s) &&
                         std::max(s.mtime, s.ctime) <= before.moment - kMarginNanos;
    if (trusted) {
      s.hash = known->second.hash;
    } else {
      // Allocated at the first file that must be read, so a run with nothing to read never pays
      // for it.
      if (buf.empty()) buf.resize(1 << 16);
      std::uint64_t read = 0;
      s.hash = hashFile(path, buf, read);
      s.size = read;  // what was hashed, should the file have changed since its stat
      ++out.read;
    }
    h.add(name).add(std::uint64_t{0}).add(s.size).add(s.hash);
    after.emplace_back(name, s);
  }
  out.files = static_cast<int>(files.size());
  out.value = h.value();
  // A new, renamed or changed file shows up in out.read; the size comparison is there for
  // removals, as when 10 files were remembered and 9 remain, none of them read.
  if (!stamps.empty() && (out.read > 0 || after.size() != before.files.size()))
    writeStamps(stamps, key, nowNanos, after);
  return out;
}

}  // namespace fw::cache
