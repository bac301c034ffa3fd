#pragma once
// Fixed figures that stand in their rooms all day, follow no schedule and answer a chat:
//   obj_manager3..6  shopkeepers: one of a few daily lines at random, a new one drawn after
//                    every chat (obj_manager4 stands behind a counter: the counter mask;
//                    obj_manager5 behind the bun shop's long counter: a mask of its own)
//   obj_manager2     the post clerk: opens the post office's window, then its node; not
//                    there at all until quest "10" has started; its quest sign always shows
// A figure behind a counter stands clear of the counter (so it draws whole, above it on
// screen) and its mask reaches over the counter to the guests' side, where the player's
// reach probe finds it across the counter.
//   obj_manager      the shop manager's fixed figure: her standing sheet, still; from day 2
//                    the day's first chat opens "BeveragesShop_manager3", later ones "..4"
// Depth: the shopkeepers -y, the clerk and the manager's figure by their feet.
#include <string>

#include "engine/runtime/object.hpp"
#include "engine/state/state_machine.hpp"
#include "game/core/entity/par_entity.hpp"

namespace fw::game {

class par_shopkeeper : public par_entity {
  FW_BASE(par_shopkeeper, par_entity)
 public:
  // Sheet, facing, mask sprite ("" for the sheet's own), node stem and highest number ("" for
  // none).
  par_shopkeeper(const char* sprite, double facing, const char* mask, const char* nodeStem, int highest);
  void create() override;
  void step() override;
  void endStep() override;
  void draw() override;
  void interactive_event() override;

  FW_FIELD(double, outlineWidth, 0);
  FW_FIELD(double, localImage, 0);
  FW_FIELD(double, direction, 0);

 protected:
  void drawNextNode();
  void animate();

  const char* spriteName_;
  double facing_;
  const char* mask_;
  const char* nodeStem_;
  int highest_;
};

class obj_manager3 : public par_shopkeeper {
  FW_OBJECT(obj_manager3, par_shopkeeper)
 public:
  obj_manager3() : par_shopkeeper("spr_npc_tuzi", 0, "", "npc_tuzi_daily_", 2) {}
};
class obj_manager4 : public par_shopkeeper {
  FW_OBJECT(obj_manager4, par_shopkeeper)
 public:
  obj_manager4() : par_shopkeeper("spr_npc_baihuli", 270, "spr_npc_counter_mask", "npc_baihuli_daily_", 1) {}
};
class obj_manager5 : public par_shopkeeper {
  FW_OBJECT(obj_manager5, par_shopkeeper)
 public:
  obj_manager5() : par_shopkeeper("spr_npc_xiongmao", 270, "spr_npc_xiongmao_mask", "npc_xiongmao_daily_", 2) {}
};
class obj_manager6 : public par_shopkeeper {
  FW_OBJECT(obj_manager6, par_shopkeeper)
 public:
  obj_manager6() : par_shopkeeper("spr_npc_lang", 180, "", "npc_lang_daily_", 1) {}
};

class obj_manager2 : public par_shopkeeper {
  FW_OBJECT(obj_manager2, par_shopkeeper)
 public:
  obj_manager2() : par_shopkeeper("spr_npc_clerk", 270, "spr_npc_clerk_mask", "", 0) { HasQuest = true; }
  void create() override;
  void endStep() override { par_entity::endStep(); }
  void interactive_event() override;
};

class obj_manager : public par_shopkeeper {
  FW_OBJECT(obj_manager, par_shopkeeper)
 public:
  obj_manager();
  void create() override;
  void step() override;
  void endStep() override { par_entity::endStep(); }
  void interactive_event() override;
  const StateMachine* stateMachine() const override { return &StateMachine_; }

 private:
  StateMachine StateMachine_;
};

}  // namespace fw::game
