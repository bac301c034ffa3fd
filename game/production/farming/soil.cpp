/*
 * Converts soil grids between typed cells and nested arrays, checking what comes in. Reading works
 * in layers: a room record hands each grid to plotFromValue, which sizes a fresh plot and fills it
 * through cellFromValue, which in turn relies on the strict parsedCell. Faults are contained by
 * level, so a bad cell or column becomes fresh cells, while a bad grid or room makes the whole
 * read return nothing.
 */
#include "game/production/farming/soil.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"

namespace fw::game {

namespace {

bool isNone(const Value& v) { return v.isReal() && v.real() == -1; }
// Infinity equals its own floor, so the finite test is what keeps it out.
bool isWhole(const Value& v) { return v.isReal() && std::isfinite(v.real()) && v.real() == std::floor(v.real()); }

std::optional<CropRecord> cropFromValue(const Value& v) {
  if (!v.isRecord()) return std::nullopt;
  const Value x = v.get("x"), y = v.get("y"), id = v.get("id"), days = v.get("daysOld"), done = v.get("hasHarvested");
  if (!x.isReal() || !y.isReal() || !std::isfinite(x.real()) || !std::isfinite(y.real()) ||
      std::fabs(x.real()) > kMaxSoilPixel || std::fabs(y.real()) > kMaxSoilPixel || !id.isString() || id.str().empty() ||
      id.str().size() > kMaxSoilId || !isWhole(days) || days.real() < 0 || !done.isNumber())
    return std::nullopt;
  // The day count is capped while still a double, since converting one beyond int's range is
  // undefined: 3e9 days become 1000000000.
  return CropRecord{x.real(), y.real(), id.str(), static_cast<int>(std::min(days.real(), 1e9)), done.truthy()};
}

std::optional<SoilCell> parsedCell(const Value& v) {
  if (!v.isArray() || v.arr().size() != 3) return std::nullopt;
  const Array& a = v.arr();
  SoilCell cell;
  // The range is tested before the cast, so the enum cannot hold a state outside its three: 0, 4
  // and 2.5 are refused.
  if (!isWhole(a[0]) || a[0].real() < 1 || a[0].real() > 3) return std::nullopt;
  cell.soil = static_cast<SoilState>(static_cast<int>(a[0].real()));
  if (!isNone(a[1])) {
    cell.crop = cropFromValue(a[1]);
    // The value was not -1, so an empty crop here means a malformed record, not a cell without
    // one.
    if (!cell.crop) return std::nullopt;
  }
  if (!isNone(a[2])) {
    if (!a[2].isString() || a[2].str().empty() || a[2].str().size() > kMaxSoilId) return std::nullopt;
    cell.fertiliser = a[2].str();
  }
  // A crop or a fertiliser lies only on worked soil.
  if (cell.soil == SoilState::Untilled && (cell.crop || !cell.fertiliser.empty())) return std::nullopt;
  return cell;
}

}  // namespace

SoilPlot SoilPlot::fresh(int columns, int rows) {
  SoilPlot p;
  // Negative sizes become 0 first; cast directly to size_t they would wrap to huge counts.
  p.columns.assign(static_cast<std::size_t>(std::max(columns, 0)),
                   std::vector<SoilCell>(static_cast<std::size_t>(std::max(rows, 0))));
  return p;
}

Value cellToValue(const SoilCell& cell) {
  Value crop(-1);
  if (cell.crop) {
    // The value has to become a record before rec() is taken, as r writes straight into it.
    crop = Value::record();
    Record& r = crop.rec();
    r.set("x", cell.crop->x);
    r.set("y", cell.crop->y);
    r.set("id", cell.crop->id);
    r.set("daysOld", cell.crop->daysOld);
    r.set("hasHarvested", cell.crop->hasHarvested ? 1 : 0);
  }
  return Value::array({static_cast<int>(cell.soil), crop,
                       cell.fertiliser.empty() ? Value(-1) : Value(cell.fertiliser)});
}

Value plotToValue(const SoilPlot& plot) {
  Array cols;
  cols.reserve(plot.columns.size());
  for (const std::vector<SoilCell>& column : plot.columns) {
    Array cells;
    cells.reserve(column.size());
    for (const SoilCell& c : column) cells.push_back(cellToValue(c));
    cols.push_back(Value::arrayOf(std::move(cells)));
  }
  return Value::arrayOf(std::move(cols));
}

SoilCell cellFromValue(const Value& v, std::string_view plot, int column, int row) {
  if (std::optional<SoilCell> c = parsedCell(v)) return *c;
  log::debugf("soil plot {}: cell ({}, {}) is {}; a fresh cell instead", plot, column, row, v.debugString());
  return {};
}

std::optional<SoilPlot> plotFromValue(const Value& v, std::string_view plot, int columns, int rows) {
  // The limits are tested before the grid is allocated, so an oversized request costs no memory.
  if (!v.isArray() || columns < 0 || rows < 0 || columns > static_cast<int>(kMaxSoilSide) ||
      rows > static_cast<int>(kMaxSoilSide))
    return std::nullopt;
  SoilPlot out = SoilPlot::fresh(columns, rows);
  const Array& cols = v.arr();
  // Collects surplus columns here and surplus cells in the loop, so one message covers both. A 16
  // x 9 grid read at 15 x 9 loses its last column and sets this.
  bool outside = cols.size() > out.columns.size();
  for (std::size_t i = 0; i < std::min(cols.size(), out.columns.size()); ++i) {
    if (!cols[i].isArray()) {
      log::debugf("soil plot {}: column {} is {}; fresh cells instead", plot, i, cols[i].debugString());
      continue;
    }
    const Array& cells = cols[i].arr();
    std::vector<SoilCell>& into = out.columns[i];
    outside = outside || cells.size() > into.size();
    for (std::size_t j = 0; j < std::min(cells.size(), into.size()); ++j)
      into[j] = cellFromValue(cells[j], plot, static_cast<int>(i), static_cast<int>(j));
  }
  if (outside) log::debugf("soil plot {}: saved cells outside its {} x {} cells are dropped", plot, columns, rows);
  return out;
}

std::optional<SoilPlot> plotFromValue(const Value& v, std::string_view plot) {
  if (!v.isArray()) return std::nullopt;
  const Array& cols = v.arr();
  // The first column sets the height for the rest. Columns of 3, 5 and 2 cells give a 3 x 3 plot:
  // the second loses two cells and the third gains a fresh one.
  const std::size_t rows = !cols.empty() && cols.front().isArray() ? cols.front().arr().size() : 0;
  if (cols.size() > kMaxSoilSide || rows > kMaxSoilSide) {
    log::debugf("soil plot {}: {} x {} cells is past the {} a side a plot may have; refused", plot, cols.size(), rows,
                kMaxSoilSide);
    return std::nullopt;
  }
  return plotFromValue(v, plot, static_cast<int>(cols.size()), static_cast<int>(rows));
}

Value soilRoomsToValue(const SoilRooms& rooms) {
  Value out = Value::record();
  for (const auto& [room, plots] : rooms) {
    Value r = Value::record();
    for (const auto& [key, plot] : plots) r.rec().set(key, plotToValue(plot));
    out.rec().set(room, r);
  }
  return out;
}

std::optional<SoilRooms> soilRoomsFromValue(const Value& v) {
  if (!v.isRecord()) return std::nullopt;
  SoilRooms out;
  for (const auto& [room, plots] : v.rec()) {
    if (!plots.isRecord()) return std::nullopt;
    // Taken before the plots are read, so a room without plots still gets its entry.
    auto& into = out[room];
    for (const auto& [key, grid] : plots.rec()) {
      std::optional<SoilPlot> p = plotFromValue(grid, key);
      // One refused grid discards the rooms already read; the caller never gets a partial set.
      if (!p) return std::nullopt;
      into[key] = std::move(*p);
    }
  }
  return out;
}

}  // namespace fw::game
