/*
 * Turns a running favour total into levels and a bar fill through one table of rising thresholds,
 * which create puts into shopGlobal before it reads the save.
 */
#include "game/shop/business/obj_levelManager.hpp"

#include <algorithm>
#include <cmath>

#include "game/core/globals.hpp"
#include "game/core/persistence/save_file.hpp"
#include "game/core/persistence/saved_values.hpp"
#include "game/shop/shop_globals.hpp"

namespace fw::game {

std::vector<double> favourThresholds() {
  std::vector<double> t;
  for (int level = 1; level <= obj_levelManager::kTopLevel; ++level) t.push_back(obj_levelManager::kStep * level);
  t.push_back(obj_levelManager::kEnd);
  return t;
}

double favourThreshold(const std::vector<double>& table, double level) {
  if (table.empty()) return obj_levelManager::kEnd;
  const double top = static_cast<double>(table.size() - 1);
  const double at = std::isfinite(level) ? std::clamp(std::floor(level), 0.0, top) : 0.0;
  return table[static_cast<std::size_t>(at)];
}

// At level 3 with a total of 525 the ends are 450 and 600, so the bar is half full. A level past
// the table finds the same entry twice, and the fill is then 1 instead of a division by zero.
double favourFill(const std::vector<double>& table, double level, double total) {
  const double hi = favourThreshold(table, level);
  if (level < 1) return hi > 0 ? total / hi : 0;
  const double lo = favourThreshold(table, level - 1);
  return hi > lo ? (total - lo) / (hi - lo) : 1;
}

// From level 0 a total of 460 passes 150, 300 and 450, which gives 3.
int favourLevelUps(const std::vector<double>& table, double level, double total) {
  int ups = 0;
  for (double l = level; l >= 0 && l < obj_levelManager::kTopLevel && static_cast<std::size_t>(l) < table.size() &&
                         total >= table[static_cast<std::size_t>(l)];
       l += 1)
    ++ups;
  return ups;
}

void obj_levelManager::create() {
  shopGlobal.exp_favorability_beveragesShop = favourThresholds();
  readSavedValues(*coreGlobal.Save, SaveReader::LevelManager);  // the favour and its level
}

}  // namespace fw::game
