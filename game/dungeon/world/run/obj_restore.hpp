#pragma once
// obj_restore: a health drop. It flies only to a hurt player: one on its way stops where it
// is when the player has been healed meanwhile (its speed kept for the next start).
// Collected, it gives `recovery` health, never above the player's maximum. A still picture;
// no sound.
#include "game/dungeon/world/run/par_item_drop.hpp"

namespace fw::game {

class obj_restore : public par_item_drop {
  FW_OBJECT(obj_restore, par_item_drop)
 public:
  void create() override;
  void attract_condition() override;
  bool contact_event() override;

  FW_FIELD(double, recovery, 1);
};

// Makes a health drop at (x, y) on "Instances".
InstanceId create_restore(double x, double y);

}  // namespace fw::game
