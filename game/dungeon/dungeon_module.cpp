#include "game/dungeon/dungeon_module.hpp"

#include <cmath>
#include <string>
#include <vector>
#include <iterator>

#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/state/state_machine.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/core/language/dialogue_functions.hpp"
#include "game/core/language/localisation.hpp"
#include "game/core/persistence/converters.hpp"
#include "game/core/persistence/save_file.hpp"
#include "game/dungeon/combat/player/obj_player_dungeonGame.hpp"
#include "game/dungeon/combat/player/player_objects.hpp"
#include "game/dungeon/combat/weapons/par_gun.hpp"
#include "game/dungeon/combat/weapons/passive_skills.hpp"
#include "game/dungeon/combat/weapons/saved_bullets.hpp"
#include "game/dungeon/dungeon_globals.hpp"
#include "game/dungeon/enemies/enemy_objects.hpp"
#include "game/dungeon/enemies/bosses/boss_stamp_objects.hpp"
#include "game/dungeon/world/run/dungeon_start.hpp"
#include "game/dungeon/world/generator/obj_randomDungeon.hpp"
#include "game/dungeon/world/run/obj_dungeonGame.hpp"
#include "game/dungeon/world/run/damage.hpp"
#include "game/dungeon/world/run/obj_export.hpp"
#include "game/dungeon/world/run/obj_gameOver.hpp"
#include "game/dungeon/world/run/obj_gate.hpp"
#include "game/dungeon/world/run/obj_summary_dungeon.hpp"
#include "game/dungeon/world/run/obj_miniMap.hpp"
#include "game/dungeon/world/props/prop_objects.hpp"
#include "game/story/notification/par_notification.hpp"

namespace fw::game {

namespace {

// The passive skills, in the order the run lists them.
constexpr const char* kPassiveSkillKeys[] = {"bullet_size_up",   "bullet_speed_up",  "bullet_dmg_up",
                                             "bullet_frequency_up", "bullet_range_up", "bullet_strand_up",
                                             "bounce_amount_up"};

Value passiveSkill(const std::string& key, const char* sprite) {
  Value s = Value::record();
  s.rec().set("name", key + "_name");
  s.rec().set("maxLevel", 5);
  s.rec().set("describe", key + "_describe");
  s.rec().set("sprite", sprite);
  return s;
}

// The saved values (dungeonSavedValues) are read just before this.
void seedDungeon(SaveFile&) {
  DungeonGlobals& g = dungeonGlobal;
  // The dungeon level row.
  g.dungeonLevel = "34";
  // Passive skills.
  g.AllPassiveSkills = Value::record();
  const char* sprites[] = {"spr_passiveSkills_size_up",      "spr_passiveSkills_speed_up", "spr_passiveSkills_dmg_up",
                           "spr_passiveSkills_frequency_up", "spr_passiveSkills_range_up", "spr_passiveSkills_strand_up",
                           "spr_passiveSkills_amount_up"};
  for (std::size_t i = 0; i < std::size(kPassiveSkillKeys); ++i)
    g.AllPassiveSkills.rec().set(kPassiveSkillKeys[i], passiveSkill(kPassiveSkillKeys[i], sprites[i]));
  g.skillsFunction = Value::record();
  skillsFunction_init();
  // Bullets and the ingredient rewards.
  g.allBullet = BulletKinds::shipped();
  g.Bullet_sub = "bullet_liquid";
  checkSavedBullets();
  g.addIngredient = Value::array({Value::array({"Ingredient_0007"})});
  g.addIngNotic = Value::array({Value::array({"ingredient_matcha"})});
  g.hasAddIng = false;
  g.nightUnreadable = false;
}

// All read at the game start. The passive skills are typed levels, a record only in the
// document; the boss and guide flags are kept as numbers, 1 or 0.
SavedValues dungeonSavedValues() {
  DungeonGlobals& g = dungeonGlobal;
  const SaveReader at = SaveReader::GameStart;
  PassiveSkillLevels noSkills;  // a new game: every skill at level 0
  for (const char* k : kPassiveSkillKeys) noSkills.set(k, 0);
  return SavedValues{
      savedText({7, "Bullet", "Bullet"}, at, &g.Bullet, "bullet_boba"),
      savedTexts({8, "UsableBullet", "usableBullet"}, at, &g.usableBullet,
                 {"bullet_boba", "bullet_redbean", "bullet_coconutJelly", "bullet_bobo", "bullet_sago",
                  "bullet_sakuraPetal"}),
      savedConverted(
          {9, "curPassiveSkills", "curPassiveSkills"}, at, SaveDocument::Type::Record, noSkills.toValue(),
          [] { return dungeonGlobal.curPassiveSkills.toValue(); },
          [](const Value& saved) {
            // A record with a level that is not a number keeps its number levels; the rest are 0.
            PassiveSkillLevels& cur = dungeonGlobal.curPassiveSkills;
            cur = PassiveSkillLevels{};
            if (saved.isRecord())
              for (const auto& [k, v] : saved.rec()) cur.set(k, v.real());
          },
          // Scripts set a record of number levels or nothing.
          [](const Value& v) { return PassiveSkillLevels::fromValue(v, dungeonGlobal.curPassiveSkills); }),
      savedNumber({15, "addIngIndex", "addIngIndex"}, at, &g.addIngIndex, -1),
      savedNumber({16, "hasBoss", "hasBoss"}, at, &g.hasBoss, 0),
      savedNumber({17, "defeatBoss", "defeatBoss"}, at, &g.defeatBoss, 0),
      savedNumber({18, "defeatBossGuideUI", "defeatBossGuideUI"}, at, &g.defeatBossGuideUI, 0),
  };
}

// Ingredients won in the night: their toasts once the screen is clear.
// At the end of a trip home: a night that could not be built says so once the player is home
// (the day end has set the clock running again, so the message's pause gives back a running
// clock); the toasts of ingredients unlocked in the run.
void tripHomeNotices() {
  if (dungeonGlobal.nightUnreadable) {
    dungeonGlobal.nightUnreadable = false;
    showMessage(loc("notic_dungeon_unreadable"));
  }
  if (!dungeonGlobal.hasAddIng) return;
  const double at = dungeonGlobal.addIngIndex;
  Value keys;
  if (at >= 0 && at == std::floor(at)) keys = dungeonGlobal.addIngNotic.at(static_cast<std::size_t>(at));
  if (keys.isArray())
    for (const Value& key : keys.arr())
      show_text_notification(loc("notic_obtained") + " " + loc(key.str()), 0, 0.75, 20, 10, 5);
  dungeonGlobal.hasAddIng = false;
}

// The dungeon players as the interface and the run's controller see them: every instance of
// the dungeon player's object (children included), its bars read from its typed fields.
std::vector<PlayerStatus> dungeonPlayers() {
  std::vector<PlayerStatus> out;
  Runtime* r = Runtime::currentPtr();
  const int object = obj_player_dungeonGame::objectIndex();
  if (!r || object < 0) return out;
  r->forEach(object, [&](Instance& p) {
    PlayerStatus s;
    s.id = p.id();
    if (const StateMachine* m = p.stateMachine()) s.state = m->current();
    s.x = s.drawX = p.x;
    s.y = s.drawY = p.y;
    if (const auto* v = dynamic_cast<const DamageVictim*>(&p)) s.health = v->Health;
    if (const auto* d = dynamic_cast<const obj_player_dungeonGame*>(&p)) {
      s.healthMax = d->healthMax;
      s.energy = d->Stamina;
      s.energyMax = d->StaminaMax;
    }
    out.push_back(s);
  });
  return out;
}

}  // namespace

GameModule dungeonModule() {
  GameModule m;
  m.name = "dungeon";
  m.registerObjects = [] {
    tripEndHooks().ingredientToasts = tripHomeNotices;
    services().enterDungeon = dungeonGame_start;
    objects().add<obj_dungeonGame>();
    objects().add<obj_randomDungeon>();
    objects().add<obj_randomDungeon_old4>();
    objects().add<obj_randomDungeon_old3>();
    objects().add<obj_randomDungeon_old2>();
    objects().add<obj_randomDungeon_old>();
    // What the oldest generator leaves standing when it clears its room: the generators,
    // the run-wide objects and the room's controllers (run-wide instances stay in any case).
    for (const char* kept : {"obj_randomDungeon", "obj_game", "o_vorn_cam", "obj_save_and_load", "obj_language",
                             "obj_bgm", "obj_lighting", "obj_transition", "obj_player", "obj_HUD", "obj_dungeonGame",
                             "obj_miniMap", "obj_bulb", "obj_bulb_over", "obj_impulseLight", "obj_questSystem",
                             "obj_cameraFollow_player"})
      tagDungeonObject(kept, kTagKeep);
    objects().add<obj_gate>();
    objects().add<obj_miniMap>();
    objects().add<obj_export>();
    objects().add<obj_summary_dungeon>();
    objects().add<obj_gameOver>();
    objects().add<par_hurtAll>();
    objects().add<par_hurtEnemy>();
    objects().add<par_hurtPlayer>();
    objects().add<par_hurt>();
    objects().add<par_hurtAll_terrain>();
    objects().add<par_hurtEnemy_terrain>();
    objects().add<par_hurtPlayer_terrain>();
    objects().add<par_hurt_terrain>();
    registerDungeonPropObjects();
    registerDungeonPlayerObjects();
    registerEnemyObjects();
    registerWeaponObjects();
    services().players["dungeon"] = dungeonPlayers;
    registerBossStampObjects();
    services().holdTimedPause = dungeon_hold_timed_pause;
    services().resumeTimedPause = dungeon_resume_timed_pause;
    services().pauseDungeonFor = [](int steps) { game_pause_timer(steps / 60.0); };
  };
  m.registerDialogueFunctions = [](dialogue::Runner& c) {
    c.registerFunction("dungeonGame_start", dialogueAction(dungeonGame_start));
  };
  m.bindGlobals = [](VarRegistry& r) {
    dungeonGlobal.bind(r);
    bindWeaponGlobals(r);
  };
  m.resetGlobals = [] { dungeonGlobal = DungeonGlobals{}; };
  m.seedFromSave = seedDungeon;
  m.savedValues = dungeonSavedValues;
  m.clearRunState = [] {
    dungeonGlobal.AllPassiveSkills = Value::record();
    dungeonGlobal.curPassiveSkills = PassiveSkillLevels{};
    dungeonGlobal.allBullet = BulletKinds{};
    dungeonGlobal.usableBullet.clear();
  };
  return m;
}

}  // namespace fw::game
