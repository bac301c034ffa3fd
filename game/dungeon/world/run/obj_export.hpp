#pragma once
// obj_export: the floor's way out, standing in the finish room (a prefab cell names it) or
// where a defeated boss began. A world entity the player's probe takes (InteractiveEvent)
// that blocks walking (Collider).
//
//   ready       spr_export, frame 1 while the probe selects it, frame 0 otherwise
//   animating   Interact: the dialogue at StartNode unless "empty"; then, once, the player
//               steps in: spr_export_trigger plays from its start (held while the game is
//               paused), the dungeon player hidden and locked ("to_lock"), its gun hidden and
//               unable to fire, the gun's ammo pack hidden
//   used        at the animation's end: held on its last frame; the run is counted
//               (carry_back: the exit's row), then the run summary is made on "Instances"
//               and set up from the run's pickups
#include "engine/runtime/object.hpp"
#include "game/core/entity/par_entity.hpp"

namespace fw::game {

class obj_export : public par_entity {
  FW_OBJECT(obj_export, par_entity)
 public:
  static constexpr const char* kIdleSprite = "spr_export";
  static constexpr const char* kTriggerSprite = "spr_export_trigger";

  obj_export() {
    Collider = true;
    InteractiveEvent = true;
  }
  void create() override;
  void step() override;
  void animationEnd() override;
  void interactive_event() override;
  void notic_button() override;

  FW_FIELD(bool, animation, false);    // used (the animation began)
  FW_FIELD(bool, inAnimation, false);  // the animation runs
};

}  // namespace fw::game
