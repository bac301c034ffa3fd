#pragma once
// obj_enemy_scapegoat: a small melee enemy on the shared behaviour frame. Near the player it
// stands still for a warning, winds up and makes a short homing dash that hurts through an
// invisible hit area; then it rests and starts over.
//
//   "attack_judgment" -> "idle_warning" (idleTime, standing and facing the player)
//     -> "attack_start" (one loop of the wind-up; no knock-back from here)
//     -> "attack" (DashSpd a frame unit, turning toward the player by at most AngleSpd a
//        frame unit, until a wall stops it or it is past dashDistance from its start)
//     -> "attack_end" (slides on through its first three frames; knock-back again at the end
//        of its loop) -> "idle"
//
// The dash's hit area is a par_hurtPlayer that follows the body with the quadrant's frame of
// spr_enemy_scapegoat_damageMask and the body's damage (with its "Damage" bonus); it survives
// touching the player (the player's invulnerability keeps one dash from hurting twice) and
// goes with the dash's end or the scapegoat. Attack effects are sheets of four quadrant
// groups drawn over the body. Pace values take the "GlobalAcceleration" bonus, except the
// dash effect's own frame counter.
//
// Sprite variants: "idle" and "tracking" pick their variant 1 in 8 on entry and at each
// completed loop; "wander" and "idle_warning" 1 in 8 on entry and 20 in 100 at each loop.
#include <string>
#include <string_view>

#include "game/dungeon/enemies/base/enemy_behaviour.hpp"

namespace fw::game {

class obj_enemy_scapegoat : public EnemyBehaviour {
  FW_OBJECT(obj_enemy_scapegoat, EnemyBehaviour)
 public:
  obj_enemy_scapegoat();

  FW_FIELD(double, dashDistance, 100);  // px: the longest dash
  FW_FIELD(InstanceId, damageIns);      // the dash's hit area while it exists
  FW_FIELD(int, caridnalDir, 0);        // quadrant of direction, 0..3 (exactly 0 degrees: 3)
  FW_FIELD(double, xStart, 0);          // where the dash began
  FW_FIELD(double, yStart, 0);
  FW_FIELD(double, localImage_effect, 0);  // the dash effect's frame

  void create() override;
  void endStep() override;
  void destroyEvent() override;

  // The quadrant index of a direction in degrees.
  static int quadrantOf(double direction);

 protected:
  int kindSprite(std::string_view state, bool atLoop) override;
  std::string firstAttackState() const override { return "idle_warning"; }
  void addKindStates() override;

 private:
  void facePlayer();
  void quadrant() { caridnalDir = quadrantOf(direction); }
  // One step of DashSpd along direction, against walls; true when a wall stopped it.
  bool dashMove();
  void placeHitArea();
  void dropHitArea();
  void drawEffect(int sheet, double frame);
};

}  // namespace fw::game
