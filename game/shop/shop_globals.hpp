#pragma once
// Run state of the shop's business day that other subsystems read: favourability and its
// levels (seeded by obj_levelManager from the save).
#include <vector>

#include "engine/vars/registry.hpp"

namespace fw::game {

struct ShopGlobals {
  double favorability_beveragesShop = 0;
  double level_favorability_beveragesShop = 0;
  std::vector<double> exp_favorability_beveragesShop;  // the 21 thresholds, then 999999

  void bind(VarRegistry& r);
};

}  // namespace fw::game
