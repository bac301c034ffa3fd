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

#include "engine/runtime/runtime.hpp"
#include "game/core/language/obj_language.hpp"
#include "game/core/language/localisation.hpp"
#include "game/story/dialogue/obj_textbox.hpp"
#include "game/story/guide/obj_quest_guide.hpp"
#include "game/story/notification/par_notification.hpp"
#include "tests/support/shot_tool.hpp"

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

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: fw_dialogue_shots ROOT DIR [NODE]\n");
    return 2;
  }
  const std::string root = argv[1], dir = argv[2];
  gNode = argc > 3 ? argv[3] : "portrait_test3";
  const auto storage = fw::shots::prepareShots("fw_dialogue_shots", dir);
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
  const fw::shots::ShotRun run{"fw_dialogue_shots", root, storage.string(), scriptPath};
  int failures = 0;
  // The stage: the business street, its view on the street's middle.
  const auto runOnce = [&](const std::string& prefix, const std::vector<long>& at, long frames) {
    fw::shots::StageGame<obj_dialogue_stage> game("room_businessRegion", [](fw::RoomDef& stage) {
      stage.view0.enabled = true;
      stage.view0.x = 400;
      stage.view0.y = 260;
    });
    if (!fw::shots::runShots(run, game, at, frames, dir, prefix)) ++failures;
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
