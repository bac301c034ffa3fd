#pragma once
// Whole-file reads and writes on resolved paths (see paths.hpp for turning names into
// paths). Reads answer nothing when the file cannot be read; writes answer an IoResult
// carrying the reason, so callers can put it in their own debug line.
//
// Every write is atomic: the bytes go to a temporary file in the same folder, which is
// flushed to disk (fsync) and then renamed over the target, and the folder is synced. A
// crash or power cut mid-write leaves either the old file or the new one, never a torn
// one. Missing parent folders are created.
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

std::optional<std::string> readText(const std::filesystem::path& file, std::string* error = nullptr);
std::optional<Bytes> readBinary(const std::filesystem::path& file, std::string* error = nullptr);
// Lines without their terminators; "\n" and "\r\n" both end a line, and a final line
// break does not start another (empty) line.
std::optional<std::vector<std::string>> readLines(const std::filesystem::path& file);
std::vector<std::string> splitLines(std::string_view text);

IoResult writeText(const std::filesystem::path& file, std::string_view text);
IoResult writeBinary(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

bool fileExists(const std::filesystem::path& file);  // a regular file (or a link to one)
IoResult removeFile(const std::filesystem::path& file);
// (Named apart from std::filesystem's exists/remove/rename, which argument-dependent
// lookup would otherwise make ambiguous for path arguments.)
// Renames within the same file system, replacing an existing target.
IoResult renameFile(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace fw::files
