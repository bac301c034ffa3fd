// A* on grids the size of the game's rooms: a dungeon floor of 16-pixel cells with scattered
// walls, and the shop's 8-pixel grid. Reports paths per second and the cells of each grid.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/grid/astar.hpp"

namespace {

// A floor of `cols` x `rows` cells with about a fifth blocked, the same every run, and the
// two far corners kept free.
fw::PathGrid scatteredFloor(int cols, int rows, double cell) {
  fw::PathGrid g(0, 0, cols, rows, cell, cell);
  std::uint32_t s = 12345;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      s = s * 1664525u + 1013904223u;
      if ((s >> 24) % 5 == 0) g.block({c, r});
    }
  g.unblock({0, 0});
  g.unblock({cols - 1, rows - 1});
  return g;
}

void runCornerToCorner(benchmark::State& state, int cols, int rows, double cell) {
  const fw::PathGrid g = scatteredFloor(cols, rows, cell);
  const bool diagonal = state.range(0) != 0;
  const double x2 = (cols - 0.5) * cell, y2 = (rows - 0.5) * cell;
  std::int64_t found = 0;
  for (auto _ : state) {
    auto path = fw::findPath(g, cell / 2, cell / 2, x2, y2, diagonal);
    found += path.has_value();
    benchmark::DoNotOptimize(path);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["cells"] = cols * rows;
  state.counters["found"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}

void BM_DungeonFloor(benchmark::State& state) { runCornerToCorner(state, 120, 80, 16); }
void BM_ShopGrid(benchmark::State& state) { runCornerToCorner(state, 40, 27, 8); }

}  // namespace

BENCHMARK(BM_DungeonFloor)->Arg(0)->Arg(1);
BENCHMARK(BM_ShopGrid)->Arg(0)->Arg(1);
BENCHMARK_MAIN();
