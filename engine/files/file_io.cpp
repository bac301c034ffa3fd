#include "engine/files/file_io.hpp"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

namespace fw::files {

namespace fs = std::filesystem;

namespace {

std::string errnoText(const char* what, const fs::path& p) {
  return std::string(what) + " " + p.string() + ": " + std::strerror(errno);
}

// Reads the whole file into any byte container of char-sized elements.
template <typename Container>
std::optional<Container> slurp(const fs::path& file, std::string* error) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    if (error) *error = "no such file: " + file.string();
    return std::nullopt;
  }
  const auto size = fs::file_size(file, ec);
  if (!ec && size > kMaxReadBytes) {
    if (error) *error = file.string() + ": " + std::to_string(size) + " bytes, over the limit of " +
                        std::to_string(kMaxReadBytes);
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = errnoText("cannot open", file);
    return std::nullopt;
  }
  Container out;
  char buf[64 * 1024];
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    out.insert(out.end(), buf, buf + in.gcount());
    // A file that grows while it is read stops at the same limit.
    if (out.size() > kMaxReadBytes) {
      if (error) *error = file.string() + ": grew past the limit of " + std::to_string(kMaxReadBytes) + " bytes";
      return std::nullopt;
    }
    if (!in) break;
  }
  if (in.bad()) {
    if (error) *error = errnoText("cannot read", file);
    return std::nullopt;
  }
  return out;
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Makes the rename itself durable; a failure here does not undo the write.
void syncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// Temporary files are "<file>.tmp-" and 16 hex digits of a random number: unknown to
// anyone before it is made, and recognisable afterwards for the clean-up at start.
constexpr std::string_view kTempMark = ".tmp-";
constexpr std::size_t kTempDigits = 16;

std::uint64_t randomNumber() {
  std::uint64_t n = 0;
  if (::getrandom(&n, sizeof n, 0) == static_cast<ssize_t>(sizeof n)) return n;
  std::random_device rd;
  return (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
}

fs::path temporaryBeside(const fs::path& file) {
  char digits[kTempDigits + 1];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(randomNumber()));
  return file.parent_path() / (file.filename().string() + std::string(kTempMark) + digits);
}

// Makes a new temporary file beside `file`, open for writing; a name already taken (a
// collision or a planted entry) is never opened, another random name is tried instead.
int createTemporary(const fs::path& file, fs::path& tmp) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    tmp = temporaryBeside(file);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Renames the finished temporary file to `file`, atomically, never following and never
// replacing a link there, even one made since writeBinary looked: 0, ELOOP for a link in
// the way, or the errno. Where the file system lacks the rename flags, a plain rename
// (which still never follows a link) does it.
int putInPlace(const fs::path& tmp, const fs::path& file) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) {
      if (errno != ENOENT) return errno;
      // Nothing there: take the name only if it is still free.
      if (::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, file.c_str(), RENAME_NOREPLACE) == 0) return 0;
      if (errno == EEXIST) continue;  // something appeared meanwhile: look again
    } else {
      if (S_ISLNK(st.st_mode)) return ELOOP;
      if (!S_ISREG(st.st_mode)) return S_ISDIR(st.st_mode) ? EISDIR : EEXIST;
      // Swap the new file in; the old entry comes out under the temporary name, where it
      // is checked: a regular file is dropped, a link that slipped in is swapped back.
      if (::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, file.c_str(), RENAME_EXCHANGE) == 0) {
        struct stat old {};
        if (::lstat(tmp.c_str(), &old) == 0 && !S_ISREG(old.st_mode)) {
          ::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, file.c_str(), RENAME_EXCHANGE);
          return ELOOP;
        }
        ::unlink(tmp.c_str());
        return 0;
      }
      if (errno == ENOENT) continue;  // the file went away meanwhile: look again
    }
    if (errno != EINVAL && errno != ENOSYS) return errno;
    return ::rename(tmp.c_str(), file.c_str()) == 0 ? 0 : errno;
  }
  return EAGAIN;
}

bool isHex(std::string_view s) {
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

bool isDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// A copy of a regular file under a new name, for file systems without hard links.
// The target is made new, as a temporary file is; EEXIST tells the caller to pick
// another name.
int copyToNew(const fs::path& from, const fs::path& to) {
  int in = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (in < 0) return errno;
  int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (out < 0) {
    int e = errno;
    ::close(in);
    return e;
  }
  int error = 0;
  std::uint8_t buf[64 * 1024];
  for (;;) {
    ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || (n > 0 && !writeAll(out, buf, static_cast<std::size_t>(n)))) {
      error = errno ? errno : EIO;
      break;
    }
    if (n == 0) break;
  }
  if (error == 0 && ::fsync(out) != 0) error = errno;
  if (::close(out) != 0 && error == 0) error = errno;
  ::close(in);
  if (error != 0) ::unlink(to.c_str());
  return error;
}

// Puts `file` under the new name `to` without replacing anything there; 0 or the errno.
int keepOne(const fs::path& file, const fs::path& to, bool regular) {
  if (regular) {
    // A second name for the same file: instant whatever its size, and the file itself
    // stays where it is until a write replaces it.
    if (::linkat(AT_FDCWD, file.c_str(), AT_FDCWD, to.c_str(), 0) == 0) return 0;
    if (errno == EEXIST) return EEXIST;
    if (errno != EPERM && errno != EXDEV && errno != EOPNOTSUPP && errno != EMLINK && errno != ENOSYS)
      return errno;
    return copyToNew(file, to);
  }
  if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // No RENAME_NOREPLACE on this file system: link the entry itself (a link is not
  // followed by linkat without AT_SYMLINK_FOLLOW), then drop the old name.
  if (::linkat(AT_FDCWD, file.c_str(), AT_FDCWD, to.c_str(), 0) != 0) return errno;
  ::unlink(file.c_str());
  return 0;
}

}  // namespace

std::optional<std::string> readText(const fs::path& file, std::string* error) {
  return slurp<std::string>(file, error);
}

std::optional<Bytes> readBinary(const fs::path& file, std::string* error) { return slurp<Bytes>(file, error); }

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

std::optional<std::vector<std::string>> readLines(const fs::path& file) {
  auto text = readText(file);
  if (!text) return std::nullopt;
  return splitLines(*text);
}

IoResult writeText(const fs::path& file, std::string_view text) {
  return writeBinary(file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

IoResult writeBinary(const fs::path& file, std::span<const std::uint8_t> bytes) {
  const fs::path folder = file.parent_path();
  if (!folder.empty()) {
    if (IoResult r = createPrivateFolders(folder); !r) return r;
  }
  switch (entryKind(file)) {
    case EntryKind::Folder: return {false, "a folder is in the way: " + file.string()};
    // Renaming over a link would drop it unseen; the caller decides what becomes of it.
    case EntryKind::Link: return {false, "a link is in the way: " + file.string()};
    default: break;
  }

  fs::path tmp;
  int fd = createTemporary(file, tmp);
  if (fd < 0) return {false, errnoText("cannot create", tmp)};
  bool ok = writeAll(fd, bytes.data(), bytes.size());
  std::string error = ok ? "" : errnoText("cannot write", tmp);
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    error = errnoText("cannot flush", tmp);
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errnoText("cannot close", tmp);
  }
  if (ok) {
    if (int e = putInPlace(tmp, file); e != 0) {
      ok = false;
      errno = e;
      error = e == ELOOP ? "a link is in the way: " + file.string() : errnoText("cannot replace", file);
    }
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return {false, error};
  }
  syncFolder(folder);
  return {true, {}};
}

std::optional<Bytes> readRegularFile(const fs::path& file, std::size_t maxBytes, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<Bytes> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  // O_NONBLOCK: opening a named pipe must not wait for a writer; it is refused below.
  int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ELOOP) return fail("a link, not a file: " + file.string());
    if (errno == ENOENT) return fail("no such file: " + file.string());
    return fail(errnoText("cannot open", file));
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fail(errnoText("cannot read", file));
  if (!S_ISREG(st.st_mode)) return fail("not a regular file: " + file.string());
  auto tooLarge = [&](std::uint64_t size) {
    return fail(std::to_string(size) + " bytes, over the limit of " + std::to_string(maxBytes) + ": " +
                file.string());
  };
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes) return tooLarge(static_cast<std::uint64_t>(st.st_size));

  Bytes out(static_cast<std::size_t>(st.st_size));
  std::size_t have = 0;
  std::uint8_t more[4096];
  for (;;) {
    // Past the size fstat gave, reads go through a small buffer: a file that grows while
    // it is read is taken up to the limit and no further.
    const bool inPlace = have < out.size();
    ssize_t n = inPlace ? ::read(fd, out.data() + have, out.size() - have) : ::read(fd, more, sizeof more);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(errnoText("cannot read", file));
    if (n == 0) break;
    if (!inPlace) {
      if (have + static_cast<std::size_t>(n) > maxBytes) return tooLarge(have + static_cast<std::size_t>(n));
      out.insert(out.end(), more, more + n);
    }
    have += static_cast<std::size_t>(n);
  }
  out.resize(have);
  return out;
}

EntryKind entryKind(const fs::path& file) {
  struct stat st {};
  if (::lstat(file.c_str(), &st) != 0) return EntryKind::Missing;
  if (S_ISLNK(st.st_mode)) return EntryKind::Link;
  if (S_ISREG(st.st_mode)) return EntryKind::File;
  if (S_ISDIR(st.st_mode)) return EntryKind::Folder;
  return EntryKind::Other;
}

IoResult keepAside(const fs::path& file, std::string_view tag, fs::path* aside) {
  if (aside) aside->clear();
  const EntryKind kind = entryKind(file);
  if (kind == EntryKind::Missing) return {true, {}};
  if (kind == EntryKind::Folder) return {false, "a folder cannot be kept aside: " + file.string()};
  // Numbers are tried in order; the bound only stops a folder crowded with kept files
  // from stalling the save.
  constexpr int kMaxNumber = 9999;
  for (int n = 1; n <= kMaxNumber; ++n) {
    fs::path to = file;
    to += "." + std::string(tag) + "-" + std::to_string(n);
    int e = keepOne(file, to, kind == EntryKind::File);
    if (e == EEXIST) continue;
    if (e != 0) return {false, "cannot keep " + file.string() + " aside as " + to.string() + ": " + std::strerror(e)};
    syncFolder(file.parent_path());
    if (aside) *aside = std::move(to);
    return {true, {}};
  }
  return {false, "no free name to keep " + file.string() + " aside (" + std::to_string(kMaxNumber) + " taken)"};
}

bool isTemporaryName(std::string_view name) {
  const std::size_t at = name.rfind(kTempMark);
  if (at == std::string_view::npos || at == 0) return false;
  std::string_view tail = name.substr(at + kTempMark.size());
  if (tail.size() == kTempDigits && isHex(tail)) return true;
  // The earlier form, "<file>.tmp-<process id>-<count>", which the same clean-up removes.
  const std::size_t dash = tail.find('-');
  return dash != std::string_view::npos && isDigits(tail.substr(0, dash)) && isDigits(tail.substr(dash + 1));
}

std::vector<fs::path> removeStaleTemporaries(const fs::path& folder) {
  std::vector<fs::path> removed;
  std::error_code ec;
  // The storage area is a few folders deep at most; the bound keeps a planted deep tree
  // from stalling the start.
  constexpr int kMaxDepth = 4;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    if (it.depth() >= kMaxDepth) it.disable_recursion_pending();
    const fs::path p = it->path();
    if (!isTemporaryName(p.filename().string())) continue;
    const EntryKind kind = entryKind(p);
    if (kind != EntryKind::File && kind != EntryKind::Link) continue;
    if (::unlink(p.c_str()) == 0) removed.push_back(p);
  }
  return removed;
}

IoResult createPrivateFolders(const fs::path& folder) {
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return {true, {}};
  fs::path at;
  for (const fs::path& part : folder) {
    at /= part;
    if (::mkdir(at.c_str(), 0700) == 0 || errno == EEXIST) continue;
    return {false, errnoText("cannot create folder", at)};
  }
  if (!fs::is_directory(folder, ec)) return {false, "cannot create folder " + folder.string() + ": a file is in the way"};
  return {true, {}};
}

bool fileExists(const fs::path& file) {
  std::error_code ec;
  return fs::is_regular_file(file, ec);
}

IoResult removeFile(const fs::path& file) {
  std::error_code ec;
  if (!fs::remove(file, ec)) return {false, ec ? ec.message() : "no such file: " + file.string()};
  return {true, {}};
}

IoResult renameFile(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) return {false, "cannot rename " + from.string() + " to " + to.string() + ": " + ec.message()};
  return {true, {}};
}

}  // namespace fw::files
