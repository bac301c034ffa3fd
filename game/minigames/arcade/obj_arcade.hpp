#pragma once
// The arcade's world objects.
//
//   obj_arcade                 the flappy machine: Interact takes the player to
//                              room_flappychicken, remembering where it stood and faced so the
//                              game's Back returns it there (in room_huge); a white outline
//                              while it is in reach
//   obj_gameCenter_controller  the game centre's own neon light: the day-night light off from
//                              its first step, back on when the room ends
//   obj_gameCenter_table       a cabinet table that sorts by its top edge, so a player standing
//                              at its front draws over it
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "game/core/entity/par_entity.hpp"

namespace fw::game {

class obj_arcade : public par_entity {
  FW_OBJECT(obj_arcade, par_entity)
 public:
  obj_arcade();
  void interactive_event() override;
  void draw() override;
};

class obj_gameCenter_controller : public Instance {
  FW_OBJECT(obj_gameCenter_controller, Instance)
 public:
  void step() override;
  void roomEnd() override;
  void draw() override {}

 private:
  bool started_ = false;
};

class obj_gameCenter_table : public par_entity {
  FW_OBJECT(obj_gameCenter_table, par_entity)
 public:
  obj_gameCenter_table();
  void endStep() override;
  void notic_button() override {}
};

}  // namespace fw::game
