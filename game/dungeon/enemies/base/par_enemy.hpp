#pragma once
// par_enemy: the parent of every dungeon enemy and boss. Its body is a hitter of the player
// (par_hurtPlayer: the player's hurt takes Damage x (1 + the body's "Damage" bonus)), and it
// is a victim of the damage check (DamageVictim).
//
//   create     no engine animation (kinds step their own frames); enemyCount + 1; the
//              player object as target; no room yet (contRoom -4); Health from HealthMax;
//              the buff marker's offset 17 px above the sprite's box
//   step       stepBase(): nothing while paused; else the buff timers (an expired buff and
//              its marker go in the first step that finds it at 0 or below) and the freeze
//              timer (seconds); kinds call it first in their own step
//   end step   depth = -(bottom of the box): lower on screen draws in front
//   draw       the frame at `alpha`; the hit flash (fades 0.05 a frame unit, also while
//              paused, drawn again additively through shd_flash); the "Buff_0000" marker
//   destroy    the drops, then the room's bookkeeping (enemy_drops.hpp)
//   clean-up   the buffs' markers go with it
//
// Leaving the dungeon removes the enemies without their destroy event (the runtime's room
// change runs only their clean-up): no drops and no room bookkeeping.
//
// Kinds derive from it (bosses from par_boss) and override the virtual methods the text of
// each kind replaces: frozen_start/frozen_end, hurt_event, event_dead.
#include <string_view>

#include "engine/runtime/object.hpp"
#include "game/dungeon/world/run/room_member.hpp"
#include "game/dungeon/enemies/base/buffs.hpp"
#include "game/dungeon/world/run/damage.hpp"

namespace fw::game {

class par_enemy : public par_hurtPlayer, public DamageVictim, public RoomMember {
  FW_OBJECT(par_enemy, par_hurtPlayer)
 public:
  par_enemy() {
    Health = 0;
    Knockbackable = true;
  }

  // --- stat block (kinds override these defaults in their constructors) -----------------
  FW_FIELD(double, HealthMax, 0);
  FW_FIELD(double, MoveSpd, 0);   // walking speed: px a step on a path, px a frame unit otherwise
  FW_FIELD(double, DashSpd, 0);   // px a frame unit
  FW_FIELD(double, AngleSpd, 0);  // homing turn, degrees a frame unit
  FW_FIELD(double, Souls, -1);    // souls dropped; 0 or less drops none
  FW_FIELD(double, BulletSpd, 0);
  // The victim's fields by name (bound through the victim part of the object).
  DamageVictim& victim() { return *this; }
  FW_FIELD_AT(Health, victim().Health);
  FW_FIELD_AT(Frozenable, victim().Frozenable);
  FW_FIELD_AT(Knockbackable, victim().Knockbackable);
  FW_FIELD_AT(KnockbackTime, victim().KnockbackTime);
  FW_FIELD_AT(knockbackTimer, victim().knockbackTimer);
  FW_FIELD_AT(knockbackCD, victim().knockbackCD);
  FW_FIELD_AT(knockbackSpd_self, victim().knockbackSpd_self);
  FW_FIELD_AT(konckbackDir, victim().konckbackDir);
  FW_FIELD_AT(frozen, victim().frozen);
  FW_FIELD_AT(frozenTimer, victim().frozenTimer);

  // --- run state --------------------------------------------------------------------------
  FW_FIELD(int, contRoom, -4);   // the room of the floor it belongs to (dungeonRoom); -4: none
  void joinRoom(int room) override { contRoom = room; }
  FW_FIELD(int, target, -4);     // the dungeon player's object
  FW_FIELD(double, flash, 0);    // hit-flash strength, 0 to 1
  FW_FIELD(double, alpha, 0);    // drawing opacity; the first state fades it in
  FW_FIELD(double, alphaSpd, 0.02);  // fade-in a frame unit: 50 frame units in all
  FW_FIELD(double, bottomDev, 8);    // px from the feet (origin) up to the body's centre
  FW_FIELD(double, drawBuffX, 0);
  FW_FIELD(double, drawBuffy, 0);
  FW_FIELD(double, direction, 0);  // degrees, counter-clockwise, 0 to the right
  FW_FIELD(double, hSpeed, 0);     // px a frame unit, for move_collision_enemy
  FW_FIELD(double, vSpeed, 0);
  FW_FIELD(double, moveSpd, 0);  // the walking speed of this step

  ActiveBuffs buffs;

  void create() override;
  void step() override { stepBase(); }
  void endStep() override;
  void draw() override;
  void destroyEvent() override;
  void cleanUp() override;

  // The inherited step: false while the game is paused (a kind's step then does nothing
  // that runs on the game's time).
  bool stepBase();
  // The inherited draw: the frame, the flash, the buff markers.
  void drawBase();

  // --- methods of the damage contract -------------------------------------------------------
  void hurt_event(Instance& hitter) override;
  void event_dead() override;
  void frozen_start() override;
  virtual void frozen_end();
  // hSpeed, vSpeed = knockbackSpd_self along konckbackDir + 180 (away from the hitter).
  void get_speed_knockback();

  // --- buffs ---------------------------------------------------------------------------------
  void buff_add(std::string_view id) { buffs.add(id); }
  double final_stats(std::string_view stat) const { return buffs.final_stats(stat); }
  // Runs the marker drawing of that buff while the enemy holds it.
  void draw_buff(std::string_view id);

  // Whether an instance of the target (the dungeon player) exists, and the first one.
  Instance* targetInstance() const;

 protected:
  bool dead_ = false;  // event_dead ran: a second death in the same step does nothing
};

// The buff-drawing table: the marker kept over an enemy holding the buff.
using BuffDrawFunction = void (*)(par_enemy& enemy, ActiveBuff& buff);
BuffDrawFunction draw_buff_function(std::string_view id);

}  // namespace fw::game
