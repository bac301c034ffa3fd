#pragma once
// Grid<T>: a width x height table of cells addressed (x, y) = (column, row), both from 0.
// A plain value type: copy it to copy it, no create/destroy pairs.
#include <cassert>
#include <algorithm>
#include <cstddef>
#include <vector>

namespace fw {

template <typename T>
class Grid {
 public:
  Grid() = default;
  Grid(int width, int height, const T& fill = T()) { resize(width, height, fill); }

  int width() const { return w_; }
  int height() const { return h_; }
  bool inBounds(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }

  // Keeps the cells that still fit; new cells take `fill`.
  void resize(int width, int height, const T& fill = T()) {
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    std::vector<T> next(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
    for (int y = 0; y < std::min(height, h_); ++y)
      for (int x = 0; x < std::min(width, w_); ++x) next[idx(x, y, width)] = cells_[idx(x, y, w_)];
    cells_ = std::move(next);
    w_ = width;
    h_ = height;
  }

  T& at(int x, int y) {
    assert(inBounds(x, y));
    return cells_[idx(x, y, w_)];
  }
  const T& at(int x, int y) const {
    assert(inBounds(x, y));
    return cells_[idx(x, y, w_)];
  }
  // Out-of-range reads answer `fallback` instead of failing.
  const T& get(int x, int y, const T& fallback) const { return inBounds(x, y) ? at(x, y) : fallback; }
  void set(int x, int y, const T& v) {
    if (inBounds(x, y)) at(x, y) = v;
  }
  void clear(const T& v) { std::fill(cells_.begin(), cells_.end(), v); }

 private:
  static std::size_t idx(int x, int y, int w) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
  }
  int w_ = 0, h_ = 0;
  std::vector<T> cells_;
};

}  // namespace fw
