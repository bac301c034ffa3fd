#include "engine/files/ini.hpp"

#include <cmath>
#include <fmt/format.h>

#include "engine/core/log.hpp"
#include "engine/files/number_text.hpp"

namespace fw::files {

namespace {

std::string_view trim(std::string_view s) {
  const char* ws = " \t\r\n\f\v";
  std::size_t b = s.find_first_not_of(ws);
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

}  // namespace

IniFile IniFile::parse(std::string_view text, std::string_view what) {
  IniFile ini;
  std::string current;
  std::size_t entries = 0, lineNo = 0;
  for (const std::string& raw : splitLines(text)) {
    ++lineNo;
    std::string_view line = trim(raw);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      std::size_t close = line.find(']');
      current = std::string(trim(line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1)));
      ini.section(current);
      continue;
    }
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;  // not a key line: ignored
    std::string_view key = trim(line.substr(0, eq));
    std::string_view value = trim(line.substr(eq + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (key.empty()) continue;
    // Each key is looked up before it is stored: bounding their number bounds that work.
    if (++entries > kMaxIniEntries) {
      log::debugf("ini: {}: line {}: more than {} keys; the rest are left out", what, lineNo, kMaxIniEntries);
      break;
    }
    ini.writeString(current, key, value);
  }
  return ini;
}

IniFile IniFile::open(const std::filesystem::path& file) {
  auto text = readText(file);
  return text ? parse(*text, file.generic_string()) : IniFile();
}

const std::string* IniFile::find(std::string_view section, std::string_view key) const {
  for (const Section& s : sections_) {
    if (s.name != section) continue;
    for (const auto& [k, v] : s.entries)
      if (k == key) return &v;
  }
  return nullptr;
}

IniFile::Section& IniFile::section(std::string_view name) {
  for (Section& s : sections_)
    if (s.name == name) return s;
  sections_.push_back(Section{std::string(name), {}});
  return sections_.back();
}

double IniFile::readReal(std::string_view section, std::string_view key, double fallback) const {
  const std::string* v = find(section, key);
  if (!v) return fallback;
  return parseNumber(*v).value_or(fallback);
}

std::string IniFile::readString(std::string_view section, std::string_view key, std::string_view fallback) const {
  const std::string* v = find(section, key);
  return v ? *v : std::string(fallback);
}

bool IniFile::has(std::string_view section, std::string_view key) const { return find(section, key) != nullptr; }

void IniFile::writeString(std::string_view sectionName, std::string_view key, std::string_view value) {
  Section& s = section(sectionName);
  for (auto& [k, v] : s.entries) {
    if (k == key) {
      v = std::string(value);
      return;
    }
  }
  s.entries.emplace_back(std::string(key), std::string(value));
}

void IniFile::writeReal(std::string_view sectionName, std::string_view key, double value) {
  // Shortest text that reads back as the same double; whole numbers have no ".0".
  std::string text = (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
                         ? fmt::format("{}", static_cast<long long>(value))
                         : fmt::format("{}", value);
  writeString(sectionName, key, text);
}

std::string IniFile::toText() const {
  // A value with blanks at its ends, or one that is itself quoted, is written in quotes so
  // that it reads back unchanged.
  // Every blank that reading trims counts, a carriage return ("\r") included.
  auto quoted = [](const std::string& v) {
    const auto blank = [](char c) { return std::string_view(" \t\r\n\f\v").find(c) != std::string_view::npos; };
    bool needs = !v.empty() && (blank(v.front()) || blank(v.back()) ||
                                (v.size() >= 2 && v.front() == '"' && v.back() == '"'));
    return needs ? "\"" + v + "\"" : v;
  };
  std::string out;
  auto emit = [&](const Section& s) {
    if (!s.name.empty()) {
      if (!out.empty()) out += '\n';
      out += fmt::format("[{}]\n", s.name);
    }
    for (const auto& [k, v] : s.entries) out += fmt::format("{}={}\n", k, quoted(v));
  };
  // Keys without a section must come before the first header to stay without one.
  for (const Section& s : sections_)
    if (s.name.empty()) emit(s);
  for (const Section& s : sections_)
    if (!s.name.empty()) emit(s);
  return out;
}

}  // namespace fw::files
