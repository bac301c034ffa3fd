#pragma once
// The privacy policy the privacy agreement shows: two title lines and the body, fixed
// Chinese text (compliance windows read the same in every language). Paragraphs are
// separated by line breaks; list items begin with "- ".
namespace fw::game {

inline constexpr const char* kPrivacyTitle = "Fizzlewick隐私政策";
inline constexpr const char* kPrivacySubtitle = "温馨提示";
extern const char* const kPrivacyBody;

}  // namespace fw::game
