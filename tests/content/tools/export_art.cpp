// fw_export_art ROOT [--pictures DIR] [--sprites DIR NAME ...]
// Writes every image file the rooms under ROOT/rooms name, built from the sprite sources
// (ROOT/assets/sprites/manifest.json), so the room files open in Tiled. With --pictures,
// also writes DIR/<room>.png (the whole room) and DIR/<room>_view<N>.png (each 320 x 180
// screen of it) to look at; with --sprites, DIR/<name>.png for each named sprite (its frames
// side by side, enlarged 4x). Answers 1 when a sprite is missing or a file cannot be written.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "room_art.hpp"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: fw_export_art ROOT [--pictures DIR]\n");
    return 2;
  }
  const std::string root = argv[1];
  std::string pictures, spriteDir;
  std::vector<std::string> spriteNames;
  for (int i = 2; i + 1 < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--pictures") pictures = argv[++i];
    if (a == "--sprites") {
      spriteDir = argv[++i];
      while (i + 1 < argc && argv[i + 1][0] != '-') spriteNames.push_back(argv[++i]);
    }
  }
  fw::SpriteSet set;
  set.loadManifest(root + "/assets/sprites/manifest.json");
  for (const std::string& p : set.problems()) std::fprintf(stderr, "%s\n", p.c_str());
  std::vector<std::string> errors;
  int failures = 0;
  std::set<std::string> done;
  for (const fw::content::RoomImageRef& ref : fw::content::roomImages(root, &errors)) {
    const std::string file = std::filesystem::weakly_canonical(ref.file).string();
    if (!done.insert(file).second) continue;
    const fw::SpriteInfo* s = set.get(set.findQuiet(ref.sprite));
    if (!s || s->placeholder) {
      std::fprintf(stderr, "%s: no sprite %s for %s\n", ref.room.c_str(), ref.sprite.c_str(), ref.path.c_str());
      ++failures;
      continue;
    }
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::string err;
    if (!fw::savePng(file, fw::content::spriteStrip(*s), &err)) {
      std::fprintf(stderr, "%s: %s\n", file.c_str(), err.c_str());
      ++failures;
    } else {
      std::printf("wrote %s\n", file.c_str());
    }
  }
  for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str()), ++failures;
  if (!pictures.empty()) {
    std::filesystem::create_directories(pictures);
    for (const std::string& name : fw::content::listedRooms(root, nullptr)) {
      fw::RoomDef room;
      std::string err;
      if (!fw::content::loadRoom(root, name, room, &err)) continue;
      fw::savePng(pictures + "/" + name + ".png", fw::content::renderRoom(room, set, 0, 0, room.width, room.height));
      int n = 0;
      for (int y = 0; y < room.height; y += 180)
        for (int x = 0; x < room.width; x += 320) {
          int vx = std::min(x, std::max(0, room.width - 320)), vy = std::min(y, std::max(0, room.height - 180));
          fw::savePng(pictures + "/" + name + "_view" + std::to_string(n++) + ".png",
                      fw::content::renderRoom(room, set, vx, vy, 320, 180).upscaled(2));
        }
    }
  }
  if (!spriteDir.empty()) {
    std::filesystem::create_directories(spriteDir);
    for (const std::string& n : spriteNames) {
      const fw::SpriteInfo* s = set.get(set.findQuiet(n));
      if (!s) {
        std::fprintf(stderr, "no sprite %s\n", n.c_str());
        ++failures;
        continue;
      }
      fw::savePng(spriteDir + "/" + n + ".png", fw::content::spriteStrip(*s).upscaled(4));
    }
  }
  return failures ? 1 : 0;
}
