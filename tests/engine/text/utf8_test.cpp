// Decoding hand-written texts: bad bytes become U+FFFD and never swallow good characters.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/text/utf8.hpp"

namespace fw {
namespace {

// Runs byte strings through utf8::decode as a table of named cases, then appends code points one
// by one to check the way back to bytes.
struct Utf8Case {
  const char* name;
  std::string bytes;
  std::u32string expected;
};
void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, Decodes) { EXPECT_EQ(utf8::decode(GetParam().bytes), GetParam().expected); }

constexpr char32_t F = utf8::kReplacement;

// Replacements do not match bytes one for one: the cut-off pair E4 B8 gives two, the three
// surrogate bytes give one. Literals are split before "b" and "ab" because a hex escape would
// swallow those letters as digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Test,
    ::testing::Values(Utf8Case{"Mixed", "a中。😀", U"a中。😀"},
                      Utf8Case{"LoneContinuation", "a\x80" "b", {U'a', F, U'b'}},
                      Utf8Case{"TruncatedAtEnd", "a\xE4\xB8", {U'a', F, F}},
                      Utf8Case{"BadContinuationKeepsNext", "\xE4" "ab", {F, U'a', U'b'}},
                      Utf8Case{"Overlong", "\xC0\xAF", {F}},
                      Utf8Case{"Surrogate", "\xED\xA0\x80", {F}},
                      Utf8Case{"InvalidLead", "\xFF" "a", {F, U'a'}}),
    [](const ::testing::TestParamInfo<Utf8Case>& info) { return std::string(info.param.name); });

TEST(Utf8, EncodesWhatItDecodes) {
  std::string s;
  // The four characters take 1, 2, 3 and 4 bytes, covering each encoded length.
  for (char32_t cp : std::u32string(U"aé中😀")) utf8::append(s, cp);
  EXPECT_EQ(s, "aé中😀");
}

}  // namespace
}  // namespace fw
