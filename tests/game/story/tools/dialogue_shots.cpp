// fw_dialogue_shots ROOT DIR [NODE]
// Screenshots of the dialogue box over the real game's data, headless, in each shipped
// language: the box opens at NODE (default "portrait_test3") in a stage room, an input
// script steps through the lines (finishing each line's typing, then continuing) and opens
// the choices, and a picture is taken at each step as DIR/<language>_<n>.png. The last two
// show the choice list with the first and the second option highlighted. Then the tutorial
// cards under three toasts: DIR/<language>_card_<n>.png, a page each. For looking at the
// layouts in every language; nothing is compared.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/app.hpp"
#include "engine/app/sdl_platform.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/language/obj_language.hpp"
#include "game/game_app.hpp"
#include "game/core/language/localisation.hpp"
#include "game/story/dialogue/obj_textbox.hpp"
#include "game/story/guide/obj_quest_guide.hpp"
#include "game/story/notification/par_notification.hpp"

namespace {

std::string gLanguage, gNode;
bool gCards = false;

// Switches the language and opens the box on the stage's first step.
class obj_dialogue_stage : public fw::Instance {
  FW_OBJECT(obj_dialogue_stage, fw::Instance)
 public:
  void step() override {
    if (opened_) return;
    opened_ = true;
    if (!runtime().first<fw::game::obj_language>()) runtime().create<fw::game::obj_language>(0, 0, "Instances");
    fw::game::language_switch(gLanguage);
    if (!gCards) {
      fw::game::textbox_open(gNode);
      return;
    }
    using namespace fw::game;
    runtime().create<obj_cutscene_guide>(0, 0, "Instances");
    // The toasts the game shows most: ingredients obtained, a recipe unlocked.
    show_text_notification(loc("notic_obtained") + " " + loc("ingredient_boba") + " × 5", 0, 0.75, 20, 10, 5);
    show_text_notification(loc("notic_obtained") + " " + loc("crop_taro") + " × 2", 0, 0.75, 20, 10, 5);
    show_text_notification(loc("crop_black_tea") + " " + loc("notic_unlocked"), 1, 0.75, 30, 10, 5);
  }

 private:
  bool opened_ = false;
};

class ShotGame : public fw::game::FizzlewickGame {
 public:
  bool init(fw::app::App& app) override {
    if (!FizzlewickGame::init(app)) return false;
    fw::objects().add<obj_dialogue_stage>();
    fw::Runtime& rt = app.runtime();
    fw::RoomDef stage;
    if (const fw::RoomDef* shop = rt.roomDef(rt.findRoom("room_businessRegion"))) stage = *shop;
    stage.view0.enabled = true;
    stage.view0.x = 400;
    stage.view0.y = 260;
    stage.name = "room_dialogue_stage";
    stage.instances.clear();
    stage.instances.push_back({"obj_dialogue_stage", "Instances", 0, 0, fw::Value::record()});
    rt.addRoom(stage);
    room_ = rt.findRoom("room_dialogue_stage");
    return true;
  }
  int firstRoom() const override { return room_; }

 private:
  int room_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: fw_dialogue_shots ROOT DIR [NODE]\n");
    return 2;
  }
  const std::string root = argv[1], dir = argv[2];
  gNode = argc > 3 ? argv[3] : "portrait_test3";
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  std::filesystem::create_directories(dir);
  const auto storage = std::filesystem::temp_directory_path() / "fw_dialogue_shots";
  std::filesystem::create_directories(storage);
  // Every step: finish the typing, take a picture, continue. Then the choices.
  std::string script;
  std::vector<long> shots{40};
  long f = 60;
  for (int line = 0; line < 4; ++line) {
    script += std::to_string(f) + " key press f\n";  // finish the typing
    shots.push_back(f + 4);
    script += std::to_string(f + 8) + " key press f\n";  // continue (the last opens the choices)
    f += 16;
  }
  shots.push_back(f);
  script += std::to_string(f + 4) + " key press down\n";
  shots.push_back(f + 8);
  const std::string scriptPath = (storage / "script.txt").string();
  std::ofstream(scriptPath) << script;
  int failures = 0;
  const auto runOnce = [&](const std::string& prefix, const std::vector<long>& at, long frames) {
    std::vector<std::string> args{"fw_dialogue_shots", "--headless", "--fixed-step", "--quiet",
                                  "--data", root, "--storage", storage.string(), "--input", scriptPath,
                                  "--frames", std::to_string(frames)};
    for (std::size_t i = 0; i < at.size(); ++i) {
      args.push_back("--screenshot");
      args.push_back(std::to_string(at[i]) + ":" + dir + "/" + prefix + std::to_string(i) + ".png");
    }
    std::vector<const char*> argvs;
    for (const std::string& a : args) argvs.push_back(a.c_str());
    ShotGame game;
    fw::app::App app;
    fw::app::SdlPlatform platform;
    if (app.run(static_cast<int>(argvs.size()), argvs.data(), game, &platform) != 0) ++failures;
  };
  for (const char* language : {"Chinese", "English", "Japanese"}) {
    gLanguage = language;
    gCards = false;
    std::ofstream(scriptPath) << script;
    runOnce(std::string(language) + "_", shots, shots.back() + 2);
    gCards = true;
    std::ofstream(scriptPath) << "30 key press f\n40 key press f\n";
    runOnce(std::string(language) + "_card_", {24, 36, 46}, 48);
  }
  return failures ? 1 : 0;
}
