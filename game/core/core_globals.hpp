#pragma once
// Run state of the game core: documents and tables, frame and pause, the day clock, room travel, camera
// and display, music, language. Seeded by obj_save_and_load, obj_game, o_vorn_cam, obj_bgm
// and obj_language; every module reads it as coreGlobal.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/value.hpp"
#include "engine/runtime/ids.hpp"
#include "engine/vars/registry.hpp"
#include "game/core/persistence/local_data.hpp"

namespace fw::game {

class ConfigFile;
class SaveFile;

struct CoreGlobals {
  // --- documents and tables (obj_save_and_load) ---
  std::shared_ptr<ConfigFile> Config;
  std::shared_ptr<SaveFile> Save;
  std::string SaveFileName = "save";
  DataTable Localdata, Localdata_Furniture, Localdata_Reputation_BeveragesShop, Localdata_BeveragesShop_Menu,
      Localdata_BeveragesShop_Ingredient, Localdata_Dungeon_Buffs, Localdata_Farming_Crops, Localdata_Items;
  Value DunRoomData;

  // --- game manager: frame and pause ---
  double Delta_time = 1;
  bool Shortcut = false;
  bool gamePause = false;

  // --- the day clock ---
  double GameTime = 21600;  // game seconds since midnight; a day runs 06:00 (21600) .. 26:00 (93600)
  double timeSpd = 1.43;    // game seconds per frame unit
  bool timeFlow = true;     // the clock runs (the pause protocol stops it)
  double GameDays = 0;      // 0 before the opening story has run
  InstanceId cameraFollow;

  // --- room travel ---
  int target_room = -1;
  double target_x = -1, target_y = -1;
  double target_direction = 0;

  // --- camera and display (o_vorn_cam seeds them when it is created on the title) ---
  int vorn_cam = -1;                 // the view camera view 0 of every room shows; -1 before
  Value _current_target = Value(-4); // an object index, an instance id, or -4
  std::string _cam_mode = "SMOOTH_TO_TARGET";  // or "FOLLOW_TARGET"
  // The view rectangle in room pixels, clamped, without the shake; 0 until the first step.
  double _cam_X = 0, _cam_Y = 0, _cam_W = 0, _cam_H = 0;
  bool _fullscreen = true;
  double _res_multply = 4;   // render surface = 320 x 180 times this
  double _v_multply = 1;     // view multiplier
  double _gui_divider = 0.25;  // interface = 320 x 180 divided by this
  double _gui_W = 1280, _gui_H = 720;

  // --- music ---
  int currentBGM = -4, lastBGM = -4;

  // --- language ---
  std::string Font = "font_Alimama";
  std::string dialogueFileName;

  void bind(VarRegistry& r);
};

extern CoreGlobals coreGlobal;

}  // namespace fw::game
