#include "engine/text/char_class.hpp"

#include <algorithm>
#include <iterator>

namespace fw::chars {

namespace {

struct Range {
  char32_t first, last;
};

template <std::size_t N>
bool inRanges(const Range (&ranges)[N], char32_t cp) {
  return std::any_of(std::begin(ranges), std::end(ranges),
                     [cp](const Range& r) { return cp >= r.first && cp <= r.last; });
}

// Blocks whose characters may be broken between (no spaces in the script).
constexpr Range kCjk[] = {
    {0x2E80, 0x2FDF},    // radicals
    {0x3000, 0x303F},    // CJK symbols and punctuation
    {0x3040, 0x30FF},    // hiragana, katakana
    {0x3100, 0x312F},    // bopomofo
    {0x31F0, 0x31FF},    // katakana phonetic extensions
    {0x3400, 0x4DBF},    // ideographs extension A
    {0x4E00, 0x9FFF},    // unified ideographs
    {0xF900, 0xFAFF},    // compatibility ideographs
    {0xFE30, 0xFE4F},    // compatibility forms
    {0xFF00, 0xFFEF},    // half-width and full-width forms
    {0x20000, 0x3FFFD},  // supplementary ideographs
};

constexpr Range kWide[] = {
    {0x1100, 0x115F},   {0x2E80, 0x303E},  {0x3041, 0x33FF}, {0x3400, 0x4DBF},
    {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},  {0xAC00, 0xD7A3}, {0xF900, 0xFAFF},
    {0xFE30, 0xFE4F},   {0xFF00, 0xFF60},  {0xFFE0, 0xFFE6}, {0x20000, 0x3FFFD},
};

constexpr char32_t kNoBreakBefore[] = {
    // Latin closing punctuation
    U'!', U')', U',', U'.', U':', U';', U'?', U']', U'}', U'%',
    // CJK closing punctuation and marks
    U'、', U'。', U'，', U'．', U'！', U'？', U'：', U'；', U'」', U'』', U'）', U'】', U'》',
    U'〉', U'〕', U'〗', U'〙', U'］', U'｝', U'’', U'”', U'…', U'‥', U'・', U'ー', U'〜',
    U'～', U'々', U'ゝ', U'ゞ', U'ヽ', U'ヾ',
    // small kana
    U'ぁ', U'ぃ', U'ぅ', U'ぇ', U'ぉ', U'っ', U'ゃ', U'ゅ', U'ょ', U'ゎ', U'ァ', U'ィ', U'ゥ',
    U'ェ', U'ォ', U'ッ', U'ャ', U'ュ', U'ョ', U'ヮ', U'ヵ', U'ヶ',
};

constexpr char32_t kNoBreakAfter[] = {
    U'(', U'[', U'{', U'「', U'『', U'（', U'【', U'《', U'〈', U'〔', U'〖', U'〘', U'［',
    U'｛', U'‘', U'“',
};

template <std::size_t N>
bool inList(const char32_t (&list)[N], char32_t cp) {
  return std::find(std::begin(list), std::end(list), cp) != std::end(list);
}

}  // namespace

bool isCjk(char32_t cp) { return cp >= 0x2E80 && inRanges(kCjk, cp); }

bool isWide(char32_t cp) { return cp >= 0x1100 && inRanges(kWide, cp); }

bool noBreakBefore(char32_t cp) { return inList(kNoBreakBefore, cp); }

bool noBreakAfter(char32_t cp) { return inList(kNoBreakAfter, cp); }

bool isBreakSpace(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == 0x3000; }

}  // namespace fw::chars
