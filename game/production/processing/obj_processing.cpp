/*
 * Sets up the processing timers and the grinding queue for a run, opens two panels from developer
 * keys and animates the room's machines. The manager's create fills productionGlobal and its
 * clean-up empties it; neither completes a timer. The machines share no state with the manager:
 * the mixer waits for a key press, while the pipe and the mill run from creation.
 */
#include "game/production/processing/obj_processing.hpp"

#include "engine/gfx/draw.hpp"
#include "engine/input/devices.hpp"
#include "engine/input/keycodes.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/globals.hpp"
#include "game/production/processing/obj_grinding.hpp"
#include "game/production/processing/obj_mixer.hpp"
#include "game/production/production_globals.hpp"

namespace fw::game {

namespace {

// Opens a panel unless one is open; the panel sets its own depth when it is made.
void openPanel(Runtime& rt, int object) {
  if (object < 0 || rt.exists(object)) return;
  rt.instance_create_depth(0, 0, 0, object);
}

}  // namespace

void obj_processing::create() {
  // The count includes this instance, so 2 means an older manager exists. The flag is set before
  // the destroy so that clean-up can tell the two apart.
  if (runtime().count<obj_processing>() > 1) {
    duplicate_ = true;
    instance_destroy();
    return;
  }
  productionGlobal.processingTimer_all.clear();
  productionGlobal.processingTimer_today.clear();
  // Indexing a std::map inserts an empty entry, so the kind is there before its first timer.
  productionGlobal.processingTimer_all["grinding"];
  productionGlobal.processingTimer_today["grinding"];
  productionGlobal.grinding.clear();
}

void obj_processing::step() {
  if (!coreGlobal.Shortcut) return;
  input::Devices* dev = input::Devices::currentPtr();
  if (!dev) return;
  if (dev->keyboard().pressed(input::vk::Add)) openPanel(runtime(), obj_grinding::objectIndex());
  if (dev->keyboard().pressed(input::vk::Subtract)) openPanel(runtime(), obj_mixer::objectIndex());
}

void obj_processing::cleanUp() {
  if (duplicate_) return;  // the maps are the first manager's
  productionGlobal.processingTimer_all.clear();
  productionGlobal.processingTimer_today.clear();
  productionGlobal.grinding.clear();
}

void obj_processing_mixer::create() {
  par_entity::create();
  sprite_index = sprite_find("spr_processing_mixer");
  image_speed = 0;
  image_index = 0;
}

void obj_processing_mixer::step() {
  par_entity::step();
  const input::Verbs* verbs = input::Verbs::currentPtr();
  if (verbs && verbs->pressed("Interact")) image_speed = 1;  // one whirl, wherever the player stands
}

// A bottom edge at 200 gives depth -208.
void obj_processing_mixer::endStep() { depth = -bboxBottom(*this) - 8; }

void obj_processing_mixer::animationEnd() {
  // Without this stop the animation would go on repeating after one press.
  image_speed = 0;
  image_index = 0;
}

void obj_processing_pipe::create() {
  par_entity::create();
  sprite_index = sprite_find("spr_processing_pipe");
  image_speed = 1;
}

void obj_processing_grinding::create() {
  par_entity::create();
  sprite_index = sprite_find("spr_processing_grinding");
  image_speed = 1;
}

}  // namespace fw::game
