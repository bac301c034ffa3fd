#pragma once
// The shared conversation: the one dialogue runner of the game, over the dialogue file of
// the language in force ("test_text_" + language + ".yarn" in the game data). The dialogue
// box and the opening story start it at named nodes; obj_language loads it and registers
// the functions scripts call.
//
// Only the languages the game ships a dialogue file for make a file name; any other
// language text (a hand-edited settings file, say) loads no file at all, so no path is
// ever built from it.
#include <string>
#include <string_view>

#include "engine/dialogue/runner.hpp"
#include "game/core/globals.hpp"

namespace fw::game {

dialogue::Runner& conversation();

// "Chinese", "English" and "Japanese".
bool isShippedLanguage(std::string_view language);
// "test_text_<language>.yarn" for a shipped language, "" for any other.
std::string dialogueFileFor(std::string_view language);
// font_KosugiMaru for Japanese, font_Alimama for every other language.
const char* fontFor(std::string_view language);

// Loads the language's dialogue file into the shared runner and sets
// coreGlobal.dialogueFileName. Without a file for it (an unknown language, a missing file) the
// runner is left empty, with a debug line. Answers whether a file was loaded. Dialogue
// variables and registered functions survive the reload.
bool loadConversation(std::string_view language);
// Drops the loaded file (the runner then has no nodes); functions stay registered.
void unloadConversation();

}  // namespace fw::game
