#pragma once
// obj_impulseLight: plays the dungeon's looping track for as long as the room that holds
// it lives (the music controller itself plays nothing in the dungeon). It follows the
// controller's developer mute by gain alone, so the track keeps its place while muted.
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

class obj_impulseLight : public Instance {
  FW_OBJECT(obj_impulseLight, Instance)
 public:
  obj_impulseLight() { depth = -9998; }
  void create() override;
  void step() override;
  void draw() override {}
  void cleanUp() override;

  // Low priority: any other sound may take its voice when voices run short.
  static constexpr int kPriority = 1;

  FW_FIELD(double, audio_playing, -4);  // the playing instance of the track (a voice id as a number)
};

}  // namespace fw::game
