/*
 * Passes each debug line first through the innermost live FileLines, which drops it once its limit
 * is spent, then to each live LogCapture. Stderr gets the line only when no capture lives and
 * quiet is off. FileLines scopes chain through outer_, so they must end in the reverse order of
 * their creation.
 */
#include "engine/core/log.hpp"

#include <algorithm>
#include <cstdio>

namespace fw::log {

namespace {
bool gQuiet = false;
std::vector<LogCapture*>& captures() {
  static std::vector<LogCapture*> c;
  return c;
}
FileLines*& currentFile() {
  static FileLines* f = nullptr;
  return f;
}
}  // namespace

void debug(std::string_view line) {
  if (FileLines* f = currentFile()) {
    if (f->written_ >= f->limit_) {
      ++f->leftOut_;
      return;
    }
    ++f->written_;
  }
  for (LogCapture* c : captures()) c->lines_.emplace_back(line);
  if (!gQuiet && captures().empty()) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
}

void setQuiet(bool quiet) { gQuiet = quiet; }

FileLines::FileLines(std::string what, std::size_t limit)
    : what_(std::move(what)), limit_(limit), outer_(currentFile()) {
  currentFile() = this;
}

FileLines::~FileLines() {
  currentFile() = outer_;
  // With the outer scope already restored, this line counts against that scope's limit; under the
  // spent one it would be dropped.
  if (leftOut_ > 0) debug(fmt::format("{}: {} more debug lines left out", what_, leftOut_));
}

LogCapture::LogCapture() { captures().push_back(this); }
LogCapture::~LogCapture() {
  auto& c = captures();
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

int LogCapture::count(std::string_view fragment) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) {
    return l.find(fragment) != std::string::npos;
  }));
}

}  // namespace fw::log
