#include "game/core/game/obj_game.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/input/devices.hpp"
#include "engine/input/keycodes.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/globals.hpp"
#include "game/core/persistence/local_data.hpp"
#include "game/core/persistence/save_file.hpp"
#include "game/drinks/judging.hpp"
#include "game/dungeon/combat/skills.hpp"
#include "game/minigames/fishing_tables.hpp"
#include "game/shop/business/recipe_pictures.hpp"
#include "game/story/cutscene/cutscene_tables.hpp"
#include "game/town/day_end.hpp"
#include "game/town/obj_player.hpp"

namespace fw::game {

namespace {
std::vector<std::string> textList(const Value& array) {
  std::vector<std::string> out;
  if (array.isArray())
    for (const Value& v : array.arr()) out.push_back(v.str());
  return out;
}

Value passiveSkill(const std::string& key, const char* sprite) {
  Value s = Value::record();
  s.rec().set("name", key + "_name");
  s.rec().set("maxLevel", 5);
  s.rec().set("describe", key + "_describe");
  s.rec().set("sprite", sprite);
  return s;
}

Value condition(std::initializer_list<Value> items) { return Value::array(items); }
}  // namespace

double layoutComfort(const Value& layout) {
  double sum = 0;
  if (!layout.isRecord()) return 0;
  for (const auto& [key, piece] : layout.rec()) {
    Value c = LocalData_get_real(global.Localdata_Furniture, piece.get("id"), Value("Comfort_Value"));
    if (c.isNumber()) sum += c.real();
    sum = std::min(sum, global.ComfortValue_max);
  }
  return sum;
}

void obj_game::create() {
  SaveFile& save = *global.Save;
  // 1. A fresh random sequence (the run seed when given).
  randomize();
  // 2. Frame and pause.
  global.Delta_time = runtime().deltaFactor();
  global.Shortcut = false;
  global.gamePause = false;
  global.cameraFollow = InstanceId();
  // 3. Beat-fishing tables.
  load_music();
  load_Fish();
  // 4. Travel: none yet.
  global.target_room = -1;
  global.target_x = -1;
  global.target_y = -1;
  global.target_direction = 0;
  global.aStarMap_town.reset();
  init = false;
  // 5. Shop reputation, layout and comfort.
  global.Reputation_beveragesShop = 0;
  global.Reputation_level_beveragesShop = 1;
  global.FurnitureData_beveragesShop = save.get("FurnitureData_beveragesShop");
  global.ComfortValue_max = 100;
  global.ComfortValue = layoutComfort(global.FurnitureData_beveragesShop);
  // 6. Recipes and ingredients.
  global.usableRecipe = textList(save.get("UsableRecipe"));
  global.optionalRecipe.clear();
  global.usableIngredients = textList(save.get("UsableIngredients"));
  global.FinishRecipes.clear();
  FinishRecipes_get();
  global.RecipeSprite = Value::record();
  RecipeSprite_load();
  global.score_yesterday_beveragesShop = save.get("score_yesterday_beveragesShop").real();
  global.last_room_beveragesShop = -4;
  // 7. The drink in the cup: one counter per ingredient row.
  global.partCount = Value::record();
  if (const DataTable& ing = global.Localdata_BeveragesShop_Ingredient)
    for (int row = 1; row < ing->height(); ++row) {
      const std::string& id = ing->at(0, row);
      global.partCount.rec().set(id, 0);
      log::debug(id);
    }
  // 8. Free drink-making conditions.
  Value bf = Value::record();
  bf.rec().set("0", Value::array({condition({judgeFunction("bartending_free_judging_liquid"), "Ingredient_0001",
                                              "Ingredient_0002", "Ingredient_0002"}),
                                  condition({judgeFunction("bartending_free_judging_ingredients"), "Ingredient_0005",
                                             "CounLevel_2"})}));
  bf.rec().set("1", Value::array({condition({judgeFunction("bartending_free_judging_recipe")})}));
  global.bartending_free_allCondition = Value::record();
  global.bartending_free_allCondition.rec().set("bartending_free", bf);
  global.bartending_free_condition = Value::array();
  global.bartending_free_condition_result = Value::array();
  // 9. The dungeon level row.
  global.dungeonLevel = "34";
  // 10. Passive skills.
  global.AllPassiveSkills = Value::record();
  const std::pair<const char*, const char*> skills[] = {
      {"bullet_size_up", "spr_passiveSkills_size_up"},           {"bullet_speed_up", "spr_passiveSkills_speed_up"},
      {"bullet_dmg_up", "spr_passiveSkills_dmg_up"},             {"bullet_frequency_up", "spr_passiveSkills_frequency_up"},
      {"bullet_range_up", "spr_passiveSkills_range_up"},         {"bullet_strand_up", "spr_passiveSkills_strand_up"},
      {"bounce_amount_up", "spr_passiveSkills_amount_up"}};
  for (const auto& [key, sprite] : skills) global.AllPassiveSkills.rec().set(key, passiveSkill(key, sprite));
  global.skillsFunction = Value::record();
  skillsFunction_init();
  global.curPassiveSkills = Value::record();
  Value cur = save.get("curPassiveSkills");
  if (cur.isRecord())
    for (const auto& [k, v] : cur.rec()) global.curPassiveSkills.rec().set(k, v);
  // 11. Bullets and the ingredient rewards.
  global.allBullet = Value::record();
  const char* bullets[][3] = {{"bullet_boba", "obj_bullet_boba", "spr_bullet_boba"},
                              {"bullet_bigBoba", "obj_bullet_bigBoba", "spr_bullet_bigBoba"},
                              {"bullet_bobo", "obj_bullet_bobo", "spr_bullet_bobo"},
                              {"bullet_sago", "obj_bullet_sago", "spr_bullet_sago"},
                              {"bullet_poppingBoba", "obj_bullet_poppingBoba", "spr_bullet_boba"},
                              {"bullet_coconutJelly", "obj_bullet_boomerang", "spr_bullet_coconutJelly"},
                              {"bullet_redbean", "obj_bullet_redbean", "spr_bullet_redbean"},
                              {"bullet_sakuraPetal", "obj_bullet_sakuraPetal", "spr_bullet_sakuraPetal"},
                              {"bullet_liquid", "obj_bullet_liquid", "spr_bullet_sakuraPetal"}};
  for (const auto& b : bullets) {
    std::string nameKey = std::string(b[0]) == "bullet_liquid" ? "bullet_sakuraPetal_name" : std::string(b[0]) + "_name";
    global.allBullet.rec().set(b[0], Value::array({b[1], b[2], nameKey}));
  }
  global.usableBullet = textList(save.get("UsableBullet"));
  global.Bullet = save.get("Bullet").str();
  global.Bullet_sub = "bullet_liquid";
  global.addIngIndex = save.get("addIngIndex").real();
  global.addIngredient = Value::array({Value::array({"Ingredient_0007"})});
  global.addIngNotic = Value::array({Value::array({"ingredient_matcha"})});
  global.hasAddIng = false;
  // 12. Cutscene tables.
  cutscene_load();
  // 13. Pause protocol.
  pauseable = true;
  gamePause_previous = false;
  timeFlow_previous = true;
  modalDepth = 0;
  // 14. Flags of the first days.
  global.open_beveragesShop = false;
  global.notic_addRecipe = Value(-4);
  global.guide = false;
  global.guideUI_firstDay_morning = global.guideUI_secondDay_morning = false;
  global.guideUI_firstDay_dungeon = global.guideUI_secondDay_dungeon = false;
  global.guideUI_offWork = global.guideUI_offWork_businessRegion = global.guideUI_offWork_myroom = false;
  global.guideUI_talked_preparation = global.guideUI_talked = false;
  global.guideUI_firstDay_offWork_manager = global.guideUI_beveragesShop_1 = global.guideUI_beveragesShop_2 = false;
  global.hasBoss = save.get("hasBoss").real();
  global.defeatBoss = save.get("defeatBoss").real();
  global.defeatBossGuideUI = save.get("defeatBossGuideUI").real();
  global.UI_beveragesShop = save.get("UI_beveragesShop").real();
  global.color_select = 4241140;
  global.guide_startBusiness = false;
}

void obj_game::step() {
  global.Delta_time = runtime().deltaFactor();
  if (!init) firstStep();
  developerKeys();
}

void obj_game::firstStep() {
  init = true;
  Runtime& rt = runtime();
  if (global.GameDays == 0) {
    int opening = rt.findRoom("room_opening");
    if (opening >= 0) rt.room_goto(opening);
    return;
  }
  if (auto* player = rt.create<obj_player>(0, 0, "Instances")) player->StateMachine_.trigger("to_lock");
  int myroom = rt.findRoom("room_myroom");
  global.target_room = myroom;
  global.target_x = 144;
  global.target_y = 120;
  global.target_direction = 0;
  if (myroom >= 0) rt.room_goto(myroom);
}

void obj_game::developerKeys() {
  if (!global.Shortcut) return;
  input::Devices* dev = input::Devices::currentPtr();
  if (!dev) return;
  const input::Keyboard& kb = dev->keyboard();
  if (kb.pressed(input::vk::letter('T'))) dayEnd();
}

void obj_game::roomStart() {
  Runtime& rt = runtime();
  const std::string& room = rt.roomName();
  if (room != "room_parent" && !rt.exists<obj_player>()) rt.create<obj_player>(0, 0, "Instances");
  if (room == "room_huge" && !global.aStarMap_town) {
    const int cols = rt.room_width() / 16, rows = rt.room_height() / 16;
    auto grid = std::make_shared<PathGrid>(0, 0, cols, rows, 16, 16);
    int layer = rt.layer_get_id("Collision");
    // A cell is blocked when the collision layer has a tile at the cell's top-left pixel.
    for (int i = 0; i < cols; ++i)
      for (int j = 0; j < rows; ++j)
        if (rt.tilemap_get_at_pixel(layer, 16.0 * i, 16.0 * j) != 0) grid->block({i, j});
    global.aStarMap_town = grid;
  }
}

void obj_game::alarmEvent(int n) {
  if (n == 0) pauseable = true;
}

void obj_game::cleanUp() {
  global.FurnitureData_beveragesShop = Value();
  global.RecipeSprite = Value::record();
  global.FinishRecipes.clear();
  global.usableRecipe.clear();
  global.optionalRecipe.clear();
  global.usableIngredients.clear();
  global.partCount = Value::record();
  global.bartending_free_allCondition = Value::record();
  global.AllPassiveSkills = Value::record();
  global.curPassiveSkills = Value::record();
  global.allBullet = Value::record();
  global.usableBullet.clear();
  global.CutScenrs = Value::record();
  global.cutScenrs_current = Value::array();
}

void obj_game::bindFields(Fields& f) {
  Instance::bindFields(f);
  f.bind("init", init);
  f.bind("pauseable", pauseable);
  f.bind("gamePause_previous", gamePause_previous);
  f.bind("timeFlow_previous", timeFlow_previous);
}

void modal_open() {
  obj_game* g = rt().first<obj_game>();
  if (!g) return;
  if (g->modalDepth++ == 0) {
    g->gamePause_previous = global.gamePause;
    g->timeFlow_previous = global.timeFlow;
  }
  global.gamePause = true;
  global.timeFlow = false;
}

void modal_close() {
  obj_game* g = rt().first<obj_game>();
  if (!g) return;
  if (g->modalDepth > 0 && --g->modalDepth > 0) return;  // an outer window is still open
  global.gamePause = g->gamePause_previous;
  global.timeFlow = g->timeFlow_previous;
}

}  // namespace fw::game
