// One password hash at the game's limits (Argon2id, the library's interactive limits), the
// work of one log-in or registration, on one core. The median of the repetitions is the
// figure to read; a log-in should cost at most 0.3 s, so that the confirm's press feels
// answered. The minimum limits beside it show what the memory cost buys.
#include <benchmark/benchmark.h>

#include "game/accounts/account_table.hpp"

namespace {

namespace acc = fw::game::accounts;

void hashAt(benchmark::State& state, acc::HashLimits limits) {
  const std::string salt = acc::new_salt();
  for (auto _ : state) {
    auto h = acc::password_hash("pw1234", salt, limits);
    benchmark::DoNotOptimize(h);
  }
  state.counters["MiB"] = static_cast<double>(limits.mem) / (1 << 20);
}

void BM_HashInteractive(benchmark::State& state) { hashAt(state, {}); }
void BM_HashMinimum(benchmark::State& state) { hashAt(state, {1, 8192}); }

BENCHMARK(BM_HashInteractive)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->Iterations(3);
BENCHMARK(BM_HashMinimum)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
