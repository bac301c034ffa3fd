/*
 * Picks the tile of a soil cell from itself and its eight neighbours. soilPattern packs which of
 * the nine are worked into bits, and the tile functions map those bits to a number: an untilled
 * cell goes through the rim list, a worked one through its four sides and, where they matter, the
 * two top corners. The switch, the two list walks and the nested branches give the same tile for
 * the same pattern.
 */
#include "game/production/farming/soil_tiles.hpp"

#include <array>

namespace fw::game {

namespace {

// Cells outside the grid count as untilled, so soil at a plot's border gets an edge shape. The row
// is checked against its own column's length.
bool on(const SoilPlot& grid, int column, int row) {
  if (column < 0 || row < 0 || column >= grid.width()) return false;
  const auto& cells = grid.columns[static_cast<std::size_t>(column)];
  if (row >= static_cast<int>(cells.size())) return false;
  return cells[static_cast<std::size_t>(row)].soil != SoilState::Untilled;
}

bool has(std::uint16_t p, std::uint16_t bits) { return (p & bits) == bits; }

constexpr std::uint16_t kAround = kNW | kN | kNE | kW | kE | kSW | kS | kSE;

// The rim of an untilled cell: the first row that matches. The first seven want the exact
// ring (named cells off, all others on); the rest only want their named cells on.
struct Rim {
  std::uint16_t onBits;
  bool exact;
  int tile;
};
// Order matters, as the longer patterns contain the shorter ones. A ring of NW, N, W, SW and S
// gives 31, but would give 27 if that row stood earlier.
constexpr std::array<Rim, 15> kRims{{
    {kAround, true, 41},
    {kAround & ~kSE, true, 37},
    {kAround & ~kSW, true, 38},
    {kAround & ~kNE, true, 39},
    {kAround & ~kNW, true, 40},
    {kNW | kN | kW | kE | kS | kSE, true, 35},
    {kN | kNE | kW | kE | kSW | kS, true, 36},
    {kNW | kN | kW | kSW | kS, false, 31},
    {kN | kNE | kE | kS | kSE, false, 32},
    {kNW | kN | kNE | kW | kE, false, 33},
    {kW | kE | kSW | kS | kSE, false, 34},
    {kNW | kN | kW, false, 27},
    {kN | kNE | kE, false, 28},
    {kW | kSW | kS, false, 29},
    {kE | kS | kSE, false, 30},
}};

int rimTile(std::uint16_t p) {
  // Drops the cell's own bit so that the exact rows compare the ring alone.
  const std::uint16_t ring = p & kAround;
  for (const Rim& r : kRims)
    if (r.exact ? ring == r.onBits : has(ring, r.onBits)) return r.tile;
  // Fewer than three worked neighbours match no row, so such a cell gets 0.
  return 0;
}

// One exact pattern of a worked cell over N, W, E, S and the top corners it consults.
struct Shape {
  // Bits outside care are ignored. A worked cell with N, E, NE and SE on matches the row for 19,
  // because SE is not in its care.
  std::uint16_t care, value;
  int tile;
};
constexpr std::uint16_t kSides = kN | kW | kE | kS;
// The patterns exclude one another: rows with the same sides share one care and differ in their
// corners. A new row must keep this, or the forward and backward walks could disagree.
constexpr std::array<Shape, 26> kShapes{{
    {kSides, 0, 1},
    {kSides, kE, 2},
    {kSides, kW, 3},
    {kSides, kS, 4},
    {kSides, kN, 5},
    {kSides, kW | kE, 6},
    {kSides, kN | kS, 7},
    {kSides, kE | kS, 8},
    {kSides, kW | kE | kS, 9},
    {kSides, kW | kS, 10},
    {kSides | kNE, kN | kE | kS | kNE, 11},
    {kSides | kNE, kN | kE | kS, 12},
    {kSides | kNW | kNE, kSides | kNW | kNE, 13},
    {kSides | kNW | kNE, kSides | kNE, 14},
    {kSides | kNW | kNE, kSides | kNW, 15},
    {kSides | kNW | kNE, kSides, 16},
    {kSides | kNW, kN | kW | kS | kNW, 17},
    {kSides | kNW, kN | kW | kS, 18},
    {kSides | kNE, kN | kE | kNE, 19},
    {kSides | kNE, kN | kE, 20},
    {kSides | kNW | kNE, kN | kW | kE | kNW | kNE, 21},
    {kSides | kNW | kNE, kN | kW | kE | kNE, 22},
    {kSides | kNW | kNE, kN | kW | kE | kNW, 23},
    {kSides | kNW | kNE, kN | kW | kE, 24},
    {kSides | kNW, kN | kW | kNW, 25},
    {kSides | kNW, kN | kW, 26},
}};

}  // namespace

std::uint16_t soilPattern(int column, int row, const SoilPlot& grid) {
  static constexpr struct {
    int dc, dr;
    std::uint16_t bit;
  } kAt[] = {{0, 0, kSelf}, {-1, -1, kNW}, {0, -1, kN}, {1, -1, kNE}, {-1, 0, kW},
             {1, 0, kE},    {-1, 1, kSW},  {0, 1, kS},  {1, 1, kSE}};
  std::uint16_t p = 0;
  for (const auto& a : kAt)
    if (on(grid, column + a.dc, row + a.dr)) p |= a.bit;
  return p;
}

int soilTileFor(std::uint16_t p) {
  if (!(p & kSelf)) return rimTile(p);
  const bool n = p & kN, w = p & kW, e = p & kE, s = p & kS;
  // A top corner counts only where both cells beside it are worked too.
  const bool nw = n && w && (p & kNW), ne = n && e && (p & kNE);
  // Packs the sides as N 8, W 4, E 2, S 1. With N and W on and NW off this is 12, which gives 26.
  const int sides = (n ? 8 : 0) | (w ? 4 : 0) | (e ? 2 : 0) | (s ? 1 : 0);
  switch (sides) {
    case 0b0000: return 1;
    case 0b0010: return 2;
    case 0b0100: return 3;
    case 0b0001: return 4;
    case 0b1000: return 5;
    case 0b0110: return 6;
    case 0b1001: return 7;
    case 0b0011: return 8;
    case 0b0111: return 9;
    case 0b0101: return 10;
    case 0b1011: return ne ? 11 : 12;
    // Both corners are tested first, so the later tests for ne and nw mean that corner alone.
    case 0b1111: return nw && ne ? 13 : ne ? 14 : nw ? 15 : 16;
    case 0b1101: return nw ? 17 : 18;
    case 0b1010: return ne ? 19 : 20;
    case 0b1110: return nw && ne ? 21 : ne ? 22 : nw ? 23 : 24;
    case 0b1100: return nw ? 25 : 26;
  }
  // Not reached, since the cases cover all sixteen values of the four sides.
  return 0;
}

int soil_get_tile(int column, int row, const SoilPlot& grid) { return soilTileFor(soilPattern(column, row, grid)); }

int soil_get_tile_flat(std::uint16_t p) {
  if (!(p & kSelf)) return rimTile(p);
  for (const Shape& s : kShapes)
    if ((p & s.care) == s.value) return s.tile;
  return 0;  // every pattern of the four sides is listed above
}

int soil_get_tile_flatByCorner(std::uint16_t p) {
  if (!(p & kSelf)) return rimTile(p);
  // The same list walked from its last shape back, corners before sides.
  for (auto it = kShapes.rbegin(); it != kShapes.rend(); ++it)
    if ((p & it->care) == it->value) return it->tile;
  return 0;
}

int soil_get_tile_nested(std::uint16_t p) {
  if (!(p & kSelf)) return rimTile(p);
  // The corners are read raw here, unlike in soilTileFor. That works because they are consulted
  // only in branches where N and the side next to the corner are already known to be on.
  const bool n = p & kN, w = p & kW, e = p & kE, s = p & kS, nw = p & kNW, ne = p & kNE;
  if (!n) {
    if (!s) return w && e ? 6 : w ? 3 : e ? 2 : 1;
    return w && e ? 9 : w ? 10 : e ? 8 : 4;
  }
  if (s) {
    if (w && e) return nw ? (ne ? 13 : 15) : (ne ? 14 : 16);
    if (w) return nw ? 17 : 18;
    if (e) return ne ? 11 : 12;
    return 7;
  }
  if (w && e) return nw ? (ne ? 21 : 23) : (ne ? 22 : 24);
  if (w) return nw ? 25 : 26;
  if (e) return ne ? 19 : 20;
  return 5;
}

}  // namespace fw::game
