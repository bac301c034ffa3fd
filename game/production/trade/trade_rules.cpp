#include "game/production/trade/trade_rules.hpp"

#include <algorithm>
#include <cmath>

namespace fw::game {

int buyBound(double money, double price, int room) {
  if (!(price > 0) || !std::isfinite(money) || money < price || room <= 0) return 0;
  const double bound = std::min({std::floor(money / price), static_cast<double>(room), double(kDealMax)});
  return static_cast<int>(bound);
}

int sellBound(int count) { return std::clamp(count, 0, kDealMax); }

int countUp(int count, int bound) { return std::min(count + 10, bound); }
int countRight(int count, int bound) { return std::min(count + 1, bound); }
int countLeft(int count) { return std::max(0, count - 1); }

int goodsLastOffset(int goods) { return std::max(0, goods - kGoodsRows); }

GoodsView goodsDown(GoodsView v, int goods) {
  if (goods <= 0) return {};
  if (v.row < kGoodsRows - 1 && v.offset + v.row + 1 < goods) return {v.offset, v.row + 1};
  if (v.offset + 1 <= goodsLastOffset(goods)) return {v.offset + 1, v.row};
  return {0, 0};
}

GoodsView goodsUp(GoodsView v, int goods) {
  if (goods <= 0) return {};
  if (v.row > 0) return {v.offset, v.row - 1};
  if (v.offset > 0) return {v.offset - 1, 0};
  return {goodsLastOffset(goods), std::min(kGoodsRows, goods) - 1};
}

}  // namespace fw::game
