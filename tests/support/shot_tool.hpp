#pragma once
// What the headless screenshot tools (fw_plan_shots, fw_dialogue_shots) share: a game whose
// first room is a stage (a copy of one of the game's rooms without its instances, holding one
// instance of the tool's stage object, which sets the scene up on its first step), and one
// headless run of it taking pictures at given frames.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/app.hpp"
#include "engine/app/sdl_platform.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/game_app.hpp"

namespace fw::shots {

template <typename Stage>
class StageGame : public fw::game::FizzlewickGame {
 public:
  // The stage copies room `source` (an empty room if there is none); `adjust` may change the
  // copy (its view, say) before it is added.
  explicit StageGame(std::string source, std::function<void(fw::RoomDef&)> adjust = {})
      : source_(std::move(source)), adjust_(std::move(adjust)) {}

  bool init(fw::app::App& app) override {
    if (!FizzlewickGame::init(app)) return false;
    fw::objects().add<Stage>();
    fw::Runtime& rt = app.runtime();
    fw::RoomDef stage;
    if (const fw::RoomDef* from = rt.roomDef(rt.findRoom(source_))) stage = *from;
    if (adjust_) adjust_(stage);
    stage.name = "room_shot_stage";
    stage.instances.clear();
    stage.instances.push_back({Stage::kObjectName, "Instances", 0, 0, fw::Value::record()});
    rt.addRoom(stage);
    room_ = rt.findRoom("room_shot_stage");
    return true;
  }
  int firstRoom() const override { return room_; }

 private:
  std::string source_;
  std::function<void(fw::RoomDef&)> adjust_;
  int room_ = 0;
};

// The folders of a tool's run: makes the output folder and a scratch storage folder named
// after the tool, and picks the headless drivers unless the caller's environment chose others.
inline std::filesystem::path prepareShots(const std::string& tool, const std::string& dir) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  std::filesystem::create_directories(dir);
  const auto storage = std::filesystem::temp_directory_path() / tool;
  std::filesystem::create_directories(storage);
  return storage;
}

struct ShotRun {
  std::string tool;     // the program's name, as its first argument
  std::string root;     // the data folder
  std::string storage;  // settings and saves
  std::string script;   // the input script's path
};

// One headless run of `game` for `frames` frames, with a picture at each frame of `at`
// written as DIR/<prefix><n>.png. True when the run ended well.
inline bool runShots(const ShotRun& run, fw::game::FizzlewickGame& game, const std::vector<long>& at, long frames,
                     const std::string& dir, const std::string& prefix) {
  std::vector<std::string> args{run.tool,    "--headless", "--fixed-step", "--quiet",  "--data",
                                run.root,    "--storage",  run.storage,    "--input",  run.script,
                                "--frames",  std::to_string(frames)};
  for (std::size_t i = 0; i < at.size(); ++i) {
    args.push_back("--screenshot");
    args.push_back(std::to_string(at[i]) + ":" + dir + "/" + prefix + std::to_string(i) + ".png");
  }
  std::vector<const char*> argvs;
  for (const std::string& a : args) argvs.push_back(a.c_str());
  fw::app::App app;
  fw::app::SdlPlatform platform;
  return app.run(static_cast<int>(argvs.size()), argvs.data(), game, &platform) == 0;
}

}  // namespace fw::shots
