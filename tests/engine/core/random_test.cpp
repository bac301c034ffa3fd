// Named random streams: each stream's sequence depends only on the run seed and its name.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/random.hpp"

namespace fw {
namespace {

std::vector<long long> draw(Random& r, int n) {
  std::vector<long long> out;
  for (int i = 0; i < n; ++i) out.push_back(r.irandom(1000000));
  return out;
}

TEST(RandomStreams, AStreamIgnoresWhatOtherStreamsAndTheSharedGeneratorDrew) {
  RandomStreams quiet;
  quiet.reseed(42);
  const std::vector<long long> alone = draw(quiet.stream("floor"), 50);

  // The same seed, with heavy drawing elsewhere before, between and after the stream is made.
  RandomStreams busy;
  busy.reseed(42);
  draw(busy.stream("combat"), 300);
  Random shared(42);
  draw(shared, 300);
  Random& floor = busy.stream("floor");
  std::vector<long long> mixed;
  for (int i = 0; i < 50; ++i) {
    mixed.push_back(floor.irandom(1000000));
    busy.stream("effects").random(1.0);
  }
  EXPECT_EQ(mixed, alone);
}

TEST(RandomStreams, ReseedingRestartsEveryStreamAndSeedsDifferByNameAndBase) {
  RandomStreams s;
  s.reseed(7);
  Random& a = s.stream("a");
  const std::vector<long long> first = draw(a, 20);
  draw(s.stream("b"), 5);
  s.reseed(7);
  EXPECT_EQ(draw(a, 20), first);  // the same reference, back at its start
  EXPECT_NE(draw(s.stream("b"), 20), first);
  s.reseed(8);
  EXPECT_NE(draw(a, 20), first);
  EXPECT_EQ(RandomStreams::seedFor(7, "a"), RandomStreams::seedFor(7, "a"));
  EXPECT_NE(RandomStreams::seedFor(7, "a"), RandomStreams::seedFor(7, "b"));
  EXPECT_NE(RandomStreams::seedFor(7, "a"), RandomStreams::seedFor(8, "a"));
}

TEST(RandomStreams, TheRunSeedReplaysTheSharedGeneratorAndTheStreams) {
  setRunSeed(1234);
  randomize();
  const std::vector<long long> shared = draw(rng(), 10), named = draw(rng("floor"), 10);
  randomize();
  EXPECT_EQ(draw(rng(), 10), shared);
  EXPECT_EQ(draw(rng("floor"), 10), named);
  setRunSeed(std::nullopt);
}

}  // namespace
}  // namespace fw
