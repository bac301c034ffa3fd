// The game's named random streams, seeded by the game manager from the run's seed.
#include <gtest/gtest.h>

#include <vector>

#include "core_fixture.hpp"
#include "game/core/game/random_streams.hpp"

using ctest::CoreTest;
using fw::game::Stream;

namespace {

std::vector<long long> floorNumbers() {
  std::vector<long long> out;
  for (int i = 0; i < 30; ++i) out.push_back(fw::game::rng(Stream::DungeonFloor).irandom(1 << 20));
  return out;
}

}  // namespace

// A run that fights, shops and animates before it builds a floor gets the floor a quiet run
// gets, for the same seed.
TEST_F(CoreTest, TheDungeonFloorStreamIgnoresWhatOtherSystemsDrewFirst) {
  fw::setRunSeed(11);
  fw::game::obj_game* game = makeGame();
  const std::vector<long long> quiet = floorNumbers();
  rt.destroy(game->id());

  game = makeGame();  // a new run with the same seed
  for (Stream other : {Stream::Combat, Stream::Townsfolk, Stream::ShopCustomers, Stream::Production, Stream::Effects})
    for (int i = 0; i < 100; ++i) fw::game::rng(other).random(1.0);
  for (int i = 0; i < 100; ++i) fw::rng().random(1.0);
  EXPECT_EQ(floorNumbers(), quiet);

  fw::setRunSeed(12);
  rt.destroy(game->id());
  makeGame();
  EXPECT_NE(floorNumbers(), quiet);
  fw::setRunSeed(std::nullopt);
}
