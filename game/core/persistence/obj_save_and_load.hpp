#pragma once
// obj_save_and_load: the start-up controller, placed on the title and alive for the whole
// run. Its create event builds, in this order: the settings document (loaded at once from
// "config.ssave"), the save document (defaults only: the title's Continue loads it), the
// eight data tables, and the dungeon's room prefabs. Its clean-up (game end or restart)
// drops all of them.
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

class obj_save_and_load : public Instance {
  FW_OBJECT(obj_save_and_load, Instance)
 public:
  obj_save_and_load() { persistent = true; }
  void create() override;
  void cleanUp() override;
};

// Whether the save document's file exists (the title offers Continue then): "save.ssave", or
// a logged-in account's "save/save_account_<name>save.ssave".
bool saveFileExists();

}  // namespace fw::game
