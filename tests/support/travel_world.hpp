#pragma once
// A small world for the tests of trips, the wipe, the dialogue box, toasts and exits: the
// game world with the rooms trips lead to, a short English localisation table, and a
// record of the trigger events in the order they were posted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files/csv.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/core/language/localisation.hpp"
#include "game/story/dialogue/obj_textbox.hpp"
#include "game/story/notification/par_notification.hpp"
#include "game/story/story_globals.hpp"
#include "game/ui/ui_globals.hpp"
#include "game/town/player/obj_player.hpp"
#include "game/town/exits/obj_roomchage.hpp"
#include "tests/support/game_world.hpp"

namespace ttest {

inline const char* kLocCsv =
    "key,English\n"
    "locale,en\n"
    "notic_obtained,Obtained\n"
    "notic_unlocked,unlocked!\n"
    "notic_backpackFull,Your backpack is full\n"
    "ingredient_boba,Boba\n"
    "ingredient_matcha,Matcha\n"
    "ingredient_taro,Taro\n"
    "Beverage_Menu_0003_name,Taro Milk Tea\n";

class TravelWorld : public fw::test::GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    fw::assets().reset();
    fw::game::localisation().load(fw::files::parseCsv(kLocCsv));
    fw::game::localisation().setLanguage("English");
    addRooms({"room_title", "room_a", "room_b", "room_myroom", "room_Dungeon", "room_businessRegion"});
  }
  void TearDown() override {
    fw::game::localisation().clear();
    GameWorld::TearDown();
  }

  void startIn(const char* name) { ASSERT_TRUE(rt.start(room(name))); }
  fw::game::obj_player* makePlayer(double x = 100, double y = 100) {
    return rt.create<fw::game::obj_player>(x, y, "Instances");
  }
  void setTarget(const char* name, double x = 40, double y = 50, double dir = 90) {
    fw::game::coreGlobal.target_room = room(name);
    fw::game::coreGlobal.target_x = x;
    fw::game::coreGlobal.target_y = y;
    fw::game::coreGlobal.target_direction = dir;
  }
  // Frames from the wipe's creation until it is gone: 4N.
  int tripFrames() const { return 4 * fw::game::obj_transition::kFallbackFrames; }
  int coverFrames() const { return 2 * fw::game::obj_transition::kFallbackFrames; }

  std::vector<std::string> posted() const { return fw::game::postedTriggerEvents(); }
  int count(const std::vector<std::string>& events, const std::string& name) const {
    int n = 0;
    for (const auto& e : events) n += e == name;
    return n;
  }
  // Texts of the toasts on screen, oldest first.
  std::vector<std::string> toastTexts() {
    std::vector<std::string> out;
    for (fw::InstanceId id : fw::game::uiGlobal.noticList)
      if (auto* t = rt.get<fw::game::par_notification>(id)) out.push_back(t->text);
    return out;
  }

};

}  // namespace ttest
