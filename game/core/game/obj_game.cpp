#include "game/core/game/obj_game.hpp"

#include <algorithm>

#include "engine/core/random.hpp"
#include "engine/input/devices.hpp"
#include "engine/input/keycodes.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/game/day_end.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/core/globals.hpp"
#include "game/core/module.hpp"
#include "game/core/persistence/save_file.hpp"
#include "game/core/persistence/saved_values.hpp"

namespace fw::game {

double frameFactor(const Runtime& rt) { return std::min(rt.deltaFactor(), kMaxFrameFactor); }

void obj_game::create() {
  SaveFile& save = *coreGlobal.Save;
  // A fresh random sequence and fresh named streams (random_streams.hpp), all from the run
  // seed when given.
  randomize();
  // Frame and pause.
  coreGlobal.Delta_time = frameFactor(runtime());
  coreGlobal.Shortcut = false;
  coreGlobal.gamePause = false;
  coreGlobal.cameraFollow = InstanceId();
  // Travel: none yet.
  coreGlobal.target_room = -1;
  coreGlobal.target_x = -1;
  coreGlobal.target_y = -1;
  coreGlobal.target_direction = 0;
  init = false;
  // Pause protocol.
  pauseable = true;
  gamePause_previous = false;
  timeFlow_previous = true;
  modalDepth = 0;
  // Every module's run state from the save, in module order: its saved values that the game
  // start reads, then the rest of its seeding.
  for (const GameModule& m : gameModules()) {
    if (m.savedValues) readSavedValues(save, m.savedValues(), SaveReader::GameStart);
    if (m.seedFromSave) m.seedFromSave(save);
  }
}

void obj_game::step() {
  coreGlobal.Delta_time = frameFactor(runtime());
  if (!init) firstStep();
  developerKeys();
}

void obj_game::firstStep() {
  init = true;
  forEachModule(&GameModule::firstStep, runtime());
}

void obj_game::developerKeys() {
  if (!coreGlobal.Shortcut) return;
  input::Devices* dev = input::Devices::currentPtr();
  if (!dev) return;
  const input::Keyboard& kb = dev->keyboard();
  if (kb.pressed(input::vk::letter('T'))) dayEnd();
}

void obj_game::endStep() { menuKeys(); }

void obj_game::menuKeys() {
  const input::Verbs* verbs = input::Verbs::currentPtr();
  if (!verbs || !pauseable) return;
  // The dialogue box belongs to the story module: known here by name only.
  const int textbox = keptObject<"obj_textbox">();
  if ((textbox >= 0 && runtime().exists(textbox)) || runtime().exists<obj_transition>()) return;
  for (const char* verb : {"Menu", "BackPack"})
    if (verbs->pressed(verb) && openMenuFor(verb)) return;
}

void obj_game::roomStart() { forEachModule(&GameModule::roomStart, runtime()); }

void obj_game::alarmEvent(int n) {
  if (n == 0) pauseable = true;
}

void obj_game::cleanUp() { forEachModule(&GameModule::clearRunState); }


void modal_open() {
  obj_game* g = rt().first<obj_game>();
  if (!g) return;
  if (g->modalDepth++ == 0) {
    g->gamePause_previous = coreGlobal.gamePause;
    g->timeFlow_previous = coreGlobal.timeFlow;
  }
  coreGlobal.gamePause = true;
  coreGlobal.timeFlow = false;
}

void modal_close() {
  obj_game* g = rt().first<obj_game>();
  if (!g) return;
  if (g->modalDepth > 0 && --g->modalDepth > 0) return;  // an outer window is still open
  coreGlobal.gamePause = g->gamePause_previous;
  coreGlobal.timeFlow = g->timeFlow_previous;
}

}  // namespace fw::game
