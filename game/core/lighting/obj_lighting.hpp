#pragma once
// obj_lighting: the town's time of day. One persistent instance (placed in room_parent after
// the game manager, depth -9999) turns the clock into a tint colour and a darkness every
// step (schedule.hpp), paints both into a room-sized light surface each draw, opens a halo
// around the town player at night, lets the lamps' glows show at night and lays the surface
// over the room. In the morning and at dusk it streams slow drifting motes (a persistent
// particle system at depth -10000, above the light) around the player in the two main town
// rooms.
//
// Per step (paused or not): tint, halo strength, lamp opacity; the mote change of the window
// just entered (once a day per window, kept by the four phase flags, which day end clears);
// in room_neighborhood and room_businessRegion the motes' area follows the player, 1.5 views
// each way.
// Room start: the old room's surface goes (the new room's is made at its first draw, so a
// room where the light sleeps, as the night's dungeon, holds none); outside the six mote
// rooms the motes stop and the live ones go; in a mote room they start when it is morning
// or dusk.
// Draw: a missing or lost surface is made first (a room too large for one stays unlit);
// then the fill, the halo (which only takes opacity away: alpha x (1 - a x halo)), the
// glows, and the surface over the room.
// Room controllers switch the whole object off for their room (deactivation); it keeps its
// state while off.
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "game/core/lighting/schedule.hpp"

namespace fw::particles {
class ParticleSystem;
}

namespace fw::game {

class obj_lighting : public Instance {
  FW_OBJECT(obj_lighting, Instance)
 public:
  static constexpr double kDepth = -9999, kMotesDepth = -10000;
  obj_lighting();
  void create() override;
  void step() override;
  void roomStart() override;
  void draw() override;
  void cleanUp() override;

  // The values of the clock's time (what step does, without the motes).
  void updateLight(double gameTime);
  // The mote change of the window `gameTime` lies in, if not made yet today.
  void updateMotes(double gameTime);
  bool motesStreaming() const;
  particles::ParticleSystem* motes() const { return motes_; }
  static bool isMoteRoom(std::string_view room);

  FW_FIELD(int, ambientLight_surface, -1);
  FW_FIELD(int, light_color, c_white);
  FW_FIELD(double, darkness, 0);
  FW_FIELD(double, darkness_night1, 0.42);
  FW_FIELD(double, darkness_night2, 0.65);
  FW_FIELD(int, c_night1, make_colour_rgb(35, 18, 57));
  FW_FIELD(int, c_night2, make_colour_rgb(0, 0, 30));
  FW_FIELD(double, darkness_aperture, 0);
  FW_FIELD(double, maxDarkness_aperture, 0.75);
  FW_FIELD(double, darkness_point, 0);
  FW_FIELD(double, maxDarkness_point, 0.5);
  FW_FIELD(bool, part_morning, false);
  FW_FIELD(bool, part_daytime, false);
  FW_FIELD(bool, part_dusk, false);
  FW_FIELD(bool, part_evening, false);

 private:
  void makeMotes();
  void setStreaming(bool on);
  void followPlayer();
  particles::ParticleSystem* motes_ = nullptr;
  int moteType_ = -1, emitter_ = -1;
  bool streaming_ = false;
};

}  // namespace fw::game
