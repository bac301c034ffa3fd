#include "game/ui/hud/hud_clock.hpp"

#include <array>
#include <cmath>

namespace fw::game {

namespace {
char digit(double d) { return static_cast<char>('0' + static_cast<int>(std::floor(d))); }
}  // namespace

std::string hud_clock_text(double gameTime) {
  if (!std::isfinite(gameTime) || gameTime < 0) gameTime = 0;
  double hour = gameTime / 3600;
  if (hour >= 24) hour -= 24;
  hour = std::fmod(hour, 100);  // a clock set far past the day's end still shows two digits
  const double minute = std::fmod(gameTime / 60, 60);
  return {digit(hour / 10), digit(std::fmod(hour, 10)), ':', digit(minute / 10), '0'};
}

int hud_timeblock_frame(double gameTime) { return gameTime >= 68400 ? 1 : 0; }

std::string hud_weekday_text(double gameDays) {
  static constexpr std::array<const char*, 7> kNames{"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
  if (!std::isfinite(gameDays)) return kNames[0];
  long d = static_cast<long>(std::fmod(std::floor(gameDays), 7));
  if (d < 0) d += 7;  // a day counter set below 0 still names a weekday
  return kNames[static_cast<std::size_t>(d)];
}

int hud_month_day(double gameDays) {
  if (!std::isfinite(gameDays)) return 0;
  // std::fmod keeps the sign of the dividend, as the calendar wants.
  return static_cast<int>(std::fmod(std::floor(gameDays) - 1, 28)) + 1;
}

}  // namespace fw::game
