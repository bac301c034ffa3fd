#pragma once
// Character classes that line breaking and the fallback box font need.
//
// CJK text has no spaces: a line may break between any two ideographs or kana, except
// that closing punctuation never starts a line and opening brackets never end one.
namespace fw::chars {

// Ideographs, kana, CJK punctuation and full-width forms: a line may break around them.
bool isCjk(char32_t cp);

// Drawn two cells wide by a pixel font (the box font uses it for its box widths).
bool isWide(char32_t cp);

// Closing punctuation, small kana and the like: no line break just before them.
bool noBreakBefore(char32_t cp);

// Opening brackets and quotes: no line break just after them.
bool noBreakAfter(char32_t cp);

// Spaces at which Latin text wraps (the space itself is dropped at a break).
bool isBreakSpace(char32_t cp);

}  // namespace fw::chars
