#pragma once
// The post office's arithmetic, apart from its window so that it can be checked alone: the
// bound of a deal, the count buttons, and how the four goods rows scroll and wrap.
namespace fw::game {

// Every deal is bounded by this many pieces.
inline constexpr int kDealMax = 99;
// Rows of goods on show at once.
inline constexpr int kGoodsRows = 4;

// Buying: what the money pays for, what the backpack takes, at most 99; a price of 0 or
// less (a bad table) bounds the deal at 0 rather than dividing by it.
int buyBound(double money, double price, int room);
// Selling: the slot's count, at most 99.
int sellBound(int count);

// The count buttons: up +10 and right +1 up to the bound, left -1 down to 0.
int countUp(int count, int bound);
int countRight(int count, int bound);
int countLeft(int count);

// The goods list's view: the first goods item shown and the selected row.
struct GoodsView {
  int offset = 0, row = 0;
  friend bool operator==(const GoodsView&, const GoodsView&) = default;
};
// Down: the next row; at the last row (or the last item) the list scrolls while it can,
// and at the end wraps to the top. Up: the mirror, wrapping to the last page's last row.
GoodsView goodsDown(GoodsView v, int goods);
GoodsView goodsUp(GoodsView v, int goods);
// The last offset: goods - 4, or 0 for a short list.
int goodsLastOffset(int goods);

}  // namespace fw::game
