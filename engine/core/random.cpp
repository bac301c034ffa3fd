/*
 * Draws numbers from a 64-bit Mersenne Twister and hands out further generators by name.
 * randomize() settles on one seed and gives it to both rng() and the named streams. Until it runs,
 * both work from seed 1, and setRunSeed() alone restarts nothing.
 */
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

// With a > b the span is negative: random_range(5, 2) gives 5 + u * -3, which lies in (2, 5].
double Random::random_range(double a, double b) { return a + random(b - a); }

long long Random::irandom(long long n) {
  if (n == 0) return 0;
  // irandom(-3) draws from 0..3 and negates, giving -3..0.
  if (n < 0) return -irandom(-n);
  std::uniform_int_distribution<long long> d(0, n);
  return d(gen_);
}

long long Random::irandom_range(long long a, long long b) {
  // The distribution requires its lower bound first.
  if (a > b) std::swap(a, b);
  std::uniform_int_distribution<long long> d(a, b);
  return d(gen_);
}

// The draw stays below 1, so p >= 1 always succeeds and p <= 0 never does.
bool Random::chance(double p) { return random(1.0) < p; }

std::uint64_t RandomStreams::seedFor(std::uint64_t base, std::string_view name) {
  std::uint64_t h = 14695981039346656037ull;  // FNV-1a, 64 bits
  // Unsigned bytes keep characters above 127 from sign-extending, which would make the hash depend
  // on the platform.
  for (unsigned char c : name) {
    h ^= c;
    h *= 1099511628211ull;
  }
  // SplitMix64 of the two together: nearby bases and similar names give unrelated seeds.
  std::uint64_t z = base ^ h;
  z += 0x9e3779b97f4a7c15ull;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

Random& RandomStreams::stream(std::string_view name) {
  auto it = streams_.find(name);
  if (it == streams_.end())
    it = streams_.emplace(std::string(name), std::make_unique<Random>(seedFor(base_, name))).first;
  return *it->second;
}

void RandomStreams::reseed(std::uint64_t base) {
  base_ = base;
  for (auto& [name, r] : streams_) r->setSeed(seedFor(base_, name));
}

namespace {
std::optional<std::uint64_t> gRunSeed;
}

void setRunSeed(std::optional<std::uint64_t> seed) { gRunSeed = seed; }

void randomize() {
  const std::uint64_t seed =
      gRunSeed ? *gRunSeed
               : static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
                     std::random_device{}();
  rng().setSeed(seed);
  randomStreams().reseed(seed);
}

Random& rng() {
  static Random r(1);
  return r;
}

RandomStreams& randomStreams() {
  static RandomStreams s;
  return s;
}

}  // namespace fw
