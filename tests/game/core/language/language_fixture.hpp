#pragma once
// A game root of our own with a small localisation table and one short dialogue file per
// language, the settings document, and a runtime with the rooms the dialogue's trips go to.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/core/language/conversation.hpp"
#include "game/core/language/localisation.hpp"
#include "game/core/language/obj_language.hpp"
#include "game/core/persistence/config_file.hpp"
#include "tests/engine/files/temp_dir.hpp"
#include "tests/support/game_world.hpp"

namespace ltest {

// Edge rows: a comments column between languages, a separator row, a row without a key, a
// key given twice (the first row counts), a placeholder.
inline const char* kTable =
    "\"key\",\"Chinese\",\"English\",\"Comments\",\"Japanese\"\n"
    "\"locale\",\"[\"\"zh-CN\"\",\"\"zh-Hans\"\"]\",\"en\",\"what the codes are\",\"ja\"\n"
    "\"------------------\",\"\",\"\",\"Greetings\",\"\"\n"
    "\"greeting\",\"你好\",\"Hello\",\"said first\",\"こんにちは\"\n"
    "\"\",\"空\",\"Nobody\",\"a row without a key\",\"空\"\n"
    "\"greeting\",\"再见\",\"Bye\",\"the same key again\",\"さようなら\"\n"
    "\"obtained\",\"获得%s\",\"Obtained %s\",\"\",\"%sを入手\"\n";

inline std::string yarnFor(const std::string& language) {
  return "title: Hello\n---\nHello in " + language + ".\n===\ntitle: Only_" + language + "\n---\nMine.\n===\n";
}

class LanguageWorld : public fw::test::GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    roots.game.put("data/language_test.csv", kTable);
    for (const char* l : {"Chinese", "English", "Japanese", "Klingon"})
      roots.game.put(std::string("data/test_text_") + l + ".yarn", yarnFor(l));
    fw::game::coreGlobal.Config = std::make_shared<fw::game::ConfigFile>();
    addRooms({"room_title", "room_a"});
  }
  void TearDown() override {
    rt.destroyObject(-1);  // the controller's clean-up unloads the file and clears the table
    fw::game::conversation().unload();
    fw::game::localisation().clear();
    GameWorld::TearDown();
  }

  // Starts on the title with the settings naming `language`, as the game starts.
  fw::game::obj_language* startWith(const std::string& language) {
    fw::game::coreGlobal.Config->set("Language", fw::Value(language));
    rt.start(room("room_title"));
    return rt.create<fw::game::obj_language>(0, 0, "Instances");
  }

  fw::testutil::TempRoots roots;
};

}  // namespace ltest
