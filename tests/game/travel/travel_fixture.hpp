#pragma once
// A small world for the travel tests: a runtime with the rooms trips lead to, the travel
// objects and the town player registered, a short English localisation table, and a
// record of the trigger events in the order they were posted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files/csv.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/localisation.hpp"
#include "game/core/language/register.hpp"
#include "game/story/dialogue/obj_textbox.hpp"
#include "game/story/notification/par_notification.hpp"
#include "game/story/quest/trigger_events.hpp"
#include "game/town/obj_player.hpp"
#include "game/town/obj_roomchage.hpp"
#include "tests/support/test_rooms.hpp"

namespace ttest {

inline const char* kLocCsv =
    "key,English\n"
    "locale,en\n"
    "notic_obtained,Obtained\n"
    "notic_unlocked,unlocked!\n"
    "ingredient_boba,Boba\n"
    "ingredient_matcha,Matcha\n"
    "ingredient_taro,Taro\n"
    "Beverage_Menu_0003_name,Taro Milk Tea\n";

class TravelWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::game::resetGlobals();
    fw::game::registerGlobals();
    fw::game::registerTravelObjects();
    fw::objects().add<fw::game::obj_player>();
    fw::assets().reset();
    fw::game::clearTriggerListeners();
    fw::game::clearPostedTriggerEvents();
    fw::game::localisation().load(fw::files::parseCsv(kLocCsv));
    fw::game::localisation().setLanguage("English");
    fw::Runtime::setCurrent(&rt);
    rt.setFixedStep(true);
    for (const char* name : {"room_title", "room_a", "room_b", "room_myroom", "room_Dungeon", "room_businessRegion"})
      addRoom(name);
  }
  void TearDown() override {
    fw::Runtime::setCurrent(nullptr);
    fw::game::clearTriggerListeners();
    fw::game::localisation().clear();
    fw::game::resetGlobals();
  }

  void addRoom(const std::string& name) { rt.addRoom(fw::test::testRoom(name)); }
  int room(const char* name) { return rt.findRoom(name); }
  void startIn(const char* name) { ASSERT_TRUE(rt.start(room(name))); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) rt.runFrame();
  }
  fw::game::obj_player* makePlayer(double x = 100, double y = 100) {
    return rt.create<fw::game::obj_player>(x, y, "Instances");
  }
  void setTarget(const char* name, double x = 40, double y = 50, double dir = 90) {
    fw::game::global.target_room = room(name);
    fw::game::global.target_x = x;
    fw::game::global.target_y = y;
    fw::game::global.target_direction = dir;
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
    for (const fw::Value& v : fw::game::global.noticList.arr())
      if (auto* t = rt.get<fw::game::par_notification>(fw::InstanceId::fromReal(v.real()))) out.push_back(t->text);
    return out;
  }

  fw::Runtime rt;
};

}  // namespace ttest
