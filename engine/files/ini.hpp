#pragma once
// A small INI document: [section] headers, key=value lines, ';' or '#' comment lines.
// Sections and keys keep the order in which they were first read or written, so a file
// written back looks like the one read. Keys before any header belong to section "".
// Values are stored as text; a value written in double quotes is read without them.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/files/file_io.hpp"

namespace fw::files {

class IniFile {
 public:
  // Keys past kMaxIniEntries are left out with one debug line naming `what` and the line.
  static constexpr std::size_t kMaxIniEntries = 10000;
  static IniFile parse(std::string_view text, std::string_view what = "text");
  // Reads the file; a missing or unreadable file gives an empty document.
  static IniFile open(const std::filesystem::path& file);

  // The value as a number, or `fallback` when absent or not a number as a whole.
  double readReal(std::string_view section, std::string_view key, double fallback) const;
  std::string readString(std::string_view section, std::string_view key, std::string_view fallback) const;
  bool has(std::string_view section, std::string_view key) const;

  void writeString(std::string_view section, std::string_view key, std::string_view value);
  // Whole numbers are written without a decimal point ("12", not "12.000000").
  void writeReal(std::string_view section, std::string_view key, double value);

  std::string toText() const;
  IoResult save(const std::filesystem::path& file) const { return writeText(file, toText()); }

 private:
  struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> entries;
  };
  const std::string* find(std::string_view section, std::string_view key) const;
  Section& section(std::string_view name);

  std::vector<Section> sections_;
};

}  // namespace fw::files
