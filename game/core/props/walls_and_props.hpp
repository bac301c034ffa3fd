#pragma once
// Walls and small props that give rooms their solid walls, their floor layering and their
// town signs.
//
//   par_wall               a solid entity; the dungeon's movers treat its descendants as walls
//   obj_wall               a placed wall block
//   obj_carpet             drawn just above the ground tiles: at creation its depth is one less
//                          than the layer "Tiles_Ground"'s (a room without that layer keeps
//                          the depth it was created at, with a debug line)
//   obj_cabinet            a solid prop sorted by its foot: depth -y every end step
//   obj_introduction       a town sign: not solid, interactive; Interact opens its StartNode,
//                          and its key hint always reads "notic_button_interact"
//   obj_introduction_door  a floor trigger: while its StartNode is set, the player's point
//                          stepping into its shape opens the node once; it opens again only
//                          after the player has stepped off (collision clears) and back on
//
// Each prop shows the sprite named after it ("spr_" and its name without "obj_") when the
// sprite set has one.
#include <string_view>

#include "engine/runtime/object.hpp"
#include "game/core/entity/par_entity.hpp"

namespace fw::game {

class par_wall : public par_entity {
  FW_OBJECT(par_wall, par_entity)
};

class obj_wall : public par_wall {
  FW_OBJECT(obj_wall, par_wall)
 public:
  obj_wall();
};

class obj_carpet : public Instance {
  FW_OBJECT(obj_carpet, Instance)
 public:
  obj_carpet();
  void create() override;
};

class obj_cabinet : public par_entity {
  FW_OBJECT(obj_cabinet, par_entity)
 public:
  obj_cabinet();
  void endStep() override { depth = -y; }
};

class obj_introduction : public par_entity {
  FW_OBJECT(obj_introduction, par_entity)
 public:
  obj_introduction();
  void notic_button() override;
};

class obj_introduction_door : public par_entity {
  FW_OBJECT(obj_introduction_door, par_entity)
 public:
  obj_introduction_door();
  void step() override;

  FW_FIELD(bool, collision, false);  // the player stands on the trigger
};

// The sprite of that name, -1 when the sprite set has none (the instance then draws nothing).
int propSprite(std::string_view name);

}  // namespace fw::game
