/*
 * Turns a typed name and identity number into an age band: local_today() supplies the date,
 * identity_band() checks the form and computes the age, and age_band() sorts it.
 */
#include "game/accounts/identity_check.hpp"

#include <ctime>

#include "engine/text/utf8.hpp"

namespace fw::game {

CalendarDate local_today() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  // On failure the date is 1970-01-01, and births after it are refused.
  if (!localtime_r(&now, &t)) return {};
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday};
}

int age_band(int years) {
  if (years < 8) return 0;
  if (years < 16) return 1;
  if (years < 18) return 2;
  return 3;
}

std::optional<int> identity_band(std::string_view name, std::string_view number, CalendarDate today) {
  if (utf8::decode(name).size() < 2) return std::nullopt;
  // The field holds at most 18 characters; anything else is no number.
  if (number.size() != 18) return std::nullopt;
  for (std::size_t i = 0; i < 17; ++i)
    if (number[i] < '0' || number[i] > '9') return std::nullopt;
  const char last = number[17];
  if (!((last >= '0' && last <= '9') || last == 'x')) return std::nullopt;
  auto digits = [&](std::size_t from, std::size_t count) {
    int v = 0;
    for (std::size_t i = from; i < from + count; ++i) v = v * 10 + (number[i] - '0');
    return v;
  };
  const int year = digits(6, 4), month = digits(10, 2), day = digits(12, 2);
  // Born 2008-05-11 and asked on 2024-05-10: 16 less 1 is 15, band 1; a day later it is 16, band
  // 2.
  int age = today.year - year;
  if (month > today.month || (month == today.month && day > today.day)) --age;
  if (year > today.year || month > 12 || day > 31 || age < 0) return std::nullopt;
  return age_band(age);
}

}  // namespace fw::game
