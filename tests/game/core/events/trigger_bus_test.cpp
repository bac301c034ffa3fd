// The trigger bus: listeners by event name, posts inside listeners, and a history that
// keeps only the last events of a long run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/events/trigger_events.hpp"

using namespace fw::game;

namespace {

class TriggerBus : public ::testing::Test {
 protected:
  void SetUp() override {
    clearTriggerListeners();
    clearPostedTriggerEvents();
  }
  void TearDown() override { clearTriggerListeners(); }
};

TEST_F(TriggerBus, ListenersHearTheirEventAndMayChangeTheListWhileCalled) {
  std::vector<std::string> heard;
  int second = -1;
  addTriggerListener("dayEnd", [&](std::string_view e) {
    heard.push_back("first " + std::string(e));
    removeTriggerListener(second);  // the copy made before the calls still runs it
    postTriggerEvent("inner");
  });
  second = addTriggerListener("dayEnd", [&](std::string_view) { heard.push_back("second"); });
  addTriggerListener("other", [&](std::string_view) { heard.push_back("other"); });
  postTriggerEvent("dayEnd");
  postTriggerEvent("dayEnd");
  EXPECT_EQ(heard, (std::vector<std::string>{"first dayEnd", "second", "first dayEnd"}));
  EXPECT_EQ(postedTriggerEvents(), (std::vector<std::string>{"dayEnd", "inner", "dayEnd", "inner"}));
}

TEST_F(TriggerBus, TheHistoryKeepsOnlyTheLastEvents) {
  const std::size_t n = kTriggerHistory * 3 + 5;
  for (std::size_t i = 0; i < n; ++i) postTriggerEvent("e" + std::to_string(i));
  const auto last = postedTriggerEvents();
  ASSERT_EQ(last.size(), kTriggerHistory);
  EXPECT_EQ(last.front(), "e" + std::to_string(n - kTriggerHistory));
  EXPECT_EQ(last.back(), "e" + std::to_string(n - 1));
  EXPECT_EQ(postedTriggerCount(), n);
  clearPostedTriggerEvents();
  EXPECT_TRUE(postedTriggerEvents().empty());
  EXPECT_EQ(postedTriggerCount(), 0u);
}

}  // namespace
