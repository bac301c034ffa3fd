#pragma once
// The game's one random generator. Seeded once per run: from --seed when given (so a
// scripted run repeats exactly), else from the clock.
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace fw {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { setSeed(seed); }

  void setSeed(std::uint64_t seed);
  std::uint64_t seed() const { return seed_; }

  double random(double n);                    // [0, n)
  double random_range(double a, double b);    // [a, b)
  long long irandom(long long n);             // whole number 0..n inclusive (n may be negative)
  long long irandom_range(long long a, long long b);  // a..b inclusive, in either order
  bool chance(double p);                      // true with probability p

  template <typename T>
  const T& choose(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(irandom(static_cast<long long>(items.size()) - 1))];
  }

 private:
  std::uint64_t seed_ = 1;
  std::mt19937_64 gen_;
};

// The run's shared generator.
Random& rng();

// The seed of this run when one was given (the runner's --seed); randomize() then reseeds
// with it, so "a fresh sequence" repeats exactly in scripted runs.
void setRunSeed(std::optional<std::uint64_t> seed);
// Reseeds rng(): from the run seed when set, else from the clock.
void randomize();

}  // namespace fw
