// The town player's lock: every owner locks it on its own and it leaves "lock" only at the
// last release, into the state it had before the first lock (else "idle"); names from data
// that the player's machine lacks change nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/town/player/obj_player.hpp"
#include "tests/support/game_world.hpp"

using fw::InstanceId;
using fw::game::obj_player;
using State = obj_player::State;

namespace {

class PlayerLock : public fw::test::GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    addRoom("room_a");
    ASSERT_TRUE(rt.start(room("room_a")));
    player = rt.create<obj_player>(100, 100, "Instances");
    ASSERT_NE(player, nullptr);
  }
  obj_player* player = nullptr;
  const InstanceId a = InstanceId::fromReal(101), b = InstanceId::fromReal(102);
};

// One step of a case: lock or release by an owner, or set the state from outside.
struct Step {
  enum Kind { Lock, Release, Set } kind;
  int owner;     // 1 = a, 2 = b
  State set;     // for Set
  const char* after;
};

struct LockCase {
  const char* name;
  State start;
  std::vector<Step> steps;
};

class PlayerLockCases : public PlayerLock, public ::testing::WithParamInterface<LockCase> {};

TEST_P(PlayerLockCases, LeavesLockOnlyAtTheLastRelease) {
  const LockCase& c = GetParam();
  player->setState(c.start);
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    const Step& s = c.steps[i];
    const InstanceId owner = s.owner == 1 ? a : b;
    if (s.kind == Step::Lock) player->lock(owner);
    if (s.kind == Step::Release) player->release(owner);
    if (s.kind == Step::Set) player->setState(s.set);
    EXPECT_EQ(player->stateName(), s.after) << "after step " << i;
  }
}

using K = Step;
INSTANTIATE_TEST_SUITE_P(
    Owners, PlayerLockCases,
    ::testing::Values(
        LockCase{"OneOwner", State::idle, {{K::Lock, 1, {}, "lock"}, {K::Release, 1, {}, "idle"}}},
        LockCase{"BackToRun", State::run, {{K::Lock, 1, {}, "lock"}, {K::Release, 1, {}, "run"}}},
        LockCase{"TwoOwnersEitherOrder",
                 State::idle,
                 {{K::Lock, 1, {}, "lock"},
                  {K::Lock, 2, {}, "lock"},
                  {K::Release, 1, {}, "lock"},
                  {K::Release, 2, {}, "idle"}}},
        LockCase{"ANonOwnerReleasesNothing",
                 State::run,
                 {{K::Lock, 1, {}, "lock"}, {K::Release, 2, {}, "lock"}, {K::Release, 1, {}, "run"}}},
        LockCase{"TheSameOwnerTwiceIsOneLock",
                 State::idle,
                 {{K::Lock, 1, {}, "lock"}, {K::Lock, 1, {}, "lock"}, {K::Release, 1, {}, "idle"}}},
        LockCase{"HeldFromOutsideStaysHeld", State::lock, {{K::Lock, 1, {}, "lock"}, {K::Release, 1, {}, "lock"}}},
        LockCase{"AStateSetFromOutsideEndsTheOldLocks",
                 State::idle,
                 {{K::Lock, 1, {}, "lock"},
                  {K::Set, 0, State::run, "run"},
                  {K::Lock, 2, {}, "lock"},
                  {K::Release, 2, {}, "run"},
                  {K::Release, 1, {}, "run"}}}),
    [](const ::testing::TestParamInfo<LockCase>& i) { return std::string(i.param.name); });

TEST_F(PlayerLock, NamesFromDataThatTheMachineLacksChangeNothing) {
  player->setState(State::run);
  EXPECT_FALSE(player->setStateNamed("fly"));
  EXPECT_EQ(player->stateName(), "run");
  EXPECT_TRUE(player->setStateNamed("delivery"));
  EXPECT_TRUE(player->is(State::delivery));
  EXPECT_EQ(player->stateMachine()->current(), "delivery") << "dumps read the names";
}

}  // namespace
