/*
 * Feeds raw dialogue lines through splitLine and compares the speaker, data, speech and two flags
 * it returns with a table of expected rows. The table fixes the rules: the first colon separates
 * speaker from speech, brackets before it hold the data, and parts on both sides of a colon are
 * trimmed.
 */
#include <gtest/gtest.h>

#include "engine/dialogue/line_parts.hpp"

namespace fw::dialogue {
namespace {

TEST(DialogueLineParts, SpeakerDataAndSpeech) {
  struct Case {
    const char* line;
    const char* speaker;
    const char* data;
    const char* speech;
    // The flags are separate from the text: a row with broken brackets sets malformed, leaves data
    // empty and hasData false, and still gets its speech from after the first colon.
    bool hasData, malformed;
  };
  const Case cases[] = {
      {"npc_yang[yang_happy]: Hello!", "npc_yang", "yang_happy", "Hello!", true, false},
      {"  player [ player_normal ] :   Hi there  ", "player", "player_normal", "Hi there", true, false},
      {"Clerk: Time: 10:30", "Clerk", "", "Time: 10:30", false, false},  // only the first colon splits
      {"  just narration  ", "", "", "  just narration  ", false, false},  // no colon: untrimmed
      {"a[b]c: text", "a", "b", "text", true, false},
      {"[portrait_only]: text", "", "portrait_only", "text", true, false},
      {"npc]odd: text", "npc]odd", "", "text", false, true},  // ']' without '['
      {"npc[open: text", "npc", "", "text", false, true},     // '[' without ']' before the colon
      {"npc[a: b]: text", "npc", "", "b]: text", false, true},
      {"x]y[z]: text", "x]y", "", "text", false, true},
      {"Mae: [b]bold[/b] words", "Mae", "", "[b]bold[/b] words", false, false},  // markup after the colon stays
  };
  for (const Case& c : cases) {
    const LineParts p = splitLine(c.line);
    EXPECT_EQ(p.speaker, c.speaker) << c.line;
    EXPECT_EQ(p.data, c.data) << c.line;
    EXPECT_EQ(p.speech, c.speech) << c.line;
    EXPECT_EQ(p.hasData, c.hasData) << c.line;
    EXPECT_EQ(p.malformed, c.malformed) << c.line;
  }
}

}  // namespace
}  // namespace fw::dialogue
