#pragma once
// The props cutscenes move: a keyed picture that walks authored paths at a fixed speed per
// step (not scaled by the frame-time factor), and the few with behaviour of their own.
//
//   par_cutscene_prop              key, direction, the path walk; depth = -y
//   obj_bus_cutscene               trembles while `shake` is set and it is on a path: up to
//                                  0.5 x (1 - r) pixels on each axis, r = (the path's speed
//                                  factor there - 10) / 90 clamped to 0..1, renewed each step
//   obj_train_cutscene             its wheels turn with the path: animation speed = path
//                                  speed x factor / 100 / the speed it first had on a path;
//                                  stopped on frame 0 with no path
//   obj_player_down_cutscene       the fallen player: still on frame 0 until a table sets its
//                                  image_speed, then once through, held on the last frame
//   obj_dianzhang_drive_cutscene, obj_tricycle_cutscene   plain pictures
//
// The drink bubbles over actors (depth -11000):
//   obj_cutscene_draw_recipe           spr_bubble at (target x + 6, target y - 8), scale 5/7,
//                                      the picture at (x + 4, y - 8) scaled to 5/7 of its size
//                                      rounded to whole pixels
//   obj_cutscene_draw_recipe_customer  mirrored: (x - 6, y - 8) and (x - 4, y - 8), horizontal
//                                      scale -5/7, no rounding
// Both draw nothing while the target or the picture is -4. The art and drawBubblePictureAt
// stand the bubble and its picture over the target's head (game/core/fx/drink_bubble.hpp).
//
// obj_cutscene_test: an old camera test; the town player's touch starts its fixed list.
#include <memory>
#include <string>

#include "engine/grid/path_follower.hpp"
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

class par_cutscene_prop : public Instance {
  FW_OBJECT(par_cutscene_prop, Instance)
 public:
  void step() override;
  void endStep() override { depth = -y; }

  // Starts `path` moved so that its first point lies at the prop, `speed` pixels per step.
  void startPath(std::shared_ptr<const Path> path, double speed);
  void endPath() { follower_.stop(); }
  bool onPath() const { return follower_.active(); }
  double pathPosition() const { return follower_.active() ? follower_.position() : 1; }
  double pathSpeed() const { return follower_.speed(); }
  void setPathSpeed(double s) { follower_.setSpeed(s); }
  double pathSpeedFactor() const { return follower_.active() ? follower_.speedFactor() : 100; }
  double pathLength() const { return follower_.path() ? follower_.path()->length() : 0; }

  FW_FIELD(std::string, key);
  FW_FIELD(double, direction, 0);

 protected:
  PathFollower follower_;
};

class obj_bus_cutscene : public par_cutscene_prop {
  FW_OBJECT(obj_bus_cutscene, par_cutscene_prop)
 public:
  void create() override;
  void step() override;
  void draw() override;
  // The tremble's strength at the current place on the path.
  double shakeStrength() const;

  FW_FIELD(bool, shake, false);
  FW_FIELD(double, shake_strength, 0.5);
  FW_FIELD(double, shakeX, 0);
  FW_FIELD(double, shakeY, 0);
};

class obj_train_cutscene : public par_cutscene_prop {
  FW_OBJECT(obj_train_cutscene, par_cutscene_prop)
 public:
  void create() override;
  void step() override;

  FW_FIELD(double, firstPathSpeed, 0);  // 0 until it is first seen on a path
};

class obj_player_down_cutscene : public par_cutscene_prop {
  FW_OBJECT(obj_player_down_cutscene, par_cutscene_prop)
 public:
  void create() override;
  void animationEnd() override;
};

class obj_dianzhang_drive_cutscene : public par_cutscene_prop {
  FW_OBJECT(obj_dianzhang_drive_cutscene, par_cutscene_prop)
 public:
  void create() override;
};

class obj_tricycle_cutscene : public par_cutscene_prop {
  FW_OBJECT(obj_tricycle_cutscene, par_cutscene_prop)
 public:
  void create() override;
};

class obj_cutscene_draw_recipe : public Instance {
  FW_OBJECT(obj_cutscene_draw_recipe, Instance)
 public:
  static constexpr double kScale = 5.0 / 7.0;
  obj_cutscene_draw_recipe() { depth = -11000; }
  void create() override { depth = -11000; }
  void draw() override;

  FW_FIELD(InstanceId, target);
  FW_FIELD(int, ingSpr, -4);

 protected:
  virtual bool mirrored() const { return false; }
};

class obj_cutscene_draw_recipe_customer : public obj_cutscene_draw_recipe {
  FW_OBJECT(obj_cutscene_draw_recipe_customer, obj_cutscene_draw_recipe)

 protected:
  bool mirrored() const override { return true; }
};

class obj_cutscene_test : public Instance {
  FW_OBJECT(obj_cutscene_test, Instance)
 public:
  void step() override;
};

}  // namespace fw::game
