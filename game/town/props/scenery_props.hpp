#pragma once
// Scenery props of the town: their drawing order, their solidity, a time-of-day frame, or
// the pieces they set out around themselves. Each shows the sprite named after it ("spr_"
// and its name without "obj_").
//
//   object                       solid  depth
//   obj_flower_7                 no     -y
//   obj_bridge_neighborhood      no     -y     (walked over: the stream's cells below are open)
//   obj_stairs_livingroom_wall   yes    -y
//   obj_resort_nursingHome_0     yes    base rule (minus the bottom of its box)
//   obj_shadow_myroom            -      over the room, translucent; frame 1 (the evening's
//                                       blue) from 18:30, frame 0 (nothing) before
//   obj_postOffice_counter_0     yes    base rule; sets out the lamp (x - 46, y - 20), the
//                                       envelope (x + 20, y - 42) and the plant (x + 41, y - 56)
//   obj_postOffice_lamp          no     the counter's depth - 1
//   obj_postOffice_envelope, obj_postOffice_plant_0   no   base rule
//   obj_bunShop_counter_0        yes    base rule; sets out the sack (x - 7, y - 82), the
//                                       warming cabinet (x + 3, y - 70), the register
//                                       (x - 1, y - 54) and the steamers (x - 9, y - 56),
//                                       (x - 19, y - 15)
//   obj_bunShop_paperSack .. obj_bunShop_steamer_1   no   the counter's depth - 1 .. - 5
//
// A counter piece draws over "its" counter, the first counter of its kind in the room, in a
// fixed order whatever its y; without a counter it sorts by its own -y.
#include <string_view>

#include "engine/runtime/object.hpp"
#include "game/core/entity/par_entity.hpp"

namespace fw::game {

// A prop sorted by its foot (depth -y every end step).
class ScenerySortedByFoot : public par_entity {
  FW_BASE(ScenerySortedByFoot, par_entity)
 public:
  void endStep() override { depth = -y; }
};

class obj_flower_7 : public ScenerySortedByFoot {
  FW_OBJECT(obj_flower_7, ScenerySortedByFoot)
 public:
  obj_flower_7();
};

class obj_bridge_neighborhood : public ScenerySortedByFoot {
  FW_OBJECT(obj_bridge_neighborhood, ScenerySortedByFoot)
 public:
  obj_bridge_neighborhood();
};

class obj_stairs_livingroom_wall : public ScenerySortedByFoot {
  FW_OBJECT(obj_stairs_livingroom_wall, ScenerySortedByFoot)
 public:
  obj_stairs_livingroom_wall();
};

class obj_resort_nursingHome_0 : public par_entity {
  FW_OBJECT(obj_resort_nursingHome_0, par_entity)
 public:
  obj_resort_nursingHome_0();
  void create() override { par_entity::create(); }  // nothing of its own
};

class obj_shadow_myroom : public Instance {
  FW_OBJECT(obj_shadow_myroom, Instance)
 public:
  static constexpr double kDepth = -10500;  // over the room and its overhangs
  static constexpr double kAlpha = 0.35;    // the evening frame is solid blue: a tint
  obj_shadow_myroom();
  void create() override;
  void step() override;
};

// A piece set out on a counter: depth = the counter's depth - order, every end step.
class CounterPiece : public par_entity {
  FW_BASE(CounterPiece, par_entity)
 public:
  void endStep() override;

 protected:
  CounterPiece(std::string_view sprite, int counterObject, int order);

 private:
  int counterObject_;
  int order_;
};

class obj_postOffice_counter_0 : public par_entity {
  FW_OBJECT(obj_postOffice_counter_0, par_entity)
 public:
  obj_postOffice_counter_0();
  void create() override;
};

class obj_postOffice_lamp : public CounterPiece {
  FW_OBJECT(obj_postOffice_lamp, CounterPiece)
 public:
  obj_postOffice_lamp();
};

class obj_postOffice_envelope : public par_entity {
  FW_OBJECT(obj_postOffice_envelope, par_entity)
 public:
  obj_postOffice_envelope();
};

class obj_postOffice_plant_0 : public par_entity {
  FW_OBJECT(obj_postOffice_plant_0, par_entity)
 public:
  obj_postOffice_plant_0();
};

class obj_bunShop_counter_0 : public par_entity {
  FW_OBJECT(obj_bunShop_counter_0, par_entity)
 public:
  obj_bunShop_counter_0();
  void create() override;
};

#define FW_BUN_PIECE_(Name)        \
  class Name : public CounterPiece { \
    FW_OBJECT(Name, CounterPiece)    \
   public:                           \
    Name();                          \
  }
FW_BUN_PIECE_(obj_bunShop_paperSack);
FW_BUN_PIECE_(obj_bunShop_thermalCabinet);
FW_BUN_PIECE_(obj_bunShop_cashRegister);
FW_BUN_PIECE_(obj_bunShop_steamer_0);
FW_BUN_PIECE_(obj_bunShop_steamer_1);
#undef FW_BUN_PIECE_

}  // namespace fw::game
