#pragma once
// UTF-8 to code points. Texts come from data files written by hand, so a malformed byte
// sequence must not stop a line from showing: each bad byte becomes U+FFFD.
#include <string>
#include <string_view>
#include <vector>

namespace fw::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point starting at s[i] and moves i past it.
char32_t next(std::string_view s, std::size_t& i);

std::u32string decode(std::string_view s);

// Appends the UTF-8 form of one code point (for debug lines and literal tag text).
void append(std::string& out, char32_t cp);

}  // namespace fw::utf8
