#pragma once
// obj_lighting_indoor: the time of day of a room under a roof. One instance belongs to its
// room (depth -9999). Its own schedule of eight keys gives the room's tint and darkness;
// daylight patches (obj_lighting_project and its children) are cut out of that darkness at
// full strength and then laid over the room in their own colour; lamps glow at night.
//
// Draw: a lost surface is made again and that frame shows no light; else the fill, the
// cut-outs, the surface over the room, then over the room (not into the surface) each light
// entity: a plain patch tinted at its darkness with ordinary blending, a fading patch added
// at half its darkness, any other (a lamp's glow) tinted at darkness_point.
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "game/core/lighting/schedule.hpp"

namespace fw::game {

class obj_lighting_indoor : public Instance {
  FW_OBJECT(obj_lighting_indoor, Instance)
 public:
    void create() override;
  void step() override;
  void draw() override;
  void cleanUp() override;
  void updateLight(double gameTime);

  FW_FIELD(int, ambientLight_surface, -1);
  FW_FIELD(int, light_color, c_white);
  FW_FIELD(double, darkness, 0);
  FW_FIELD(int, c_light_1, IndoorColours{}.c[0]);
  FW_FIELD(int, c_light_2, IndoorColours{}.c[1]);
  FW_FIELD(int, c_light_3, IndoorColours{}.c[2]);
  FW_FIELD(int, c_light_4, IndoorColours{}.c[3]);
  FW_FIELD(int, c_light_5, IndoorColours{}.c[4]);
  FW_FIELD(int, c_light_6, IndoorColours{}.c[5]);
  FW_FIELD(double, darkness_point, 0);
  FW_FIELD(double, maxDarkness_point, 0.8);
};

}  // namespace fw::game
