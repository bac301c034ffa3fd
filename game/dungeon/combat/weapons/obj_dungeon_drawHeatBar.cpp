/*
 * Paints the guns' heat gauges and sets up what the rest of the game uses of the weapons: their
 * objects, two gun hooks and one read-only variable. The drawer keeps no state; it asks each gun
 * to paint its own gauges. The hooks and the variable look up the runtime when called, so they
 * hold no pointer to a gun or a room.
 */
#include "game/dungeon/combat/weapons/obj_dungeon_drawHeatBar.hpp"

#include "engine/runtime/runtime.hpp"
#include "game/dungeon/combat/bullets/boba_kinds.hpp"
#include "game/dungeon/combat/bullets/obj_bullet_boomerang.hpp"
#include "game/dungeon/combat/bullets/par_bullet_barrage.hpp"
#include "game/dungeon/combat/weapons/obj_ammoPack.hpp"
#include "game/dungeon/combat/weapons/obj_bulletChange.hpp"
#include "game/dungeon/combat/weapons/obj_choosePassiveSkills.hpp"
#include "game/dungeon/combat/weapons/par_gun.hpp"
#include "game/dungeon/combat/weapons/passive_skills.hpp"

namespace fw::game {

void obj_dungeon_drawHeatBar::draw() {
  runtime().each<par_gun>([](par_gun& g) { g.draw_heatBar(); });
}

void registerWeaponObjects() {
  objects().add<par_bullet>();
  objects().add<par_bullet_boba>();
  registerBobaKinds();
  objects().add<par_bullet_barrage>();
  objects().add<obj_bullet_redbean>();
  objects().add<obj_bullet_sakuraPetal>();
  objects().add<obj_bullet_boomerang>();
  objects().add<par_gun>();
  objects().add<obj_gun_babo>();
  objects().add<obj_ammoPack>();
  objects().add<obj_dungeon_drawHeatBar>();
  objects().add<obj_choosePassiveSkills>();
  objects().add<obj_bulletChange>();
  gunHooks().bulletName = [] {
    Runtime* r = Runtime::currentPtr();
    par_gun* g = r ? r->first<par_gun>() : nullptr;
    return g ? g->BulletName : std::string();
  };
  // Each gun reads its currentBullet again, which also drops a sago burst under way; without a
  // runtime this does nothing.
  gunHooks().rereadBulletKind = [] {
    if (Runtime* r = Runtime::currentPtr()) r->each<par_gun>([](par_gun& g) { g.get_variable(); });
  };
}

}  // namespace fw::game

namespace fw::game {

void bindWeaponGlobals(VarRegistry& r) {
  r.bindReadOnly("gunShots", [] {
    Runtime* rt = Runtime::currentPtr();
    par_gun* g = rt ? rt->first<par_gun>() : nullptr;
    return g ? g->shotFrames : Value::array();
  });
}

}  // namespace fw::game
