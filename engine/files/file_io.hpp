#pragma once
// Whole-file reads and writes on resolved paths (see paths.hpp for turning names into
// paths). Reads answer nothing when the file cannot be read; writes answer an IoResult
// carrying the reason, so callers can put it in their own debug line.
//
// Every write is atomic: the bytes go to a temporary file in the same folder, which is
// flushed to disk (fsync) and then renamed over the target, and the folder is synced. A
// crash or power cut mid-write leaves either the old file or the new one, never a torn
// one. Missing parent folders are created, readable by the owner only (0700).
//
// Links are never followed where a file is written: the temporary file is made new
// (O_CREAT|O_EXCL|O_NOFOLLOW, mode 0600) under a random name, so a link planted under a
// guessed name cannot redirect the write, and a link standing where the file goes makes
// the write fail instead of being replaced. A run killed mid-write leaves its temporary
// file behind; removeStaleTemporaries() clears them (the game does so at start).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fw::files {

using Bytes = std::vector<std::uint8_t>;

struct IoResult {
  bool ok = false;
  std::string error;  // why it failed; empty on success
  explicit operator bool() const { return ok; }
};

// Whole-file reads of the game's data (tables, scripts, rooms, manifests, art sources). The
// largest shipped file is about 120 KB; a file over kMaxReadBytes is refused before any of it
// is read, so an edited or planted file cannot make the game allocate without bound.
inline constexpr std::size_t kMaxReadBytes = 64u << 20;
std::optional<std::string> readText(const std::filesystem::path& file, std::string* error = nullptr);
std::optional<Bytes> readBinary(const std::filesystem::path& file, std::string* error = nullptr);
// Lines without their terminators; "\n" and "\r\n" both end a line, and a final line
// break does not start another (empty) line.
std::optional<std::vector<std::string>> readLines(const std::filesystem::path& file);
std::vector<std::string> splitLines(std::string_view text);

// Reads a regular file of at most `maxBytes` bytes, never through a link. A link, a
// folder, a device or a larger file is refused before any of it is read, with the
// reason in `error`.
std::optional<Bytes> readRegularFile(const std::filesystem::path& file, std::size_t maxBytes,
                                     std::string* error = nullptr);

IoResult writeText(const std::filesystem::path& file, std::string_view text);
IoResult writeBinary(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

// What stands at a path, the last part not followed.
enum class EntryKind : std::uint8_t { Missing, File, Folder, Link, Other };
EntryKind entryKind(const std::filesystem::path& file);

// Keeps what stands at `file` under the first free name "<file>.<tag>-<n>" (n from 1),
// never replacing an earlier one: a regular file is copied (a hard link where the file
// system has them) and stays in place, so a later atomic write still replaces it whole;
// a link or anything else is moved, itself, not what it points to. Nothing at `file` is
// success with an empty `aside`.
IoResult keepAside(const std::filesystem::path& file, std::string_view tag, std::filesystem::path* aside = nullptr);

// Whether a file name is one of writeBinary's temporary files.
bool isTemporaryName(std::string_view fileName);
// Removes the temporary files that writes killed before their rename left in `folder` and
// its sub-folders (links are not followed); answers the paths removed.
std::vector<std::filesystem::path> removeStaleTemporaries(const std::filesystem::path& folder);
// Creates `folder` and its missing parents with mode 0700; existing folders keep theirs.
IoResult createPrivateFolders(const std::filesystem::path& folder);

bool fileExists(const std::filesystem::path& file);  // a regular file (or a link to one)
IoResult removeFile(const std::filesystem::path& file);
// (Named apart from std::filesystem's exists/remove/rename, which argument-dependent
// lookup would otherwise make ambiguous for path arguments.)
// Renames within the same file system, replacing an existing target.
IoResult renameFile(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace fw::files
