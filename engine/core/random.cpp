#include "engine/core/random.hpp"

#include <chrono>
#include <cmath>

namespace fw {

void Random::setSeed(std::uint64_t seed) {
  seed_ = seed;
  gen_.seed(seed);
}

double Random::random(double n) {
  // 53 random bits give a uniform double in [0, 1).
  double u = static_cast<double>(gen_() >> 11) * (1.0 / 9007199254740992.0);
  return u * n;
}

double Random::random_range(double a, double b) { return a + random(b - a); }

long long Random::irandom(long long n) {
  if (n == 0) return 0;
  if (n < 0) return -irandom(-n);
  std::uniform_int_distribution<long long> d(0, n);
  return d(gen_);
}

long long Random::irandom_range(long long a, long long b) {
  if (a > b) std::swap(a, b);
  std::uniform_int_distribution<long long> d(a, b);
  return d(gen_);
}

bool Random::chance(double p) { return random(1.0) < p; }

namespace {
std::optional<std::uint64_t> gRunSeed;
}

void setRunSeed(std::optional<std::uint64_t> seed) { gRunSeed = seed; }

void randomize() {
  if (gRunSeed) {
    rng().setSeed(*gRunSeed);
    return;
  }
  rng().setSeed(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
                std::random_device{}());
}

Random& rng() {
  static Random r(1);
  return r;
}

}  // namespace fw
