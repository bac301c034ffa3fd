#include "game/shop/business/day_rules.hpp"

#include <algorithm>
#include <cmath>

namespace fw::game {

DayValues dayValues(double L, double C, double comfortMax, double gameTime, double timeSpd) {
  DayValues d;
  const double left = timeSpd > 0 ? (kClosingTime - gameTime) / timeSpd / 60 : 0;
  d.totalTime = std::max(0.0, std::min(40 + (C + 0.75 * L) * 2, left));
  const double cd = 10 / (std::log(L + 2) + 0.05 * C);
  // Cut to hundredths; the small nudge keeps 1.23 from reading as 1.2299999.
  d.cusCreatCD = std::floor(cd * 100 + 1e-9) / 100;
  d.currentMax = static_cast<int>(std::floor(5 + 2 * L + 0.5 * C));
  d.seatedRatio = 30 + (comfortMax > 0 ? C / comfortMax : 0) * 50;
  return d;
}

double nextSpawnWait(double lastWait, double cd, int roll, double twoCustomersRatio) {
  const double full = cd * 60;
  if (lastWait == full && roll < twoCustomersRatio) return 60;
  return full;
}

Seat turnSeat(double x, double y, double pieceDir, double dx, double dy, int dir) {
  const int quarter = ((static_cast<int>(std::lround(pieceDir / 90)) % 4) + 4) % 4;
  switch (quarter) {
    case 1: return {x + 16 * dy, y - 16 * dx, dir + 1};
    case 2: return {x - 16 * dx, y - 16 * dy, dir + 2};
    case 3: return {x - 16 * dy, y + 16 * dx, dir + 3};
    default: return {x + 16 * dx, y + 16 * dy, dir};
  }
}

bool usableSeat(const Seat& s, const Grid<InstanceId>& chairMap) {
  if (s.x < kFloorLeft || s.x > kFloorRight || s.y < kFloorTop || s.y > kFloorBottom) return false;
  const int col = static_cast<int>(std::floor((s.x - kFloorLeft) / 16));
  const int row = static_cast<int>(std::floor((s.y - kFloorTop) / 16));
  if (!chairMap.inBounds(col, row)) return false;  // the right and bottom edges lie past the map
  return chairMap.get(col, row, kNoInstance).valid();
}

int grade(Expectation e, double r, double m, const std::array<double, 4>& mins) {
  if (e == Expectation::None) return kGradeFailed;
  if (e == Expectation::Wrong) return kGradeWrong;
  for (int k = 0; k < 3; ++k)
    if (r > mins[static_cast<std::size_t>(k)] - m) return k;
  if (r > std::max(0.0, mins[3] - m)) return 3;
  return kGradeFailed;
}

double pay(double price, int gradeRow, double seatExtra) {
  if (gradeRow == kGradeFailed) return 0;
  if (gradeRow == kGradeWrong) price *= 0.25;
  return std::round(price * (1 + seatExtra));
}

double favourFor(Expectation e, double r, double basic) {
  switch (e) {
    case Expectation::Right: return std::round(basic * r);
    case Expectation::Wrong: return std::round(basic * std::min(0.25, r));
    case Expectation::None: break;
  }
  return 0;
}

std::vector<int> orderableSlots(const StockView& v) {
  std::vector<int> out;
  if (v.plan.empty()) return out;
  const int slots = static_cast<int>(std::min<std::size_t>(v.plan.size(), 5));
  std::array<int, 5> ordered{};
  for (int s : v.presentOrders)
    if (s >= 0 && s < 5) ++ordered[static_cast<std::size_t>(s)];
  for (int i = 0; i < slots; ++i) {
    const auto& slot = v.plan[static_cast<std::size_t>(i)];
    if (!slot) continue;
    const auto& [recipe, planned] = *slot;
    const double count = v.completed[static_cast<std::size_t>(i)] + ordered[static_cast<std::size_t>(i)];
    if (count >= planned) continue;
    bool stocked = true;
    for (const std::string& ing : v.consumables ? v.consumables(recipe) : std::vector<std::string>{}) {
      int stock = v.backpack ? v.backpack(ing) : 0;
      stock += static_cast<int>(std::count(v.carried.begin(), v.carried.end(), ing));
      stock += static_cast<int>(std::count(v.cartRecipes.begin(), v.cartRecipes.end(), recipe));
      if (!v.waiterIdleRecipe.empty() && v.waiterIdleRecipe == recipe) stock += 1;
      stock -= ordered[static_cast<std::size_t>(i)];
      if (stock <= 0) {
        stocked = false;
        break;
      }
    }
    if (stocked) out.push_back(i);
  }
  return out;
}

}  // namespace fw::game
