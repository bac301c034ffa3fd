#pragma once
// Debug lines for the development console. The player never sees them; there is no log
// file. Tests capture them with LogCapture to check that a failure was reported.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fw::log {

// Writes one debug line (to stderr unless a capture or a custom sink is installed).
void debug(std::string_view line);

template <typename... Args>
void debugf(fmt::format_string<Args...> f, Args&&... args) {
  debug(fmt::format(f, std::forward<Args>(args)...));
}

// Silences stderr output (the headless runner's --quiet); captures still see lines.
void setQuiet(bool quiet);

// The debug lines one file may cause while it is read.
inline constexpr std::size_t kMaxLinesPerFile = 100;

// While alive, at most `limit` debug lines are written (captures see the same), so one file
// whose every entry is wrong cannot flood the console with hundreds of thousands; its end
// writes one more line, "<what>: N more debug lines left out", when any were. Loaders open
// one around reading a file; an inner one counts on its own while it lives.
class FileLines {
 public:
  explicit FileLines(std::string what, std::size_t limit = kMaxLinesPerFile);
  ~FileLines();
  FileLines(const FileLines&) = delete;
  FileLines& operator=(const FileLines&) = delete;

 private:
  friend void debug(std::string_view);
  std::string what_;
  std::size_t limit_;
  std::size_t written_ = 0, leftOut_ = 0;
  FileLines* outer_;
};

// While alive, every debug line is also recorded here (nested captures all record).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  // Number of recorded lines that contain the fragment.
  int count(std::string_view fragment) const;
  bool contains(std::string_view fragment) const { return count(fragment) > 0; }
  void clear() { lines_.clear(); }

 private:
  friend void debug(std::string_view);
  std::vector<std::string> lines_;
};

}  // namespace fw::log
