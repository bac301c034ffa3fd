#pragma once
// Room controllers of the town: each switches the interface, the clock and the day-night
// light for the room it stands in. (The player's room has its own, rooms/.)
//
//   obj_livingroom_2F_controller  create: hides "ChineseOnly"; first step: the day-night
//                                 light off; room end: back on
//   obj_neighborhood_controller   create: hides "ChineseOnly"
//   obj_trainstation_controller   create: HUD off, clock stopped, guide off, "ChineseOnly"
//                                 hidden; room end: HUD on and clock running, whatever they
//                                 were before; interface draw: the movement key hints while
//                                 guide is set (nothing in the game sets it; quest data may)
//
// The "ChineseOnly" layer is decoration the story shows elsewhere; these rooms hide it in
// every language, Chinese too. A room without it says so in one debug line.
#include <array>
#include <string_view>

#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "game/ui/input/input_globals.hpp"

namespace fw {
class Runtime;
}

namespace fw::game {

class obj_livingroom_2F_controller : public Instance {
  FW_OBJECT(obj_livingroom_2F_controller, Instance)
 public:
  void create() override;
  void step() override;
  void roomEnd() override;
  void draw() override {}

 private:
  bool started_ = false;
};

class obj_neighborhood_controller : public Instance {
  FW_OBJECT(obj_neighborhood_controller, Instance)
 public:
  void create() override;
  void draw() override {}
};

class obj_trainstation_controller : public Instance {
  FW_OBJECT(obj_trainstation_controller, Instance)
 public:
  void create() override;
  void roomEnd() override;
  void draw() override {}
  void drawGui() override;

  FW_FIELD(bool, guide, false);  // draws the movement key hints while set
};

// The station's three key hints, right to left: text key and glyph sprite for an input
// source and pad family (a pad of another family, or no source: the keyboard's glyphs).
struct GuideHint {
  std::string_view textKey;
  std::string_view glyph;
  double glyphScale;
};
std::array<GuideHint, 3> trainstationHints(InputSource source, std::string_view padFamily);

// Hides the room's layer "ChineseOnly"; false (and a debug line naming the room) without one.
bool hideChineseOnly(Runtime& rt, std::string_view who);
// The town's day-night light (obj_lighting) on or off; nothing while the game has none.
void setDayLightActive(Runtime& rt, bool on);

}  // namespace fw::game
