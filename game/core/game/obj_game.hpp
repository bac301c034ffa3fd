#pragma once
// obj_game: the game manager, placed in room_parent (which Play and Continue travel to) and
// alive until the game ends or restarts.
//
//   create      turns the save document into the run state (see obj_game.cpp for the order)
//   step        the frame-time factor first; on the first step, the first room of the run
//   end step    the menu keys (book menu, dungeon pause menu), once those exist
//   room start  a town player in every room; the town path grid on the first entry to
//               room_huge
//   alarm 0     pauseable again (armed for 3 frames by windows that close)
//
// Pause protocol for modal windows: modal_open() saves global.gamePause and
// global.timeFlow, pauses the game and stops the clock; modal_close() restores them. Windows
// may nest: only the outermost close restores, so closing every window always leaves the
// state the first one found.
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

class obj_game : public Instance {
  FW_OBJECT(obj_game)
 public:
  obj_game() { persistent = true; }
  void create() override;
  void step() override;
  void roomStart() override;
  void alarmEvent(int n) override;
  void cleanUp() override;
  void bindFields(Fields& f) override;

  bool init = false;
  bool pauseable = true;
  bool gamePause_previous = false;
  bool timeFlow_previous = true;
  int modalDepth = 0;

 private:
  void firstStep();
  void developerKeys();
};

// The pause protocol (no-ops while no game manager exists, as on the title).
void modal_open();
void modal_close();

// The comfort of a shop layout record: each piece's "Comfort_Value", in member order,
// capped at global.ComfortValue_max after each addition.
double layoutComfort(const Value& layout);

}  // namespace fw::game
