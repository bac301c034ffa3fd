#pragma once
// Random numbers: the run's shared generator, and named streams beside it.
//
// The shared generator rng() is seeded once per run: from --seed when given (so a scripted
// run repeats exactly), else from the clock. A named stream is a generator of its own,
// seeded from the same run seed and its name, for a system whose sequence must not depend
// on what the others drew: drawing from one stream (or from rng()) never shifts another's
// numbers, and a stream made late starts where it would have started made early.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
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

// Generators by name, each seeded from one base seed and its name.
class RandomStreams {
 public:
  // The stream of that name, made on first use. The reference stays valid (reseeding
  // restarts a stream in place).
  Random& stream(std::string_view name);
  // Restarts every stream, and seeds those made later, from `base`.
  void reseed(std::uint64_t base);
  std::uint64_t base() const { return base_; }
  // A stream's seed: the base mixed with a hash of the name that is the same on every build
  // and platform (FNV-1a, then SplitMix64), so a seed replays anywhere.
  static std::uint64_t seedFor(std::uint64_t base, std::string_view name);

 private:
  std::uint64_t base_ = 1;
  std::map<std::string, std::unique_ptr<Random>, std::less<>> streams_;
};

// The run's shared generator.
Random& rng();
// The run's named streams (reseeded with rng() by randomize()).
RandomStreams& randomStreams();
// The run's stream of that name.
inline Random& rng(std::string_view stream) { return randomStreams().stream(stream); }

// The seed of this run when one was given (the runner's --seed); randomize() then reseeds
// with it, so "a fresh sequence" repeats exactly in scripted runs.
void setRunSeed(std::optional<std::uint64_t> seed);
// Reseeds rng() and every named stream: from the run seed when set, else from the clock.
void randomize();

}  // namespace fw
