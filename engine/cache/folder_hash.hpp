#pragma once
// A folder's files as the key of what is built from them: the hash of every regular file
// under the folder (its path relative to the folder, '/'-separated, its size and its bytes,
// in path order).
//
// Reading every byte at every start is what it costs most, so each file's own hash is
// remembered in a stamps entry (a cache entry of its own) beside the file's size, inode and
// modification and change times. A later hash reads a file again only when one of those
// differs, or when the file's times are not safely older than the moment the stamps were
// taken: a file changed in the same second as (or after) that moment may carry the same
// times as before on a file system with coarse times, so it is read. A time counts as safely
// older when it lies kStampMarginSeconds or more before the moment. The change time cannot
// be set back by a tool that restores modification times (an unpacked archive, a copy that
// keeps times), so such a file is read again too.
//
// Stamps entry payload: i64 the moment (nanoseconds of the system clock, taken before any
// file was looked at), u32 files, then per file: str path, u64 size, u64 inode, i64 mtime,
// i64 ctime (nanoseconds), u64 the file's hash. At most kMaxStampFiles files, paths of at
// most 4096 bytes; a stamps entry beyond those, or damaged, is dropped with a debug line and
// every file is read.
#include <cstdint>
#include <filesystem>

namespace fw::cache {

inline constexpr int kStampMarginSeconds = 2;
inline constexpr std::uint32_t kMaxStampFiles = 1000000;

struct FolderHash {
  std::uint64_t value = 0;
  int files = 0;
  int read = 0;  // files whose bytes were read (the others' hashes came from the stamps)
};

// The hash of `dir`'s files, remembering them in the stamps entry `stamps` (written again
// whenever a file had to be read or the files changed; an empty path remembers nothing).
FolderHash hashFolder(const std::filesystem::path& dir, const std::filesystem::path& stamps);
// The same, with the moment the files are looked at given (nanoseconds of the system clock).
FolderHash hashFolder(const std::filesystem::path& dir, const std::filesystem::path& stamps, std::int64_t nowNanos);

}  // namespace fw::cache
