#pragma once
// Light entities: markers that a room's lighting draws as tinted glows at night, and the
// lamps that set them out at their bulbs.
//
//   par_lightingEntity       tint `light_color` (orange 4235519 unless the room says
//                            otherwise) and glow `sprite` (spr_glow); drawn by the lighting,
//                            never by itself
//   obj_lighting_lamp        a glow with the defaults (lamps, the dungeon's light fixtures)
//   obj_lighting_highLamp    a glow drawn at the depth of the layer "Tiles_BelowWall" (its own
//                            depth kept, with a debug line, in a room without that layer)
//   obj_lighting_project     a daylight patch through a window: its sprite, position and
//                            scales give the patch; light_color and darkness follow the
//                            patch schedule every step (obj_lighting_indoor draws it)
//   obj_lighting_project_fade  a patch added onto the room at half strength
//
// Lamps are props sorted by their feet (occluders of the silhouette pass); at creation each sets out its glows on "Instances"
// at fixed offsets from itself. The glows are room instances of their own: they end with
// the room, not with the lamp. A room may give a lamp its own light_color; its glows take it.
//   obj_lamp_1     (+8, -8)
//   obj_lamp_2     (+11, -10) and (+5, -7): the higher bulb on the right
//   obj_lamp_3     (+5, -10) and (+11, -7): the mirror of lamp 2
//   obj_highLamp   (-3, -33), a high glow
#include <array>
#include <span>

#include "engine/runtime/object.hpp"
#include "game/core/entity/par_entity.hpp"
#include "game/core/lighting/schedule.hpp"
#include "game/core/lighting/silhouettes.hpp"

namespace fw::game {

class par_lightingEntity : public Instance {
  FW_OBJECT(par_lightingEntity, Instance)
 public:
  par_lightingEntity() { visible = false; }
  void create() override;
  FW_FIELD(int, light_color, kLampOrange);
  FW_FIELD(int, sprite, -1);  // the glow sprite; -1 at creation: spr_glow
};

class obj_lighting_lamp : public par_lightingEntity {
  FW_OBJECT(obj_lighting_lamp, par_lightingEntity)
};

class obj_lighting_highLamp : public par_lightingEntity {
  FW_OBJECT(obj_lighting_highLamp, par_lightingEntity)
 public:
  void create() override;
};

class obj_lighting_project : public par_lightingEntity {
  FW_OBJECT(obj_lighting_project, par_lightingEntity)
 public:
  obj_lighting_project();
  void create() override;
  void step() override;
  // The patch's tint for the time of day, from its own key colours.
  void updateTint(double gameTime);
  // Fading patches are added onto the room at half strength (told by the immediate parent).
  bool fades() const;

  FW_FIELD(double, darkness, 0);
  FW_FIELD(int, c_light_1, ProjectionColours{}.c[0]);
  FW_FIELD(int, c_light_2, ProjectionColours{}.c[1]);
  FW_FIELD(int, c_light_3, ProjectionColours{}.c[2]);
  FW_FIELD(int, c_light_4, ProjectionColours{}.c[3]);
  FW_FIELD(int, c_light_5, ProjectionColours{}.c[4]);
  FW_FIELD(int, c_light_6, ProjectionColours{}.c[5]);
};

class obj_lighting_project_fade : public obj_lighting_project {
  FW_OBJECT(obj_lighting_project_fade, obj_lighting_project)
};

// Window-light patches placed in rooms: a plain one and a fading one, each with its sprite.
class obj_lighting_project_window : public obj_lighting_project {
  FW_OBJECT(obj_lighting_project_window, obj_lighting_project)
 public:
  obj_lighting_project_window();
};

class obj_lighting_project_window_fade : public obj_lighting_project_fade {
  FW_OBJECT(obj_lighting_project_window_fade, obj_lighting_project_fade)
 public:
  obj_lighting_project_window_fade();
};

// --- lamps -----------------------------------------------------------------------------------

struct GlowOffset {
  double dx, dy;
};

// Lamp posts are tall: the player walking behind one shows through as a silhouette.
class par_lamp : public objOccluder {
  FW_BASE(par_lamp, objOccluder)
 public:
  // The colour its glows take: a lamp placed with a colour of its own glows in it.
  FW_FIELD(int, light_color, kLampOrange);

 protected:
  // Sets out a glow of `glowObject` at each offset, on "Instances", in the lamp's colour.
  void setOutGlows(int glowObject, std::span<const GlowOffset> offsets);
};

class obj_lamp_1 : public par_lamp {
  FW_OBJECT(obj_lamp_1, par_lamp)
 public:
  static constexpr std::array<GlowOffset, 1> kGlows{{{8, -8}}};
  obj_lamp_1();
  void create() override;
};

class obj_lamp_2 : public par_lamp {
  FW_OBJECT(obj_lamp_2, par_lamp)
 public:
  static constexpr std::array<GlowOffset, 2> kGlows{{{11, -10}, {5, -7}}};
  obj_lamp_2();
  void create() override;
};

class obj_lamp_3 : public par_lamp {
  FW_OBJECT(obj_lamp_3, par_lamp)
 public:
  static constexpr std::array<GlowOffset, 2> kGlows{{{5, -10}, {11, -7}}};
  obj_lamp_3();
  void create() override;
};

class obj_highLamp : public par_lamp {
  FW_OBJECT(obj_highLamp, par_lamp)
 public:
  static constexpr std::array<GlowOffset, 1> kGlows{{{-3, -33}}};
  obj_highLamp();
  void create() override;
};

}  // namespace fw::game
