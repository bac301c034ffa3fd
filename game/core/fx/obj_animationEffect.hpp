#pragma once
// Animation effect players: small instances that play one sprite's animation at a place and
// then end, loop or hold (hits, deaths, muzzles, pick-ups, button prompts over the interface,
// buff markers, effects the dungeon redraws through walls). Creators set the sprite and the
// placement and otherwise leave them alone.
//
// Each player steps its own frame (the runtime's image_speed is 0): the sprite's frames per
// second / 60 per step, times the frame-time factor, times `acceleration` where the member
// has one. No member advances while the game is paused, so hit-stops and menus freeze them.
//
//   object                              after the last frame     drawn
//   obj_animationEffect                 destroys itself          in the room (default)
//   obj_animationEffect_sustain         back to exactly 0        in the room (default)
//   obj_animationEffect_gui             destroys itself          interface layer, scales x 4
//   obj_animationEffect_sustain_gui     back to exactly 0        interface layer, scales x 4
//   obj_animationEffect_buff            holds the last frame     in the room (default)
//   obj_animationEffect_antiSilhouette  destroys itself          only by the dungeon's passes
//
// The x 4 of the interface members: the interface is four times the world view each way, so
// an effect given scale 1 shows at its world size.
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

// Frames the effect's sprite advances in one unpaused step at the present frame-time
// factor (0 while the game is paused or without a sprite).
double animationFrameStep(const Instance& effect);
// The sprite's frame count (0 without a sprite).
int animationFrameCount(const Instance& effect);

class obj_animationEffect : public Instance {
  FW_OBJECT(obj_animationEffect, Instance)
 public:
  void create() override;
  void step() override;
  FW_FIELD(double, acceleration, 1);  // speed factor; enemies set 1 + their acceleration stat
};

class obj_animationEffect_sustain : public Instance {
  FW_OBJECT(obj_animationEffect_sustain, Instance)
 public:
  void create() override;
  void step() override;
  FW_FIELD(double, acceleration, 1);
};

class obj_animationEffect_gui : public Instance {
  FW_OBJECT(obj_animationEffect_gui, Instance)
 public:
  static constexpr double kGuiScale = 4;
  void create() override;
  void step() override;
  void draw() override {}  // not in the room
  void drawGui() override;
  double guiXScale() const { return image_xscale * kGuiScale; }
  double guiYScale() const { return image_yscale * kGuiScale; }
};

class obj_animationEffect_sustain_gui : public Instance {
  FW_OBJECT(obj_animationEffect_sustain_gui, Instance)
 public:
  void create() override;
  void step() override;
  void draw() override {}
  void drawGui() override;
  double guiXScale() const { return image_xscale * obj_animationEffect_gui::kGuiScale; }
  double guiYScale() const { return image_yscale * obj_animationEffect_gui::kGuiScale; }
};

// A buff's marker above an enemy; its enemy removes it when the buff ends.
class obj_animationEffect_buff : public Instance {
  FW_OBJECT(obj_animationEffect_buff, Instance)
 public:
  void create() override;
  void step() override;
  FW_FIELD(double, localImage, 0);  // its own frame counter
};

// An effect shown through walls: never drawn by the runtime; the dungeon's anti-silhouette
// passes visit every one and call drawForPass().
class obj_animationEffect_antiSilhouette : public Instance {
  FW_OBJECT(obj_animationEffect_antiSilhouette, Instance)
 public:
  void create() override;
  void step() override;
  void draw() override {}
  void drawForPass() { draw_self(); }
};

// The creators. Each makes the player at (x, y) (interface coordinates for the _gui ones),
// sets its sprite, angle and (interface members) scales, and answers it; nullptr when no
// runtime runs. The looping ones are destroyed by whoever made them.
obj_animationEffect* animation_creat(int sprite, double x, double y, double depth, double angle = 0);
obj_animationEffect_sustain* animation_sustain_creat(int sprite, double x, double y, double depth, double angle = 0);
obj_animationEffect_gui* animation_creat_gui(int sprite, double x, double y, double depth, double xscale = 1,
                                             double yscale = 1, double angle = 0);
obj_animationEffect_sustain_gui* animation_sustain_creat_gui(int sprite, double x, double y, double depth,
                                                             double xscale = 1, double yscale = 1, double angle = 0);
// At depth 0: the pass that draws it decides where it shows.
obj_animationEffect_antiSilhouette* animation_antiSilhouette_creat(int sprite, double x, double y, double angle = 0);

void registerAnimationEffectObjects();

}  // namespace fw::game
