/*
 * Drives a state machine keyed by state names and checks it through a log that the states' own
 * callbacks write. Each test builds a fresh Owner, moves it by name or by trigger, then compares
 * the current state, the previous one and the order of the log lines. Owner registers three states
 * but enters none, so a test has to call change before a callback can run. Tests clear the log
 * after that first change when only the later lines matter.
 */
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/state/state_machine.hpp"

namespace {
struct Owner {
  fw::StateMachine sm;
  std::vector<std::string> log;
  Owner() {
    for (const char* n : {"idle", "run", "lock"}) {
      std::string s = n;
      // The name is captured by copy because the callbacks outlive this loop pass. They also hold
      // this, so an Owner that was copied or moved would still log into the original.
      sm.add(s, [this, s] { log.push_back("enter " + s); }, [this, s] { log.push_back("step " + s); },
             [this, s] { log.push_back("draw " + s); }, [this, s] { log.push_back("leave " + s); });
    }
    sm.addTransition("go", "idle", "run");
    sm.addWildcardTransition("to_lock", "lock");
  }
};
}  // namespace

TEST(StateMachine, PreviousIsNoneBeforeTheFirstChange) {
  Owner o;
  EXPECT_FALSE(o.sm.started());
  o.sm.change("idle");
  EXPECT_EQ(o.sm.current(), "idle");
  EXPECT_FALSE(o.sm.hasPrevious());
  o.sm.change("run");
  EXPECT_EQ(o.sm.previous(), "idle");
  // The first change logs no leave line because no state was active yet; after that, leave comes
  // before enter.
  std::vector<std::string> want = {"enter idle", "leave idle", "enter run"};
  EXPECT_EQ(o.log, want);
}

TEST(StateMachine, ChangingToTheCurrentStateLeavesAndEntersAgain) {
  Owner o;
  o.sm.change("lock");
  o.log.clear();
  o.sm.change("lock");
  std::vector<std::string> want = {"leave lock", "enter lock"};
  EXPECT_EQ(o.log, want);
  EXPECT_EQ(o.sm.previous(), "lock");
}

TEST(StateMachine, TriggersFollowTheirSourceOrAWildcard) {
  Owner o;
  o.sm.change("run");
  EXPECT_FALSE(o.sm.trigger("go"));  // only from idle
  EXPECT_EQ(o.sm.current(), "run");
  EXPECT_TRUE(o.sm.trigger("to_lock"));
  EXPECT_EQ(o.sm.current(), "lock");
  EXPECT_EQ(o.sm.previous(), "run");
  // Locked twice: the state left is "lock" itself, so restoring keeps it locked.
  EXPECT_TRUE(o.sm.trigger("to_lock"));
  EXPECT_EQ(o.sm.previous(), "lock");
}

TEST(StateMachine, StepAndDrawRunTheCurrentState) {
  Owner o;
  o.sm.step();  // nothing before the first state
  EXPECT_TRUE(o.log.empty());
  o.sm.change("idle");
  o.log.clear();
  o.sm.step();
  o.sm.draw();
  std::vector<std::string> want = {"step idle", "draw idle"};
  EXPECT_EQ(o.log, want);
  EXPECT_EQ(o.sm.stepsInState(), 1);
  fw::log::LogCapture cap;
  EXPECT_FALSE(o.sm.change("flying"));
  EXPECT_EQ(o.sm.current(), "idle");
  EXPECT_TRUE(cap.contains("flying"));
}
