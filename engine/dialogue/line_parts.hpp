#pragma once
// Splitting a delivered line "speaker[data]: speech" for the dialogue box.
//
//  - No colon: no speaker, no data, and the whole line, untrimmed, is the speech.
//  - Speech: everything after the first colon, trimmed (characters up to code 32).
//  - Speaker: the text before the first colon, or before a '[' that comes before it, trimmed.
//  - Data: the trimmed text between that '[' and its ']', which must also come before the
//    colon. A ']' without a '[' or a '[' without a ']' before the colon is malformed: the
//    line then has no data.
#include <string>
#include <string_view>

namespace fw::dialogue {

struct LineParts {
  std::string speaker;
  std::string data;
  std::string speech;
  bool hasData = false;
  bool malformed = false;
};

LineParts splitLine(std::string_view line);

}  // namespace fw::dialogue
