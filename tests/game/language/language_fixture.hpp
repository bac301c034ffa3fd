#pragma once
// A game root of our own with a small localisation table and one short dialogue file per
// language, the settings document, and a runtime with the rooms the dialogue's trips go to.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/runtime/runtime.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/conversation.hpp"
#include "game/core/language/localisation.hpp"
#include "game/core/language/obj_language.hpp"
#include "game/core/language/register.hpp"
#include "game/core/persistence/config_file.hpp"
#include "game/story/quest/trigger_events.hpp"
#include "game/town/obj_player.hpp"
#include "tests/engine/files/temp_dir.hpp"
#include "tests/support/test_rooms.hpp"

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

class LanguageWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::game::resetGlobals();
    fw::game::registerGlobals();
    fw::game::registerTravelObjects();
    fw::objects().add<fw::game::obj_player>();
    fw::game::clearTriggerListeners();
    roots.game.put("data/language_test.csv", kTable);
    for (const char* l : {"Chinese", "English", "Japanese", "Klingon"})
      roots.game.put(std::string("data/test_text_") + l + ".yarn", yarnFor(l));
    fw::game::global.Config = std::make_shared<fw::game::ConfigFile>();
    fw::Runtime::setCurrent(&rt);
    rt.setFixedStep(true);
    for (const char* name : {"room_title", "room_a"}) addRoom(name);
  }
  void TearDown() override {
    rt.destroyObject(-1);  // the controller's clean-up unloads the file and clears the table
    fw::Runtime::setCurrent(nullptr);
    fw::game::conversation().unload();
    fw::game::localisation().clear();
    fw::game::resetGlobals();
  }
  void addRoom(const std::string& name) { rt.addRoom(fw::test::testRoom(name)); }
  int room(const char* name) { return rt.findRoom(name); }

  // Starts on the title with the settings naming `language`, as the game starts.
  fw::game::obj_language* startWith(const std::string& language) {
    fw::game::global.Config->set("Language", fw::Value(language));
    rt.start(room("room_title"));
    return rt.create<fw::game::obj_language>(0, 0, "Instances");
  }

  fw::testutil::TempRoots roots;
  fw::Runtime rt;
};

}  // namespace ltest
