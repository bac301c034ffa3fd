/*
 * Keeps the text table, the dialogue file and the font on one language. At creation the language
 * comes from the settings, later from language_switch, which repeats the language steps without
 * reading the table or registering functions again. Clean-up empties both the conversation and the
 * table.
 */
#include "game/core/language/obj_language.hpp"

#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/conversation.hpp"
#include "game/core/language/dialogue_functions.hpp"
#include "game/core/language/localisation.hpp"
#include "game/core/persistence/config_file.hpp"

namespace fw::game {

namespace {

void setTableLanguage(std::string_view language) {
  if (!localisation().setLanguage(language))
    log::debugf("language: the localisation table has no language \"{}\"", language);
}

}  // namespace

std::string languageInForce() {
  const LocalisationTable& t = localisation();
  return t.hasLanguage(t.language()) ? t.language() : std::string();
}

void registerGameFonts() {
  FontLibrary& fonts = text_renderer().fonts();
  // The has() checks let this run again after a restart without adding a font twice.
  if (!fonts.has("font_Alimama")) fonts.add("font_Alimama", {FontLibrary::kUnifontPath, 16, false});
  if (!fonts.has("font_KosugiMaru")) fonts.add("font_KosugiMaru", {FontLibrary::kUnifontJapanesePath, 16, false});
}

void obj_language::create() {
  // Read before the language is set, because the choice is checked against the languages the table
  // holds.
  loadLocalisationTable();
  const std::string language = coreGlobal.Config ? coreGlobal.Config->get("Language").str() : std::string("Chinese");
  setTableLanguage(language);
  // The file follows the requested language only when the game ships it (never a path
  // made from whatever the settings file says).
  loadConversation(language);
  textBox_function_load();
  registerGameFonts();
  // The font follows the table rather than the request: if Japanese is asked for but the table
  // lacks it, the language in force is not Japanese and the font is font_Alimama.
  coreGlobal.Font = fontFor(languageInForce());
}

void obj_language::cleanUp() {
  unloadConversation();
  localisation().clear();
}

void language_switch(std::string_view language) {
  Runtime* r = Runtime::currentPtr();
  if (!r || !r->exists<obj_language>()) return;
  setTableLanguage(language);
  unloadConversation();
  loadConversation(language);
  coreGlobal.Font = fontFor(languageInForce());
}

}  // namespace fw::game
