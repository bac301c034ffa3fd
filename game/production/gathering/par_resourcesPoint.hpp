#pragma once
// par_resourcesPoint: a tree that gives fruit when the player shakes it. It blocks walkers
// and can always be interacted with (the base's "notic_button_interact" hint).
//
// A tree kind sets its values before creation; a placed tree sets its ID, its key in the
// resource manager's tree timers (the neighbourhood's two trees are 0 and 1). A full tree
// holds maxCount fruits, one over each of its maxCount fall slots, slot i centred at
// x - maxCount * resourceSize / 2 + (i + 0.5) * resourceSize.
//
//   create             slots, hanging places, the fruit's sprite; the slots used and the
//                      fruits left from the tree's timer record, if it has one; its spring
//                      and its crown
//   interactive_event  while fruit is left: one falls from a slot not used yet (its x up to
//                      fallRangeX from the slot's centre) and the first fruit starts the
//                      tree's countdown; always the trunk and the crown squash and spring back
//   draw               the trunk through its spring; without a crown, the fruits still
//                      hanging, at the first `count` hanging places
//
// obj_resourcesPoint_top, the crown, stands just in front of the lowest line a fruit can
// land on and draws itself and the hanging fruit over the player.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/object.hpp"
#include "game/core/entity/par_entity.hpp"
#include "game/core/fx/sprite_effect.hpp"

namespace fw::game {

class par_resourcesPoint : public par_entity {
  FW_OBJECT(par_resourcesPoint, par_entity)
 public:
  par_resourcesPoint() {
    Collider = true;
    InteractiveEvent = true;
  }
  FW_FIELD(double, resourceSize, 16);   // width of a fall slot
  FW_FIELD(double, fallRangeX, 7);      // a fruit lands this far left or right of its slot
  FW_FIELD(double, fallRangeY, 5);      // and this far above or below the landing line
  FW_FIELD(std::string, resourceID, "");
  FW_FIELD(int, maxCount, 0);           // fruits on a full tree, and fall slots
  FW_FIELD(double, fallStartY, 0);      // a fruit starts this far above the origin
  FW_FIELD(double, fallEndY, 14);       // the landing line, below the origin
  FW_FIELD(std::string, onTreePos, "0,0:");  // hanging places "dx,dy:dx,dy:..."
  FW_FIELD(std::string, topSprite, "");  // the crown's sprite; "": the tree draws its fruit
  FW_FIELD(int, ID, -1);
  FW_FIELD(int, count, 0);              // fruits still hanging
  FW_FIELD(InstanceId, crown);

  std::vector<double> fallPosX;
  std::vector<std::pair<double, double>> hanging;  // onTreePos parsed
  std::vector<int> fallPosX_used;
  int resourceSpr = -1;
  Sprite_Effect sprite;
  double squashDamping = 0.2;  // the shake's spring

  void create() override;
  void step() override;
  void draw() override;
  void interactive_event() override;
  void resourcePointTimer_add();
  // The fruits still hanging, drawn at the first `count` hanging places.
  void drawFruit() const;
};

// The apple tree of the town: three apples ("33") from slots at x - 16, x and x + 16.
class obj_resourcesPoint_appalTree : public par_resourcesPoint {
  FW_OBJECT(obj_resourcesPoint_appalTree, par_resourcesPoint)
 public:
  obj_resourcesPoint_appalTree();
  void create() override;
};

// An earlier tree: no crown, it always draws its own fruit, and a softer shake (damping
// 0.1). The town's trees use par_resourcesPoint.
class par_resourcesPoint_old : public par_resourcesPoint {
  FW_OBJECT(par_resourcesPoint_old, par_resourcesPoint)
 public:
  par_resourcesPoint_old() { squashDamping = 0.1; }
  void create() override;
};

class obj_resourcesPoint_top : public Instance {
  FW_OBJECT(obj_resourcesPoint_top, Instance)
 public:
  FW_FIELD(InstanceId, resourcesPoint);  // its tree
  FW_FIELD(bool, init, false);
  Sprite_Effect sprite;
  void step() override {}
  void draw() override;
  void init_function();
};

// "dx,dy:dx,dy" into pairs; nothing when a pair is not two numbers.
std::optional<std::vector<std::pair<double, double>>> treePositions(const std::string& cell);

}  // namespace fw::game
