#pragma once
// Run state of the game core: documents and tables, the game manager's shared tables,
// room travel, camera and display, music, language. Seeded by obj_save_and_load,
// obj_game, o_vorn_cam, obj_bgm and obj_language.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/value.hpp"
#include "engine/grid/path_grid.hpp"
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
  InstanceId cameraFollow;

  // --- room travel ---
  int target_room = -1;
  double target_x = -1, target_y = -1;
  double target_direction = 0;
  std::shared_ptr<PathGrid> aStarMap_town;  // room_huge's path grid; none (-4) until first built

  // --- shop run state seeded by the game manager ---
  double Reputation_beveragesShop = 0;
  double Reputation_level_beveragesShop = 1;
  double ComfortValue_max = 100;
  double ComfortValue = 0;
  Value FurnitureData_beveragesShop;           // the layout record as the save holds it
  std::vector<std::string> usableRecipe;
  std::vector<Value> optionalRecipe;           // the day's plan: empty or [recipe id, count]
  std::vector<std::string> usableIngredients;  // duplicates and order kept
  std::vector<Value> FinishRecipes;
  Value RecipeSprite = Value::record();        // drink-in-hand key -> sprite
  double score_yesterday_beveragesShop = 0;
  int last_room_beveragesShop = -4;
  Value partCount = Value::record();           // ingredient id -> count
  Value bartending_free_allCondition = Value::record();
  Value bartending_free_condition = Value::array();
  Value bartending_free_condition_result = Value::array();
  std::string dungeonLevel = "34";

  // --- dungeon tables seeded by the game manager ---
  Value AllPassiveSkills = Value::record();
  Value skillsFunction = Value::record();
  Value curPassiveSkills = Value::record();
  Value allBullet = Value::record();
  std::vector<std::string> usableBullet;
  std::string Bullet = "bullet_boba";
  std::string Bullet_sub = "bullet_liquid";
  double addIngIndex = -1;
  Value addIngredient = Value::array();
  Value addIngNotic = Value::array();
  bool hasAddIng = false;
  double hasBoss = 0, defeatBoss = 0, defeatBossGuideUI = 0, UI_beveragesShop = 0;

  // --- flags of the first days ---
  bool open_beveragesShop = false;
  Value notic_addRecipe = Value(-4);  // a recipe name key whose "unlocked" toast is pending, or -4
  bool guide = false, guide_startBusiness = false;
  bool guideUI_firstDay_morning = false, guideUI_secondDay_morning = false;
  bool guideUI_firstDay_dungeon = false, guideUI_secondDay_dungeon = false;
  bool guideUI_offWork = false, guideUI_offWork_businessRegion = false, guideUI_offWork_myroom = false;
  bool guideUI_talked_preparation = false, guideUI_talked = false;
  bool guideUI_firstDay_offWork_manager = false, guideUI_beveragesShop_1 = false, guideUI_beveragesShop_2 = false;
  int color_select = 4241140;  // RGB (244, 182, 64), red in the low byte

  // --- minigame tables seeded by the game manager ---
  Value testmusic, FishLibrary;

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

}  // namespace fw::game
