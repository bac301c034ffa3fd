#pragma once
// What the HUD's clock block shows, from the day clock (coreGlobal.GameTime, game seconds
// since midnight; a day runs 06:00 .. 26:00) and the day counter (coreGlobal.GameDays).
#include <string>

namespace fw::game {

// "HH:M0": the hour less 24 once past midnight, the minutes in tens rounded down
// (06:07 -> "06:00", 24:30 -> "00:30", 25:59 -> "01:50", 26:00 -> "02:00").
std::string hud_clock_text(double gameTime);
// The day/night icon's frame: 1 (the moon) from 19:00, else 0 (the sun).
int hud_timeblock_frame(double gameTime);
// The weekday of a day: 1 "MON" ... 6 "SAT", 0 "SUN" (days mod 7).
std::string hud_weekday_text(double gameDays);
// The day of the month: ((days - 1) mod 28) + 1, the remainder taking the dividend's sign
// (day 1 -> 1, day 28 -> 28, day 29 -> 1, and day 0 -> 0 before the first day).
int hud_month_day(double gameDays);

}  // namespace fw::game
