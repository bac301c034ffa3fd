// The shipped dialogue files against the box's layout: choices are drawn unwrapped, one row
// each beside the player's portrait, so every option must fit the width that is left there
// and a choice point must not offer more rows than the box holds.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/dialogue/line_parts.hpp"
#include "engine/text/text_renderer.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/core/language/conversation.hpp"
#include "game/core/language/obj_language.hpp"
#include "game/story/dialogue/obj_textbox.hpp"
#include "game/story/text_scale.hpp"

namespace {

using namespace fw::game;

struct OptionLine {
  int lineNo, indent;
  std::string text;
};

// The "->" lines of a Yarn file, without their conditions.
std::vector<OptionLine> optionLines(const std::string& text, std::vector<int>* indentOfLine) {
  std::vector<OptionLine> out;
  std::istringstream in(text);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    const std::size_t start = line.find_first_not_of(" \t");
    indentOfLine->push_back(start == std::string::npos ? -1 : static_cast<int>(start));
    if (start == std::string::npos || line.compare(start, 2, "->") != 0) continue;
    std::string t = line.substr(start + 2);
    if (const std::size_t cond = t.find("<<"); cond != std::string::npos) t.erase(cond);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\r')) t.pop_back();
    while (!t.empty() && t.front() == ' ') t.erase(0, 1);
    out.push_back({n, static_cast<int>(start), t});
  }
  return out;
}

TEST(DialogueContent, EveryChoiceFitsBesideThePlayersPortraitAndTheBoxHoldsItsRows) {
  registerGameFonts();
  // From the left speaker's text to the box's inner right edge (box 80..1200, inset 32).
  const double width = 80 + obj_textbox::textbox_width - obj_textbox::border_text_hor - (80 + 352);
  // Rows of 48 from the text's top whose text (16-pixel font at its scale) ends inside the
  // box's inner edge.
  const double scale = storyTextScale(obj_textbox::kTextScale);
  const int rows = static_cast<int>((obj_textbox::textbox_height - 2 * obj_textbox::border_text_ver - 16 * scale) /
                                    obj_textbox::line_sep) + 1;
  ASSERT_EQ(rows, 3);
  for (const char* language : {"Chinese", "English", "Japanese"}) {
    SCOPED_TRACE(language);
    const std::string path = std::string(std::getenv("FW_SOURCE_DIR")) + "/data/" + dialogueFileFor(language);
    std::ifstream f(path);
    ASSERT_TRUE(f) << path;
    std::stringstream ss;
    ss << f.rdbuf();
    std::vector<int> indents;
    const std::vector<OptionLine> options = optionLines(ss.str(), &indents);
    ASSERT_FALSE(options.empty());
    for (const OptionLine& o : options) {
      const fw::TextMetrics m = fw::text_renderer().measure(o.text, fontFor(language), 1);
      EXPECT_LE(m.width * scale, width) << "line " << o.lineNo << ": " << o.text;
    }
    // Options of one choice point: consecutive "->" lines at one indent, with only deeper
    // lines (their bodies) between them.
    for (std::size_t i = 0; i < options.size();) {
      std::size_t j = i + 1;
      while (j < options.size() && options[j].indent == options[i].indent) {
        bool sameGroup = true;
        for (int l = options[j - 1].lineNo + 1; l < options[j].lineNo; ++l) {
          const int ind = indents[static_cast<std::size_t>(l - 1)];
          if (ind >= 0 && ind <= options[i].indent) sameGroup = false;
        }
        if (!sameGroup) break;
        ++j;
      }
      EXPECT_LE(static_cast<int>(j - i), rows) << "choice point at line " << options[i].lineNo;
      i = j;
    }
  }
}

}  // namespace

namespace {

std::string slurp(const std::string& path) {
  std::ifstream f(path);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Every speaker data the dialogue files use names a portrait the sprite manifest has: a
// missing one shows the line without its speaker and writes a debug line each time.
TEST(DialogueContent, EveryPortraitTheLinesNameExists) {
  const std::string root = std::getenv("FW_SOURCE_DIR");
  const std::string manifest = slurp(root + "/assets/sprites/manifest.json");
  ASSERT_FALSE(manifest.empty());
  int checked = 0;
  for (const char* language : {"Chinese", "English", "Japanese"}) {
    std::istringstream in(slurp(root + "/data/" + dialogueFileFor(language)));
    std::string line;
    while (std::getline(in, line)) {
      const fw::dialogue::LineParts p = fw::dialogue::splitLine(line);
      if (!p.hasData) continue;
      ++checked;
      EXPECT_NE(manifest.find("\"name\": \"spr_portrait_" + p.data + "\""), std::string::npos)
          << language << ": " << line;
    }
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
