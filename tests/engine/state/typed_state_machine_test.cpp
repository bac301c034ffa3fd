// A state machine named by enums: typed changes and triggers reach the same rows as their
// names; names from data that the machine lacks are refused without a change.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "engine/state/typed_state_machine.hpp"

namespace {

enum class Door { closed, open, locked };
enum class Push { knock, bolt };
// Names are matched to enumerators by position: Door::open has the value 1 and kDoors[1] is
// "open". Reordering the enum or the array alone would pair states with the wrong names.
constexpr std::array<std::string_view, 3> kDoors{"closed", "open", "locked"};
constexpr std::array<std::string_view, 2> kPushes{"knock", "bolt"};

class TypedMachine : public ::testing::Test {
 protected:
  void SetUp() override {
    m.setLabel("door");
    m.add(Door::closed, [this] { log += "+closed"; });
    m.add(Door::open, [this] { log += "+open"; });
    // No enter callback here, so entering locked adds nothing to the log. That is why the log
    // still ends in "+open" after the bolt trigger.
    m.add(Door::locked);
    m.addTransition(Push::knock, Door::closed, Door::open);
    m.addWildcardTransition(Push::bolt, Door::locked);
    m.change(Door::closed);
  }
  // The callbacks append to log, which is built after m. That works because they first run from
  // SetUp, when both members exist.
  fw::TypedStateMachine<Door, Push> m{kDoors, kPushes};
  std::string log;
};

TEST_F(TypedMachine, TypedChangesAndTriggersUseTheRowsOfTheirNames) {
  EXPECT_EQ(m.current(), Door::closed);
  // The change in SetUp was the first one, so there is no earlier state to report.
  EXPECT_FALSE(m.previous().has_value());
  EXPECT_TRUE(m.trigger(Push::knock));
  EXPECT_TRUE(m.is(Door::open));
  EXPECT_EQ(m.previous(), Door::closed);
  EXPECT_FALSE(m.trigger(Push::knock)) << "no knock transition from open";
  EXPECT_TRUE(m.trigger(Push::bolt));
  EXPECT_EQ(m.machine().current(), "locked") << "dumps see the name";
  EXPECT_EQ(log, "+closed+open");
  EXPECT_EQ(m.name(Door::locked), "locked");
  EXPECT_EQ(m.name(Push::bolt), "bolt");
}

TEST_F(TypedMachine, NamesFromDataAreCheckedAgainstTheMachine) {
  EXPECT_TRUE(m.changeNamed("open"));
  EXPECT_TRUE(m.is(Door::open));
  EXPECT_FALSE(m.changeNamed("ajar"));
  EXPECT_TRUE(m.is(Door::open)) << "an unknown state changes nothing";
  EXPECT_FALSE(m.triggerNamed("kick"));
  EXPECT_TRUE(m.is(Door::open)) << "an unknown trigger changes nothing";
  // Bolt is a wildcard transition, so it works from open although no row names open as its source.
  EXPECT_TRUE(m.triggerNamed("bolt"));
  EXPECT_TRUE(m.is(Door::locked));
}

}  // namespace
