// fw_room_shots ROOT DIR [ROOM ...]
// Draws rooms through the engine's own runtime and renderer, headless: each room of
// ROOT/rooms (or those named) is loaded as the game loads it, every placed instance stands
// in as a picture of the sprite named after its object (the objects themselves may not be
// written yet), and one screenshot is taken per 320 x 180 screen of the room, as
// DIR/<room>_<x>_<y>.png. For looking at the rooms' content; nothing is compared.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/app.hpp"
#include "engine/app/sdl_platform.hpp"
#include "engine/files/paths.hpp"
#include "engine/runtime/runtime.hpp"
#include "room_art.hpp"

namespace {

// A placed instance shown by its sprite, sorted by its feet like the town's walkers.
class obj_room_picture : public fw::Instance {
  FW_OBJECT(obj_room_picture, fw::Instance)
 public:
  void endStep() override { depth = -y; }
};

class ShotGame : public fw::app::Game {
 public:
  ShotGame(fw::RoomDef room) : room_(std::move(room)) {}
  bool init(fw::app::App& app) override {
    fw::objects().add<obj_room_picture>();
    fw::RoomDef d = room_;
    std::vector<fw::PlacedInstance> shown;
    for (const fw::PlacedInstance& p : d.instances) {
      // The sprites load after this; an instance whose sprite does not exist draws nothing.
      const std::string spr = fw::content::pictureSprite(p.object);
      fw::Value values = fw::Value::record();
      values.rec().set("sprite_index", spr);
      shown.push_back({"obj_room_picture", p.layer, p.x, p.y, values});
    }
    d.instances = shown;
    app.runtime().addRoom(d);
    return true;
  }
  fw::VarRegistry& globals() override { return reg_; }

 private:
  fw::RoomDef room_;
  fw::VarRegistry reg_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: fw_room_shots ROOT DIR [ROOM ...]\n");
    return 2;
  }
  const std::string root = argv[1], dir = argv[2];
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  fw::files::setGameRoot(root);
  const auto storage = std::filesystem::temp_directory_path() / "fw_room_shots";
  std::filesystem::create_directories(storage);
  fw::files::setStorageRoot(storage);
  std::filesystem::create_directories(dir);
  std::vector<std::string> names(argv + 3, argv + argc);
  if (names.empty()) names = fw::content::listedRooms(root, nullptr);
  int failures = 0;
  for (const std::string& name : names) {
    fw::RoomDef room;
    std::string err;
    if (!fw::content::loadRoom(root, name, room, &err)) {
      std::fprintf(stderr, "%s: %s\n", name.c_str(), err.c_str());
      ++failures;
      continue;
    }
    for (int y = 0; y < room.height; y += 180)
      for (int x = 0; x < room.width; x += 320) {
        fw::RoomDef view = room;
        view.view0.enabled = true;
        view.view0.x = std::min(x, std::max(0, room.width - 320));
        view.view0.y = std::min(y, std::max(0, room.height - 180));
        const std::string shot = "1:" + dir + "/" + name + "_" + std::to_string(static_cast<int>(view.view0.x)) +
                                 "_" + std::to_string(static_cast<int>(view.view0.y)) + ".png";
        const char* args[] = {"fw_room_shots", "--headless", "--fixed-step", "--frames", "2",
                              "--screenshot", shot.c_str(), "--quiet"};
        ShotGame game(view);
        fw::app::App app;
        fw::app::SdlPlatform platform;
        if (app.run(8, args, game, &platform) != 0) ++failures;
      }
  }
  return failures ? 1 : 0;
}
