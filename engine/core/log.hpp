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
