// The identity-number check: the form of the number, the age from its birth date on a given
// day, and the band; what the check leaves unread passes.
#include "game/accounts/identity_check.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using fw::game::CalendarDate;
using fw::game::identity_band;

// 2026-06-15: a number born on `birth` (YYYYMMDD), a region and sequence in front and behind.
std::string number(const std::string& birth, char last = '7') { return "110105" + birth + "123" + last; }
constexpr CalendarDate kToday{2026, 6, 15};

struct Case {
  const char* what;
  std::string name, number;
  std::optional<int> band;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class IdentityCheck : public testing::TestWithParam<Case> {};

TEST_P(IdentityCheck, GivesTheBandOrRefuses) {
  const Case& c = GetParam();
  EXPECT_EQ(identity_band(c.name, c.number, kToday), c.band);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IdentityCheck,
    testing::Values(
        // The form.
        Case{"an adult", "王小明", number("19900101"), 3},
        Case{"a one-character name", "王", number("19900101"), std::nullopt},
        Case{"17 characters", "王小明", number("19900101").substr(0, 17), std::nullopt},
        Case{"a letter among the first 17", "王小明", "11010a19900101123" "7", std::nullopt},
        Case{"an upper-case X at the end", "王小明", number("19900101", 'X'), std::nullopt},
        Case{"a lower-case x at the end", "王小明", number("19900101", 'x'), 3},
        Case{"a letter other than x at the end", "王小明", number("19900101", 'y'), std::nullopt},
        // The age on the day.
        Case{"18 years ago today", "王小明", number("20080615"), 3},
        Case{"18 years ago tomorrow", "王小明", number("20080616"), 2},
        Case{"16 today", "王小明", number("20100615"), 2},
        Case{"turning 8 today", "王小明", number("20180615"), 1},
        Case{"turning 8 tomorrow", "王小明", number("20180616"), 0},
        Case{"born today", "王小明", number("20260615"), 0},
        Case{"born later this year", "王小明", number("20260616"), std::nullopt},
        Case{"born next year", "王小明", number("20270101"), std::nullopt},
        // Dates: only month above 12 and day above 31 are refused.
        Case{"month 13", "王小明", number("19901301"), std::nullopt},
        Case{"day 32", "王小明", number("19900132"), std::nullopt},
        Case{"month 00", "王小明", number("19900001"), 3},
        Case{"day 00", "王小明", number("19900100"), 3},
        Case{"31 April", "王小明", number("19900431"), 3},
        // Region, sequence and check character go unread.
        Case{"a region of zeros and a wrong check digit", "王小明", "000000199001010000", 3}));

}  // namespace
