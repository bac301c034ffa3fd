#pragma once
// Helpers shared by the text tests: lines of an element as UTF-8 strings, so layout cases
// read as the text they expect.
#include <string>
#include <vector>

#include "engine/text/text_element.hpp"
#include "engine/text/utf8.hpp"

namespace fw::testing {

inline std::string lineText(const Layout& layout, const LaidLine& line) {
  std::string s;
  for (std::size_t i = 0; i < line.count; ++i) utf8::append(s, layout.glyphs[line.first + i].cp);
  return s;
}

inline std::vector<std::string> lines(const TextElement& el) {
  std::vector<std::string> out;
  for (const LaidLine& l : el.layout().lines) out.push_back(lineText(el.layout(), l));
  return out;
}

inline std::vector<std::string> pageLines(const TextElement& el) {
  std::vector<std::string> out;
  for (const LaidLine& l : el.pageLines()) out.push_back(lineText(el.layout(), l));
  return out;
}

}  // namespace fw::testing
