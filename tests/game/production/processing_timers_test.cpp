// Processing timers on the 02:00-26:00 processing clock: where a timer lands when it starts,
// how the listener and both day-end halves complete it at its stored end, pause and
// resume, and the grinding queue's capacity.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.hpp"
#include "engine/files/csv.hpp"
#include "game/production/processing/obj_processing.hpp"
#include "game/production/processing/processing_timers.hpp"
#include "game/production/production_globals.hpp"
#include "game/town/clock/day_clock.hpp"
#include "tests/support/game_world.hpp"

namespace {

namespace g = fw::game;
using g::coreGlobal;
using g::productionGlobal;

constexpr double kHour = 3600;

class Timers : public fw::test::GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    addRoom("room_parent");
    ASSERT_TRUE(rt.start(0));
    ASSERT_NE(rt.create<g::obj_processing>(0, 0, "Instances"), nullptr);
    coreGlobal.GameDays = 5;
    saved = g::processingMachines();
    // A grinder stand-in: each completion is noted, and while units remain the next one
    // starts where the last ended.
    g::processingMachines()["grinding"] = [this](int, double end) {
      done.push_back({static_cast<int>(coreGlobal.GameDays), end});
      if (--units > 0) g::processingTimer_add("grinding", 0, unitTime, end);
    };
  }
  void TearDown() override {
    g::processingMachines() = saved;
    GameWorld::TearDown();
  }
  // The day change as the day end runs it around the farming.
  void endDay() {
    g::processingTimer_dayEnd_firstHalf();
    coreGlobal.GameTime = 21600;
    coreGlobal.GameDays += 1;
    g::processingTimer_dayEnd_secondHalf();
  }
  const g::ProcessingTimer* timer() {
    auto& k = productionGlobal.processingTimer_all["grinding"];
    return k.count(0) ? &k.at(0) : nullptr;
  }
  const double* todayEnd() {
    auto& k = productionGlobal.processingTimer_today["grinding"];
    return k.count(0) ? &k.at(0) : nullptr;
  }

  struct Done {
    int day;
    double end;
    friend bool operator==(const Done&, const Done&) = default;
  };
  std::vector<Done> done;
  int units = 1;
  double unitTime = 0;
  std::map<std::string, g::ProcessingMachine, std::less<>> saved;
};

TEST_F(Timers, ATimerEndsTodayOrOnTheDayItReaches) {
  struct Case {
    const char* name;
    double now, duration;
    double end;
    int endDay;
    bool today;
  } const cases[] = {
      {"an hour from 18:00", 18 * kHour, kHour, 19 * kHour, 5, true},
      {"the rest of the day from 25:00: 02:00 next day", 25 * kHour, kHour, 7200, 6, false},
      {"half a second short of the rest", 25 * kHour, 3599.5, 93599.5, 5, true},
      {"100000 s from 06:00: 09:46:40 next day", 6 * kHour, 100000, 35200, 6, false},
      {"25 hours past 26:00: 03:00 two days on", 6 * kHour, 20 * kHour + 25 * kHour, 3 * kHour, 7, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    productionGlobal.processingTimer_today["grinding"].clear();
    g::processingTimer_add("grinding", 0, c.duration, c.now);
    ASSERT_NE(timer(), nullptr);
    EXPECT_EQ(*timer(), (g::ProcessingTimer{-1, c.end, c.endDay}));
    EXPECT_EQ(todayEnd() != nullptr, c.today);
    if (c.today) {
      EXPECT_EQ(*todayEnd(), c.end);
    }
  }
}

TEST_F(Timers, TheListenerCompletesWhatIsDueAtItsStoredEnd) {
  // Units of half a second against a clock step of 1.43 s: several complete in one call.
  units = 10;
  unitTime = 0.5;
  g::processingTimer_add("grinding", 0, 0.5, 21600);
  coreGlobal.GameTime = 21601.43;
  g::processingTimer_listen();
  EXPECT_EQ(done, (std::vector<Done>{{5, 21600.5}, {5, 21601}}));
  ASSERT_NE(todayEnd(), nullptr);
  EXPECT_EQ(*todayEnd(), 21601.5) << "the next unit goes on from the last one's end";
}

TEST_F(Timers, NothingCompletesWhileTheGameIsPaused) {
  units = 1;
  g::processingTimer_add("grinding", 0, 10, 21600);
  coreGlobal.GameTime = 21700;
  coreGlobal.gamePause = true;
  g::dayClockStep(rt);
  EXPECT_TRUE(done.empty());
  coreGlobal.gamePause = false;
  coreGlobal.timeFlow = false;  // a stopped clock still lets what is already due complete
  g::dayClockStep(rt);
  EXPECT_EQ(done, (std::vector<Done>{{5, 21610}}));
}

TEST_F(Timers, TheDayChangeLetsTheRestOfTheDayAndTheEarlyHoursPass) {
  // Due at 25:00, the day ended at 23:00; each unit takes two hours.
  units = 3;
  unitTime = 2 * kHour;
  g::processingTimer_add("grinding", 0, 2 * kHour, 23 * kHour);
  coreGlobal.GameTime = 23 * kHour;
  endDay();
  // 25:00 in the first half; its follow-on spills to 03:00 and completes in the second
  // half; the next is due at 05:00, before 06:00, so it completes too.
  EXPECT_EQ(done, (std::vector<Done>{{5, 25 * kHour}, {6, 3 * kHour}, {6, 5 * kHour}}));
  EXPECT_EQ(timer(), nullptr);

  // A timer ending at 08:00 of the next day waits in today's map for the clock.
  done.clear();
  units = 1;
  g::processingTimer_add("grinding", 0, 7 * kHour, 25 * kHour);  // to 08:00 next day
  endDay();
  EXPECT_TRUE(done.empty());
  ASSERT_NE(todayEnd(), nullptr);
  EXPECT_EQ(*todayEnd(), 8 * kHour);
  coreGlobal.GameTime = 8 * kHour;
  g::processingTimer_listen();
  EXPECT_EQ(done, (std::vector<Done>{{7, 8 * kHour}}));

  // Two days on: the next day's second half leaves it alone.
  g::processingTimer_add("grinding", 0, kHour + kHour + 86400, 25 * kHour);
  endDay();
  EXPECT_EQ(todayEnd(), nullptr);
  EXPECT_EQ(timer()->endDay, 9);
}

TEST_F(Timers, APausedTimerKeepsWhatWasLeftAndResumesFromNow) {
  g::processingTimer_add("grinding", 0, 5 * kHour, 22 * kHour);  // ends 03:00 tomorrow
  g::processing_pause("grinding", 0, 25 * kHour);
  EXPECT_TRUE(g::processing_is_pause("grinding", 0));
  EXPECT_EQ(timer()->remainder, 2 * kHour);
  endDay();
  EXPECT_TRUE(done.empty()) << "a paused timer never completes";
  EXPECT_EQ(todayEnd(), nullptr);
  coreGlobal.GameTime = 10 * kHour;
  g::processing_repause("grinding", 0);
  EXPECT_FALSE(g::processing_is_pause("grinding", 0));
  EXPECT_EQ(*timer(), (g::ProcessingTimer{-1, 12 * kHour, 6}));
  EXPECT_EQ(*todayEnd(), 12 * kHour);
  EXPECT_FALSE(g::processing_is_pause("grinding", 7)) << "no record";
}

TEST_F(Timers, RestartingATimerPastTodayTakesItOutOfTodaysMap) {
  g::processingTimer_add("grinding", 0, kHour, 20 * kHour);
  g::processingTimer_add("grinding", 0, 10 * kHour, 20 * kHour);
  EXPECT_EQ(todayEnd(), nullptr);
  coreGlobal.GameTime = 22 * kHour;
  g::processingTimer_listen();
  EXPECT_TRUE(done.empty()) << "the old end no longer counts";
}

TEST_F(Timers, DeletingReportsWhatIsMissingAndAFollowOnWithoutLengthStops) {
  fw::log::LogCapture log;
  g::processingTimer_delete("mixing", 0);
  g::processingTimer_delete("grinding", 3);
  EXPECT_EQ(log.count("未找到关键字"), 1);
  EXPECT_EQ(log.count("未找到序号"), 1);
  g::processingTimer_add("grinding", 0, kHour, 20 * kHour);
  g::processingTimer_delete("grinding", 0);
  EXPECT_EQ(timer(), nullptr);
  EXPECT_EQ(todayEnd(), nullptr);

  // A machine whose units take no time would complete for ever at the same instant.
  units = 1 << 30;
  unitTime = 0;
  g::processingTimer_add("grinding", 0, 0, 21600);
  g::processingTimer_listen();
  EXPECT_EQ(log.count("still completing"), 1);
}

TEST_F(Timers, TheQueueTakesUpToItsTablesStackInThreeFields) {
  coreGlobal.Localdata = std::make_shared<const fw::files::CsvTable>(
      fw::files::parseCsv("ID,maxStack\n1,10\n2,20\n3,5\n4,8\n9,\n"));
  struct Case {
    const char* name;
    std::vector<g::GrindingEntry> queue;
    const char* table;
    int capacity;
  } const cases[] = {
      {"an empty queue", {}, "1", 10},
      {"the table queued", {{"2", 5}, {"1", 4}}, "1", 6},
      {"a free field after others", {{"2", 5}, {"3", 1}}, "1", 10},
      {"three other tables", {{"2", 5}, {"3", 1}, {"4", 2}}, "1", 0},
      {"a table without a maxStack", {}, "9", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    productionGlobal.grinding = c.queue;
    EXPECT_EQ(g::processing_capacity("grinding", c.table), c.capacity);
  }
}

TEST_F(Timers, ScriptsSetTheMapsByNameAndTheManagerIsOneARun) {
  fw::VarRegistry& r = g::globalRegistry();
  fw::Value all = fw::Value::record();
  fw::Value grinding = fw::Value::record();
  grinding.rec().set("0", fw::Value::array({-1, 30000, 6}));
  grinding.rec().set("x", fw::Value::array({-1, 1, 1}));  // not a key: left out
  all.rec().set("grinding", grinding);
  ASSERT_TRUE(r.set("processingTimer_all", all));
  EXPECT_EQ(*timer(), (g::ProcessingTimer{-1, 30000, 6}));
  EXPECT_EQ(productionGlobal.processingTimer_all["grinding"].size(), 1u);
  EXPECT_TRUE(r.get("processingTimer_today").get("grinding").isRecord());
  EXPECT_FALSE(r.set("grinding", fw::Value(3)));
  rt.create<g::obj_processing>(0, 0, "Instances");
  rt.runFrame();
  EXPECT_EQ(rt.count<g::obj_processing>(), 1);
  EXPECT_EQ(*timer(), (g::ProcessingTimer{-1, 30000, 6})) << "a second manager clears nothing";
}

}  // namespace
