/*
 * Turns a key press on the title into the move to room_parent. Both choices end in play, which
 * sets the target room and then starts the transition; continuing loads the save before that.
 */
#include "game/core/title/obj_title_controller.hpp"

#include "engine/input/devices.hpp"
#include "engine/input/keycodes.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/core/globals.hpp"
#include "game/core/persistence/obj_save_and_load.hpp"
#include "game/core/persistence/save_file.hpp"

namespace fw::game {

void obj_title_controller::play() {
  int parent = rt().findRoom("room_parent");
  // Without that room nothing changes: no target is set and no transition starts.
  if (parent < 0) return;
  global.target_room = parent;
  createTransition();
}

void obj_title_controller::continueGame() {
  if (!saveFileExists()) return;
  // Loaded before the room change, so that objects made there read the stored values instead of
  // the defaults.
  global.Save->load();
  play();
}

void obj_title_controller::step() {
  input::Devices* dev = input::Devices::currentPtr();
  if (!dev) return;
  if (dev->keyboard().pressed(input::vk::Enter)) play();
  else if (dev->keyboard().pressed(input::vk::letter('C'))) continueGame();
}

}  // namespace fw::game
