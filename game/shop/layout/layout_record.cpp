/*
 * Turns the saved shop layout into checked entries and back again. readLayoutRecord() takes an
 * entry through a chain of tests, from its type to the furniture lookup, the number ranges and
 * last the turned box against the floor, and skips it at the first test it fails.
 * writeLayoutRecord() does the reverse and checks nothing itself. No state is kept between calls.
 */
#include "game/shop/layout/layout_record.hpp"

#include <cmath>

#include "engine/core/log.hpp"

namespace fw::game {

namespace {

// A field that is a finite number within +-limit, else nothing.
std::optional<double> number(const Value& v, double limit) {
  if (!v.isReal()) return std::nullopt;
  const double d = v.real();
  // NaN compares false with everything, so without isfinite() it would slip past the limit test.
  if (!std::isfinite(d) || std::fabs(d) > limit) return std::nullopt;
  return d;
}

// A field that is a whole number within 0..limit, else nothing.
std::optional<int> wholeNumber(const Value& v, int limit) {
  const std::optional<double> d = number(v, limit);
  if (!d || *d < 0 || std::floor(*d) != *d) return std::nullopt;
  return static_cast<int>(*d);
}

}  // namespace

int quarterTurns(double degrees) {
  if (!std::isfinite(degrees)) return 0;
  // The first fmod keeps the sign: -90 stays -90, adding 360 gives 270, and 270 / 90 is 3 turns.
  // The second fmod brings sums of 360 and more back into range.
  const double wrapped = std::fmod(std::fmod(degrees, 360.0) + 360.0, 360.0);
  return static_cast<int>(std::floor(wrapped / 90)) % 4;
}

// % keeps the sign too, hence the second wrap: 0 - 450 gives -90, then 270.
int turnDirection(int degrees, int delta) { return ((degrees + delta) % 360 + 360) % 360; }

CellBox turnedBox(int width, int height, int degrees) {
  return quarterTurns(degrees) % 2 == 0 ? CellBox{width, height} : CellBox{height, width};
}

std::vector<LayoutEntry> readLayoutRecord(const Value& record, const FurnitureSizeLookup& sizes,
                                          std::string_view reader) {
  std::vector<LayoutEntry> out;
  if (!record.isRecord()) {
    if (!record.isUndefined())
      log::debugf("{}: the shop layout is a {}, not a record; the floor stays empty", reader,
                  Value::kindName(record.kind()));
    return out;
  }
  std::size_t seen = 0;
  for (const auto& [key, entry] : record.rec()) {
    // Counts the entries visited, also those left out below, so the loop ends at the 65th however
    // few were kept.
    if (++seen > kMaxLayoutEntries) {
      log::debugf("{}: the shop layout has more than {} entries; the rest from {} on are left out", reader,
                  kMaxLayoutEntries, key);
      break;
    }
    if (!entry.isRecord()) {
      log::debugf("{}: shop layout entry {} is not a record; left out", reader, key);
      continue;
    }
    const Value id = entry.get("id");
    if (!id.isString()) {
      log::debugf("{}: shop layout entry {} has no furniture id; left out", reader, key);
      continue;
    }
    // An empty lookup is treated like a table without the id; calling it would throw.
    const std::optional<FurnitureSize> size = sizes ? sizes(id.str()) : std::nullopt;
    if (!size) {
      log::debugf("{}: shop layout entry {} names {}, which the furniture table lacks; left out", reader, key,
                  id.str());
      continue;
    }
    // Centres and cells beyond a few floors' width are damage, not layout.
    const std::optional<double> x = number(entry.get("x"), 4096), y = number(entry.get("y"), 4096);
    const std::optional<int> gx = wholeNumber(entry.get("grid_x"), 4096), gy = wholeNumber(entry.get("grid_y"), 4096);
    const std::optional<int> dir = wholeNumber(entry.get("dir"), 359);
    if (!x || !y || !gx || !gy || !dir) {
      log::debugf("{}: shop layout entry {} has a place, cell or direction that is no number in range; left out",
                  reader, key);
      continue;
    }
    if (*dir % 90 != 0) {
      log::debugf("{}: shop layout entry {} faces {} degrees, not 0, 90, 180 or 270; left out", reader, key, *dir);
      continue;
    }
    const CellBox box = turnedBox(size->width, size->height, *dir);
    // wholeNumber() has ruled out negative cells, so only the right and bottom edges need a test.
    // A 2 x 1 piece at 90 degrees is 1 x 2; in row 3 it would end at 5, past the 4 rows.
    if (*gx + box.w > kShopFloorColumns || *gy + box.h > kShopFloorRows) {
      log::debugf("{}: shop layout entry {} ({} x {} cells at {}, {}) leaves the floor; left out", reader, key, box.w,
                  box.h, *gx, *gy);
      continue;
    }
    out.push_back(LayoutEntry{key, id.str(), *x, *y, *gx, *gy, *dir, box});
  }
  return out;
}

Value writeLayoutRecord(const std::vector<LayoutEntry>& entries) {
  Value record = Value::record();
  for (const LayoutEntry& e : entries) {
    Value r = Value::record();
    r.rec().set("id", e.id);
    r.rec().set("x", e.x);
    r.rec().set("y", e.y);
    r.rec().set("grid_x", e.grid_x);
    r.rec().set("grid_y", e.grid_y);
    r.rec().set("dir", e.dir);
    // The number is the count already written, so keys run from furniture_0 without gaps; the key
    // an entry was read with is dropped.
    record.rec().set("furniture_" + std::to_string(record.rec().size()), r);
  }
  return record;
}

}  // namespace fw::game
