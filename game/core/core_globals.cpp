#include "game/core/core_globals.hpp"

namespace fw::game {

namespace {
void bindId(VarRegistry& r, const char* name, InstanceId* f) {
  r.bindCustom(
      name, [f] { return Value(f->real()); },
      [f](const Value& v) {
        if (!v.isNumber()) return false;
        *f = InstanceId::fromReal(v.real());
        return true;
      });
}
}  // namespace

void CoreGlobals::bind(VarRegistry& r) {
  r.bind("SaveFileName", &SaveFileName);
  r.bind("DunRoomData", &DunRoomData);
  r.bind("Delta_time", &Delta_time);
  r.bind("Shortcut", &Shortcut);
  r.bind("gamePause", &gamePause);
  bindId(r, "cameraFollow", &cameraFollow);
  r.bind("target_room", &target_room);
  r.bind("target_x", &target_x);
  r.bind("target_y", &target_y);
  r.bind("target_direction", &target_direction);
  // Scripts see -4 until the grid exists, then its cell count.
  r.bindReadOnly("aStarMap_town", [this] {
    return aStarMap_town ? Value(aStarMap_town->columns() * aStarMap_town->rows()) : Value(-4);
  });
  r.bind("Reputation_beveragesShop", &Reputation_beveragesShop);
  r.bind("Reputation_level_beveragesShop", &Reputation_level_beveragesShop);
  r.bind("ComfortValue_max", &ComfortValue_max);
  r.bind("ComfortValue", &ComfortValue);
  r.bind("FurnitureData_beveragesShop", &FurnitureData_beveragesShop);
  r.bind("usableRecipe", &usableRecipe);
  r.bind("optionalRecipe", &optionalRecipe);
  r.bind("usableIngredients", &usableIngredients);
  r.bind("FinishRecipes", &FinishRecipes);
  r.bind("RecipeSprite", &RecipeSprite);
  r.bind("score_yesterday_beveragesShop", &score_yesterday_beveragesShop);
  r.bind("last_room_beveragesShop", &last_room_beveragesShop);
  r.bind("partCount", &partCount);
  r.bind("bartending_free_allCondition", &bartending_free_allCondition);
  r.bind("bartending_free_condition", &bartending_free_condition);
  r.bind("bartending_free_condition_result", &bartending_free_condition_result);
  r.bind("dungeonLevel", &dungeonLevel);
  r.bind("AllPassiveSkills", &AllPassiveSkills);
  r.bind("skillsFunction", &skillsFunction);
  r.bind("curPassiveSkills", &curPassiveSkills);
  r.bind("allBullet", &allBullet);
  r.bind("usableBullet", &usableBullet);
  r.bind("Bullet", &Bullet);
  r.bind("Bullet_sub", &Bullet_sub);
  r.bind("addIngIndex", &addIngIndex);
  r.bind("addIngredient", &addIngredient);
  r.bind("addIngNotic", &addIngNotic);
  r.bind("hasAddIng", &hasAddIng);
  r.bind("hasBoss", &hasBoss);
  r.bind("defeatBoss", &defeatBoss);
  r.bind("defeatBossGuideUI", &defeatBossGuideUI);
  r.bind("UI_beveragesShop", &UI_beveragesShop);
  r.bind("open_beveragesShop", &open_beveragesShop);
  r.bind("notic_addRecipe", &notic_addRecipe);
  r.bind("guide", &guide);
  r.bind("guide_startBusiness", &guide_startBusiness);
  r.bind("guideUI_firstDay_morning", &guideUI_firstDay_morning);
  r.bind("guideUI_secondDay_morning", &guideUI_secondDay_morning);
  r.bind("guideUI_firstDay_dungeon", &guideUI_firstDay_dungeon);
  r.bind("guideUI_secondDay_dungeon", &guideUI_secondDay_dungeon);
  r.bind("guideUI_offWork", &guideUI_offWork);
  r.bind("guideUI_offWork_businessRegion", &guideUI_offWork_businessRegion);
  r.bind("guideUI_offWork_myroom", &guideUI_offWork_myroom);
  r.bind("guideUI_talked_preparation", &guideUI_talked_preparation);
  r.bind("guideUI_talked", &guideUI_talked);
  r.bind("guideUI_firstDay_offWork_manager", &guideUI_firstDay_offWork_manager);
  r.bind("guideUI_beveragesShop_1", &guideUI_beveragesShop_1);
  r.bind("guideUI_beveragesShop_2", &guideUI_beveragesShop_2);
  r.bind("color_select", &color_select);
  r.bind("testmusic", &testmusic);
  r.bind("FishLibrary", &FishLibrary);
  r.bind("vorn_cam", &vorn_cam);
  r.bind("_current_target", &_current_target);
  r.bind("_cam_mode", &_cam_mode);
  r.bind("_cam_X", &_cam_X);
  r.bind("_cam_Y", &_cam_Y);
  r.bind("_cam_W", &_cam_W);
  r.bind("_cam_H", &_cam_H);
  r.bind("_fullscreen", &_fullscreen);
  r.bind("_res_multply", &_res_multply);
  r.bind("_v_multply", &_v_multply);
  r.bind("_gui_divider", &_gui_divider);
  r.bind("_gui_W", &_gui_W);
  r.bind("_gui_H", &_gui_H);
  r.bind("currentBGM", &currentBGM);
  r.bind("lastBGM", &lastBGM);
  r.bind("Font", &Font);
  r.bind("dialogueFileName", &dialogueFileName);
}

}  // namespace fw::game
