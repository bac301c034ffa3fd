#pragma once
// obj_language: the language controller, placed on the title and alive for the whole run.
// Everything that depends on the language follows the one in force: the localisation
// table's column, the dialogue file and the shared conversation over it, and the game
// font (coreGlobal.Font).
//
//   create    1. the localisation table from "language_test.csv"
//             2. its language from the settings ("Language")
//             3. coreGlobal.dialogueFileName and the shared conversation over that file
//             4. the functions dialogue scripts call (textBox_function_load)
//             5. coreGlobal.Font by the language
//   clean-up  (game end or restart) the dialogue file unloaded, the table cleared; the
//             next start reads both again
#include <string>
#include <string_view>

#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "game/core/globals.hpp"

namespace fw::game {

class obj_language : public Instance {
  FW_OBJECT(obj_language, Instance)
 public:
  obj_language() { persistent = true; }
  void create() override;
  void cleanUp() override;
};

// Switches every language-dependent thing to `language` while the controller exists (else
// does nothing): the table's column, the dialogue file and a fresh conversation over it,
// coreGlobal.Font. Registered functions stay registered. It does not touch the settings: its
// caller sets "Language" and saves.
void language_switch(std::string_view language);

// The language in force: the table's language when the table has it, else "".
std::string languageInForce();

// Registers the two game fonts with the text renderer (Unifont at 16 px; the Japanese
// cut for font_KosugiMaru). Safe to call more than once.
void registerGameFonts();

}  // namespace fw::game
