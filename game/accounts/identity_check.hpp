#pragma once
// The real-name check: a name of at least two characters and an 18-character identity
// number give the holder's age band, or nothing when the form is refused.
//
//   - characters 1 to 17 are digits, the 18th a digit or a lower-case "x" (an upper-case
//     "X" is refused);
//   - the birth date is characters 7 to 10 (year), 11 and 12 (month), 13 and 14 (day);
//   - the age is the years since that date on `today` (one less before the birthday);
//   - refused: a birth year after this year, a month above 12, a day above 31, an age
//     below 0.
// Nothing else is read: the region and sequence digits and the check character go
// unchecked, and a month or day of 00 or a day 31 in any month passes.
//
// Bands: 0 under 8, 1 from 8 to under 16, 2 from 16 to under 18, 3 from 18.
#include <optional>
#include <string_view>

namespace fw::game {

struct CalendarDate {
  int year = 1970, month = 1, day = 1;
};

// The device's local date (localtime_r).
CalendarDate local_today();

std::optional<int> identity_band(std::string_view name, std::string_view number, CalendarDate today);

// The band of an age in whole years.
int age_band(int years);

}  // namespace fw::game
