/*
 * Picks the dialogue file for a language and loads it into one shared runner. The language text
 * must first match a shipped name; only then is it joined into a file name, looked up in the game
 * data and read. A failed load ends with the runner unloaded.
 */
#include "game/core/language/conversation.hpp"

#include "engine/core/log.hpp"
#include "engine/files/file_io.hpp"
#include "engine/files/paths.hpp"
#include "game/core/globals.hpp"

namespace fw::game {

dialogue::Runner& conversation() {
  static dialogue::Runner runner;
  return runner;
}

bool isShippedLanguage(std::string_view language) {
  return language == "Chinese" || language == "English" || language == "Japanese";
}

std::string dialogueFileFor(std::string_view language) {
  if (!isShippedLanguage(language)) return {};
  return "test_text_" + std::string(language) + ".yarn";
}

const char* fontFor(std::string_view language) {
  return language == "Japanese" ? "font_KosugiMaru" : "font_Alimama";
}

// The file name is stored before the read, so it stays set when the file cannot be read; judge
// success by the answer. For "French" the name becomes empty and no path is looked up.
bool loadConversation(std::string_view language) {
  coreGlobal.dialogueFileName = dialogueFileFor(language);
  if (coreGlobal.dialogueFileName.empty()) {
    log::debugf("dialogue: no dialogue file for the language \"{}\"", language);
    unloadConversation();
    return false;
  }
  auto path = files::gameDataPath(coreGlobal.dialogueFileName);
  auto text = path ? files::readText(*path) : std::nullopt;
  if (!text) {
    log::debugf("dialogue: cannot read {}", coreGlobal.dialogueFileName);
    unloadConversation();
    return false;
  }
  conversation().load(*text, coreGlobal.dialogueFileName);
  return true;
}

void unloadConversation() { conversation().unload(); }

}  // namespace fw::game
