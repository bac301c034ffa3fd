// The HUD's clock block: the time in tens of minutes past the day's midnight, the day/night
// icon, the weekday and the day of the month.
#include <gtest/gtest.h>

#include "game/ui/hud/hud_clock.hpp"

using namespace fw::game;

namespace {

// Seconds past the game day's midnight. The hour may exceed 23: hm(26, 0) is 93600, which the
// clock shows as 02:00.
constexpr double hm(int h, int m) { return h * 3600.0 + m * 60.0; }

struct ClockCase {
  double time;
  const char* text;
  int icon;
};

class Clock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(Clock, ShowsTheHourAndTheMinutesInTens) {
  EXPECT_EQ(hud_clock_text(GetParam().time), GetParam().text);
  EXPECT_EQ(hud_timeblock_frame(GetParam().time), GetParam().icon);
}

// Minutes are cut down to tens, not rounded: 18:59:59 still reads 18:50 and keeps icon 0, and one
// second later both the text and the icon change. Hours from 24 on wrap in the text but keep icon
// 1.
INSTANTIATE_TEST_SUITE_P(Times, Clock,
                         ::testing::Values(ClockCase{hm(6, 0), "06:00", 0}, ClockCase{hm(6, 7), "06:00", 0},
                                           ClockCase{hm(6, 10), "06:10", 0}, ClockCase{hm(18, 59) + 59, "18:50", 0},
                                           ClockCase{hm(19, 0), "19:00", 1}, ClockCase{hm(24, 30), "00:30", 1},
                                           ClockCase{hm(25, 59), "01:50", 1}, ClockCase{hm(26, 0), "02:00", 1}));

struct DayCase {
  double days;
  const char* weekday;
  int date;
};

class Calendar : public ::testing::TestWithParam<DayCase> {};

TEST_P(Calendar, NamesTheWeekdayAndTheDayOfTheMonth) {
  EXPECT_EQ(hud_weekday_text(GetParam().days), GetParam().weekday);
  EXPECT_EQ(hud_month_day(GetParam().days), GetParam().date);
}

// The weekday repeats every 7 days with day 0 a Sunday, and the date every 28. Day 28 stays 28 and
// day 29 starts again at 1, while day 0 is the one row that gives date 0.
INSTANTIATE_TEST_SUITE_P(Days, Calendar,
                         ::testing::Values(DayCase{0, "SUN", 0}, DayCase{1, "MON", 1}, DayCase{6, "SAT", 6},
                                           DayCase{7, "SUN", 7}, DayCase{8, "MON", 8}, DayCase{28, "SUN", 28},
                                           DayCase{29, "MON", 1}, DayCase{57, "MON", 1}));

// Not-a-number and infinity need an answer of their own, because converting them to an integer is
// undefined in C++. The weekday of -1 wraps backwards from Sunday to Saturday.
TEST(ClockInput, OutOfRangeValuesStillReadAsAClock) {
  EXPECT_EQ(hud_clock_text(-5), "00:00");
  EXPECT_EQ(hud_clock_text(std::numeric_limits<double>::quiet_NaN()), "00:00");
  EXPECT_EQ(hud_weekday_text(-1), "SAT");  // a day counter set below 0 by a script
  EXPECT_EQ(hud_month_day(std::numeric_limits<double>::infinity()), 0);
}

}  // namespace
