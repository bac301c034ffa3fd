/*
 * Keeps the arithmetic of a flappy round apart from any room: the caller owns the pipes, bird and
 * speeds, and passes them in each frame. layPipes has to fill every pipe before scrollPipes runs,
 * because a pipe laid again takes its place from its neighbour's x. The best score lives in one
 * INI file in the storage folder, and reading answers 0 whenever no usable number is found there.
 */
#include "game/minigames/arcade/flappy_rules.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/files/file_io.hpp"
#include "engine/files/ini.hpp"
#include "engine/files/paths.hpp"

namespace fw::game::flappy {

namespace {
constexpr const char* kFile = "data.ini";
constexpr const char* kSection = "var";
constexpr const char* kKey = "point";
// The file holds one number; anything much larger is not ours.
constexpr std::size_t kMaxFileBytes = 64 * 1024;
}  // namespace

Gap layGap(double drop, double height) {
  Gap g;
  g.down = 84 - drop;
  g.up = g.down - height;
  // Shifting both edges by the same amount keeps the opening's height: drop 46 and height 39 give
  // 38 and -1, which become 51 and 12.
  if (g.up < kGapTopMin) {
    const double d = kGapTopMin - g.up;
    g.up += d;
    g.down += d;
  }
  return g;
}

Gap randomGap(Random& r) {
  const double drop = r.random_range(0, 47);
  const double height = r.random_range(25, 40);
  return layGap(drop, height);
}

Pipes layPipes(Random& r) {
  Pipes p;
  for (int i = 0; i < kPipes; ++i) {
    p.x[i] = kPipeStartX + kPipeInterval * i;
    p.gap[i] = randomGap(r);
  }
  return p;
}

// Strict comparisons let the bird graze an edge unhurt: with a half width of 7 and the pipe at 50
// the column is 44 to 56, and a right edge at exactly 44 is no hit.
bool hitsPipe(const Bird& b, double pipeX, const Gap& g, double pipeHalfWidth) {
  const double half = pipeHalfWidth - 1;
  const bool overlapsColumn = b.x + b.halfWidth > pipeX - half && b.x - b.halfWidth < pipeX + half;
  return overlapsColumn && (b.bottom > g.down || b.top < g.up);
}

ScrollResult scrollPipes(Pipes& p, const Bird& b, double pipeHalfWidth, Random& r) {
  ScrollResult out;
  for (int i = 0; i < kPipes; ++i) {
    p.x[i] -= kScroll;
    if (p.x[i] <= kRelayAt) {
      // Adding kPipes - 1 before the remainder steps back one pipe without going negative: 0 gives
      // 2.
      const int before = (i + kPipes - 1) % kPipes;
      p.x[i] = p.x[before] + kPipeInterval;
      p.gap[i] = randomGap(r);
    }
    if (hitsPipe(b, p.x[i], p.gap[i], pipeHalfWidth)) out.hit = true;
    // Equality is enough because pipe positions stay exact multiples of 0.5; a bird x off that
    // grid would score nothing.
    if (p.x[i] == b.x) ++out.points;
  }
  return out;
}

double tilt(double angle, double vspd) {
  // Falling at 2 turns the bird down 4 degrees a frame, rising at 1.5 turns it up 6.
  angle -= vspd > 0 ? vspd * 2 : vspd * 4;
  return std::clamp(angle, -90.0, 20.0);
}

int medalFrame(double points) {
  // Written as a negation so that NaN gets frame 0 as well; above it, 27 points give 2 and 55 give
  // 4.
  if (!(points > 0)) return 0;
  return static_cast<int>(std::min(4.0, std::floor(points / 10)));
}

double gradient(double value, double target, double step) {
  if (value < target) return std::min(target, value + step);
  if (value > target) return std::max(target, value - step);
  return value;
}

double readBestScore() {
  const auto path = files::storagePath(kFile);
  if (!path) return 0;
  switch (files::entryKind(*path)) {
    case files::EntryKind::Missing: return 0;
    case files::EntryKind::File: break;
    default:
      log::debugf("{}: not a file; the best score starts at 0", kFile);
      return 0;
  }
  std::string error;
  const auto bytes = files::readRegularFile(*path, kMaxFileBytes, &error);
  if (!bytes) {
    log::debugf("{}: cannot be read ({}); the best score starts at 0", kFile, error);
    return 0;
  }
  const files::IniFile ini =
      files::IniFile::parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), kFile);
  if (!ini.has(kSection, kKey)) return 0;
  // The NaN default lets the one isfinite test below refuse both a fallback and an infinite value.
  const double v = ini.readReal(kSection, kKey, std::numeric_limits<double>::quiet_NaN());
  if (!std::isfinite(v)) {
    log::debugf("{}: [{}] {} holds no number; the best score starts at 0", kFile, kSection, kKey);
    return 0;
  }
  return v;
}

bool writeBestScore(double best) {
  const auto path = files::storagePath(kFile);
  if (!path) return false;
  // Starts from the entries already in the file so that saving does not drop them; with no file it
  // starts empty.
  files::IniFile ini;
  if (files::entryKind(*path) == files::EntryKind::File)
    if (const auto bytes = files::readRegularFile(*path, kMaxFileBytes))
      ini = files::IniFile::parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), kFile);
  ini.writeReal(kSection, kKey, best);
  const files::IoResult r = ini.save(*path);
  if (!r) log::debugf("{}: the best score {} was not written ({})", kFile, best, r.error);
  return r.ok;
}

}  // namespace fw::game::flappy
