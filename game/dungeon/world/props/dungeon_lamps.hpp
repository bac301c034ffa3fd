#pragma once
// The wall lamps of the night's rooms, one kind per wall they hang on (children of
// obj_light_dungeon). Created, a lamp puts the lighting's glow marker (obj_lighting_lamp) on
// "Instances" at its bulb, draws its fixture with the lit bulb in it, and makes its two lights at one point (light_creat): `light` on the shadow-
// casting host (obj_bulb), `light_over` on the overlay host (obj_bulb_over), both
// spr_glow_big frame 0 at scale 0.25 and alpha 0.5. light_destroy takes both out (culling a
// lamp calls both methods); clean-up does too. The lights stay where they were made.
//
//   lamp                        bulb at        lights at
//   obj_light_dungeon_top       (x + 8, y + 9)   (x + 8, y + 20)
//   obj_light_dungeon_bottom    (x + 8, y - 1)   (x + 8, y - 4)
//   obj_light_dungeon_left      (x + 17, y + 10) (x + 20, y + 10)
//   obj_light_dungeon_right     (x - 1, y + 10)  (x - 4, y + 10)
//
// The fixtures and bulbs draw just in front of the walls' top edge and behind everything
// that sorts by its feet.
#include "engine/lights/handles.hpp"
#include "engine/runtime/ids.hpp"
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

class obj_light_dungeon : public Instance {
  FW_OBJECT(obj_light_dungeon, Instance)
 public:
  static constexpr double kScale = 0.25, kAlpha = 0.5;
  lights::LightId light, light_over;
  FW_FIELD(InstanceId, lamp);  // the glow marker at the bulb

  void create() override;
  void draw() override;
  void cleanUp() override;
  void light_creat();
  void light_destroy();

  struct Points {
    double bulbX, bulbY, lightX, lightY;  // relative to the origin
  };
  virtual Points points() const { return {8, 9, 8, 20}; }
  virtual int fixtureSprite() const { return -1; }
};

class obj_light_dungeon_top : public obj_light_dungeon {
  FW_OBJECT(obj_light_dungeon_top, obj_light_dungeon)
 public:
  Points points() const override { return {8, 9, 8, 20}; }
  int fixtureSprite() const override;
};
class obj_light_dungeon_bottom : public obj_light_dungeon {
  FW_OBJECT(obj_light_dungeon_bottom, obj_light_dungeon)
 public:
  Points points() const override { return {8, -1, 8, -4}; }
  int fixtureSprite() const override;
};
class obj_light_dungeon_left : public obj_light_dungeon {
  FW_OBJECT(obj_light_dungeon_left, obj_light_dungeon)
 public:
  Points points() const override { return {17, 10, 20, 10}; }
  int fixtureSprite() const override;
};
class obj_light_dungeon_right : public obj_light_dungeon {
  FW_OBJECT(obj_light_dungeon_right, obj_light_dungeon)
 public:
  Points points() const override { return {-1, 10, -4, 10}; }
  int fixtureSprite() const override;
};

void registerLampObjects();

}  // namespace fw::game
