#pragma once
// What cutscenes lay over the view: three wipes on spr_transition, the black screen, the
// sleep picture, and the camera anchor the runner's camera actions move.
//
// Every wipe steps its frame index by 0.5 per step, not scaled by the frame-time factor, and
// draws the current frame tiled over the interface at scale 4 (the ordinary room wipe's
// drawing, with its pattern while the sprite set has no spr_transition):
//   obj_transition_cutscene               closes, goes to its runner's target_room (isTrans),
//                                         opens in the new room, removes itself at 0. Posts
//                                         "transition_start" at creation and "transition_end"
//                                         when removed; at room end the town player is set
//                                         "idle". Persistent: it crosses its room change.
//   obj_transition_cutscene_effect        closes, holds the last frame for one step (isTrans),
//                                         opens, removes itself; no room change, no triggers
//   obj_transition_cutscene_effect_fadein closes and holds the last frame until its room ends
//
//   obj_cutscene_blackScreen   paints the interface black at its place in the drawing order
//   obj_sleep_effect_cutscene  its animation once, held on the last frame, drawn at scale 4
//                              at (2 x its width + 20, interface height - 20)
//   obj_cameraFollow_cutscene  a position and zoom_cutscene (1), which the camera copies
//                              while it follows the anchor
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "game/core/display/o_vorn_cam.hpp"

namespace fw::game {

class par_cutscene_wipe : public Instance {
  FW_OBJECT(par_cutscene_wipe, Instance)
 public:
  static constexpr double kDepth = -130000;
  par_cutscene_wipe() { depth = kDepth; }
  void create() override;
  void drawGui() override;

  int frameCount() const { return frames_; }
  int shownFrame() const;

  FW_FIELD(double, index, 0);
  FW_FIELD(double, transition_speed, 0.5);  // frames per step
  FW_FIELD(bool, isTrans, false);

 protected:
  int sprite_ = -4;
  int frames_ = 15;
};

class obj_transition_cutscene : public par_cutscene_wipe {
  FW_OBJECT(obj_transition_cutscene, par_cutscene_wipe)
 public:
  obj_transition_cutscene() { persistent = true; }
  void create() override;
  void step() override;
  void roomEnd() override;
  void destroyEvent() override;

  FW_FIELD(InstanceId, runner);  // the obj_cutscene whose target_room it goes to
};

class obj_transition_cutscene_effect : public par_cutscene_wipe {
  FW_OBJECT(obj_transition_cutscene_effect, par_cutscene_wipe)
 public:
  void step() override;
};

class obj_transition_cutscene_effect_fadein : public par_cutscene_wipe {
  FW_OBJECT(obj_transition_cutscene_effect_fadein, par_cutscene_wipe)
 public:
  void step() override;
};

class obj_cutscene_blackScreen : public Instance {
  FW_OBJECT(obj_cutscene_blackScreen, Instance)
 public:
  obj_cutscene_blackScreen() { depth = -130000; }
  void create() override { depth = -130000; }
  void draw() override {}
  void drawGui() override;
};

class obj_sleep_effect_cutscene : public Instance {
  FW_OBJECT(obj_sleep_effect_cutscene, Instance)
 public:
  obj_sleep_effect_cutscene() { depth = -130000; }
  void create() override;
  void draw() override {}
  void drawGui() override;
  void animationEnd() override;
};

class obj_cameraFollow_cutscene : public Instance, public CameraZoomAnchor {
  FW_OBJECT(obj_cameraFollow_cutscene, Instance)
 public:
  void draw() override {}
  FW_FIELD(double, zoom_cutscene, 1);
  double anchorZoom() const override { return zoom_cutscene; }
};

}  // namespace fw::game
