#pragma once
// obj_player_dungeonGame: the character steered through a night's run. One instance per run,
// made by obj_playerCreater where the start room's prefab puts it; gone at its death or with
// room_Dungeon.
//
// Its behaviour is one named-state machine that other parts of the run drive:
//   idle (first)       stands; aims, walks, probes, regains stamina, takes hits
//   run                walks at 1 pixel per frame unit (as idle otherwise)
//   roll               26 frame units at 2 pixels each along the last walking direction; no
//                      hits are taken and the invulnerability does not count down
//   lock               nothing at all (the exit holds it)
//   knockback          pushed away from the hitter for KnockbackTime, then idle
//   getBullet          the bullet station's pickup picture; walks, the gun hidden and held
//   trapped_getDamege  held by the hug chair: only stamina and hits, the gun held
// Triggers: to_run idle->run, to_idle run->idle, roll_to_idle roll->idle, to_roll idle,
// run->roll, to_lock from any state. The others (knockback, getBullet, trapped_getDamege,
// back to idle) are entered by a direct change.
//
// One step (nothing while the game is paused or a wipe exists): the input record; a roll
// when Roll is pressed with 30 stamina (spent even when the state does not roll); the drops
// within 50 pixels attracted, nearest first; the state's step; the lights follow.
// Begin and end step: depth = -(bottom of the box + 1), so it draws over what stands level.
//
// What others read: the gun (canShoot, gunShown, direction, magnitude_cursor), the HUD
// (Health, healthMax, Stamina, StaminaMax through services().players["dungeon"]), the damage
// contract (DamageVictim), drops (bodyY, the box).
//
// Files: obj_player_dungeonGame.cpp (machine, events, drawing, hits, death),
// player_moves.cpp (walking, ice, slowing, move_collision, rolling, aiming, the probe).
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lights/handles.hpp"
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "engine/state/typed_state_machine.hpp"
#include "game/core/entity/par_entity.hpp"
#include "game/dungeon/combat/weapons/gun_bearer.hpp"
#include "game/dungeon/world/run/damage.hpp"

namespace fw::game {

// This step's verbs as the dungeon player reads them.
struct DungeonPlayerInput {
  bool right = false, left = false, up = false, down = false;  // held
  bool roll = false, interact = false;                         // pressed this step
};

class obj_player_dungeonGame : public par_entity, public DamageVictim, public GunBearer {
  FW_OBJECT(obj_player_dungeonGame, par_entity)
 public:
  enum class State { idle, run, roll, lock, knockback, getBullet, trapped_getDamege };
  enum class Trigger { to_run, to_idle, roll_to_idle, to_roll, to_lock };
  static constexpr std::array<std::string_view, 7> kStateNames{
      "idle", "run", "roll", "lock", "knockback", "getBullet", "trapped_getDamege"};
  static constexpr std::array<std::string_view, 5> kTriggerNames{"to_run", "to_idle", "roll_to_idle", "to_roll",
                                                                 "to_lock"};
  static constexpr double kRollLength = 52;   // pixels of a roll at full speed (26 frame units x 2)
  static constexpr double kRollCost = 30;     // stamina a roll takes
  static constexpr double kProbeRadius = 10;  // the interaction probe around the body centre
  static constexpr double kAttractRadius = 50;
  // Slowing areas add up, but never past this: the player always keeps a tenth of its speed
  // and is never pushed backwards by a pile of them.
  static constexpr double kMaxSlow = 0.9;

  obj_player_dungeonGame();
  void create() override;
  void beginStep() override;
  void step() override;
  void endStep() override;
  void draw() override;
  void cleanUp() override;
  const StateMachine* stateMachine() const override { return &StateMachine_.machine(); }

  // --- the machine, as others drive it ----------------------------------------------------
  bool is(State s) const { return StateMachine_.is(s); }
  std::optional<State> state() const { return StateMachine_.current(); }
  std::string_view stateName() const { return StateMachine_.machine().current(); }
  void setState(State s) { StateMachine_.change(s); }
  bool fire(Trigger t) { return StateMachine_.trigger(t); }
  bool setStateNamed(std::string_view name) { return StateMachine_.changeNamed(name); }
  bool triggerNamed(std::string_view name) { return StateMachine_.triggerNamed(name); }

  // --- what the gun reads -------------------------------------------------------------------
  GunHold gunHold() const override {
    return GunHold{direction, drawX, drawY, bottomDev, magnitude_cursor, gunFireable, gunShown()};
  }
  // False while rolling, locked or knocked back, and while a state holds the gun (the pickup
  // picture, the hug chair).
  bool canShoot() const;
  // False while the pickup picture stands in for the player: the gun and its ammo pack hide.
  bool gunShown() const { return !is(State::getBullet); }
  // The glows' handles on the light hosts' renderers (empty without a host).
  lights::LightId glowLight() const { return light_; }
  lights::OverlayId glowOverlay() const { return lightOver_; }
  // The body centre (aim origin, probe, attraction): (x, bodyY()).
  double bodyY() const { return y - bottomDev; }

  // --- methods of the player ------------------------------------------------------------------
  void check_input();
  void get_direction();
  void get_speed_move();
  void get_speed_roll();
  void get_speed_knockback();
  void roll_step();
  // Moves by (hSpeed, vSpeed) x the frame factor against wall tiles and solid entities, then
  // eases the drawn position; true when anything stopped it.
  bool move_collision();
  void interact_check();
  // The summed slow fraction under the feet, the first area of each source only, 0 .. kMaxSlow.
  double speedImpact_calculation_player();
  bool onIce() const;
  void init_sprite(std::initializer_list<std::string_view> names);
  int get_sprite() const;
  void update_weapon();
  // The drops (par_item_drop) whose boxes meet the attraction circle, nearest first.
  void attractDrops();
  // Regains stamina (0.25 per frame unit) up to StaminaMax.
  void regainStamina();
  // The damage contract's check; false when the player died in it.
  bool takeHits(bool hazards);

  // DamageVictim
  void hurt_event(Instance& hitter) override;
  void event_dead() override;
  double facing() const override { return direction; }
  void setFacing(double degrees) override;
  std::string_view victimState() const override { return stateName(); }
  void changeVictimState(std::string_view s) override { StateMachine_.changeNamed(s); }

  DungeonPlayerInput input;

  // The contract's fields (health, invulnerability, knock-back), reachable by name as well.
  DamageVictim& victimPart() { return *this; }
  FW_FIELD_AT(Health, victimPart().Health);
  FW_FIELD(double, healthMax, 20);
  FW_FIELD(double, Stamina, 100);
  FW_FIELD(double, StaminaMax, 100);
  FW_FIELD(double, recoverySpd_stamina, 0.25);  // per frame unit
  FW_FIELD_AT(KnockbackTime, victimPart().KnockbackTime);
  FW_FIELD_AT(invTime, victimPart().invTime);
  FW_FIELD_AT(invTimer, victimPart().invTimer);
  FW_FIELD_AT(knockbackTimer, victimPart().knockbackTimer);
  FW_FIELD_AT(knockbackSpd_self, victimPart().knockbackSpd_self);
  FW_FIELD(double, moveSpeed, 0);  // idle 0, run and getBullet 1, roll 2 (pixels per frame unit)
  FW_FIELD(double, moderate, 1);   // speed factor others lower (the liquid charge)
  FW_FIELD(double, acc_ice, 0.01);
  FW_FIELD(double, rotationRatio, 1);  // fraction of the remaining turn taken per step when aiming
  FW_FIELD(bool, rollable, true);
  FW_FIELD(double, remainderRollDistance, kRollLength);
  FW_FIELD(double, direction, 0);       // facing and aim, degrees, unwrapped (may leave 0 .. 360)
  FW_FIELD(double, direction_move, 0);  // the walk's or roll's direction
  FW_FIELD(double, hSpeed, 0);
  FW_FIELD(double, vSpeed, 0);
  FW_FIELD(double, horizontal, 0);
  FW_FIELD(double, vertical, 0);
  FW_FIELD(double, InputDirection, 0);
  FW_FIELD(double, InputMagnitude, 0);
  FW_FIELD(double, drawX, 0);
  FW_FIELD(double, drawY, 0);
  FW_FIELD(double, bottomDev, 8);  // half the box's height: the body centre above the feet
  FW_FIELD(double, localImage, 0);
  FW_FIELD(InstanceId, lastCheck, kNoInstance);
  FW_FIELD(std::string, weapon, "gun_babo");
  FW_FIELD(InstanceId, weaponIns, kNoInstance);
  FW_FIELD(bool, isAttack, false);
  FW_FIELD(double, flash, 0);
  FW_FIELD(bool, drawSelf, true);
  FW_FIELD(int, spr_getBullet, -4);
  FW_FIELD(double, getBulletInd, 0);
  FW_FIELD(double, sfx_roll, -4);
  FW_FIELD(bool, magnitude_cursor, false);
  FW_FIELD(bool, gunFireable, true);  // cleared by the states that hold the gun

  std::map<std::string, int, std::less<>> sprites;  // state name -> sprite

 private:
  void addStates();
  void showSprite(int sprite);
  void walkStep();
  void rollEnter();
  void footstep();
  void drawPickup();
  void makeLights();

  TypedStateMachine<State, Trigger> StateMachine_{kStateNames, kTriggerNames};
  lights::LightId light_{};        // the shadowed glow on obj_bulb's renderer
  lights::OverlayId lightOver_{};  // its shadowless twin on obj_bulb_over's
  std::vector<InstanceId> slowSources_;  // scratch of one slowing sum: the sources counted
};

// Whether any dungeon player exists, and the first one (nullptr without).
obj_player_dungeonGame* dungeonPlayer();

}  // namespace fw::game
