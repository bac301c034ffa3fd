#pragma once
// obj_processing: the processing manager, one for the run (placed in room_parent; a second
// one removes itself). It owns the timer maps and the grinding queue of
// processing_timers.hpp: create makes both maps with an empty "grinding" map each and an
// empty queue, clean-up lets them go. None of it is saved.
//
// Developer keys (with Shortcut): numpad + opens the grinding panel, numpad - the mixer,
// each only when none is open.
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "game/core/entity/par_entity.hpp"

namespace fw::game {

class obj_processing : public Instance {
  FW_OBJECT(obj_processing, Instance)
 public:
  obj_processing() { persistent = true; }
  void create() override;
  void step() override;
  void cleanUp() override;

 private:
  bool duplicate_ = false;
};

// The machines of the processing room, placed by the room. None is tied to the timers.
//   obj_processing_mixer     stands still; any press of Interact in the room plays its whirl
//                            once; sorted by its feet, 8 pixels in front
//   obj_processing_pipe      the water pulsing along it, always
//   obj_processing_grinding  the mill turning, always
class obj_processing_mixer : public par_entity {
  FW_OBJECT(obj_processing_mixer, par_entity)
 public:
  obj_processing_mixer() { Collider = false; }
  void create() override;
  void step() override;
  void endStep() override;
  void animationEnd() override;
};

class obj_processing_pipe : public par_entity {
  FW_OBJECT(obj_processing_pipe, par_entity)
 public:
  obj_processing_pipe() { Collider = false; }
  void create() override;
};

class obj_processing_grinding : public par_entity {
  FW_OBJECT(obj_processing_grinding, par_entity)
 public:
  void create() override;
};

}  // namespace fw::game
