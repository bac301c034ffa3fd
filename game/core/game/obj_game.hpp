#pragma once
// obj_game: the game manager, placed in room_parent (which Play and Continue travel to) and
// alive until the game ends or restarts.
//
//   create      the core's run state (frame, travel, pause protocol), then every module's
//               run state seeded from the save document, in module order (core/module.hpp)
//   step        the frame-time factor first; on the first step, the modules' first-step
//               hooks (the town picks the first room of the run)
//   end step    the menu keys: "Menu" or "BackPack" pressed this frame while pauseable,
//               with no dialogue box and no wipe, asks the windows that registered an
//               opener (contracts/services.hpp: the dungeon pause menu in room_Dungeon,
//               the book menu elsewhere), after every instance has had its step
//   room start  the modules' room-start hooks (the town: a town player in every room, the
//               town path grid on the first entry to room_huge)
//   clean up    the modules' run state that ends with the game
//   alarm 0     pauseable again (armed for 3 frames by windows that close)
//
// Pause protocol for modal windows: modal_open() saves coreGlobal.gamePause and
// coreGlobal.timeFlow, pauses the game and stops the clock; modal_close() restores them. Windows
// may nest: only the outermost close restores, so closing every window always leaves the
// state the first one found.
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/globals.hpp"

namespace fw::game {

class obj_game : public Instance {
  FW_OBJECT(obj_game, Instance)
 public:
  obj_game() { persistent = true; }
  void create() override;
  void step() override;
  void endStep() override;
  void roomStart() override;
  void alarmEvent(int n) override;
  void cleanUp() override;

  FW_FIELD(bool, init, false);
  FW_FIELD(bool, pauseable, true);
  FW_FIELD(bool, gamePause_previous, false);
  FW_FIELD(bool, timeFlow_previous, true);
  int modalDepth = 0;

 private:
  void firstStep();
  void developerKeys();
  void menuKeys();
};

// The frame-time factor of this frame as every mover and timer sees it (coreGlobal.Delta_time):
// the runtime's factor, at most kMaxFrameFactor. A stalled frame (a window dragged, a slow
// disk) then moves things no further than three frames would, so a walker at 2 pixels per
// frame unit cannot jump across a 16-pixel wall.
inline constexpr double kMaxFrameFactor = 3;
double frameFactor(const Runtime& rt);

// The pause protocol (no-ops while no game manager exists, as on the title).
void modal_open();
void modal_close();

}  // namespace fw::game
