#pragma once
// obj_cutscene: plays one action list (cutscene_action.hpp). Every step it calls the action
// at `scene` once; an action that completes calls end_action(), which moves `scene` on and
// removes the runner after the last action. So a list of n actions that each complete at
// once takes n steps.
//
//   step       the current action (the last one instead once `skip` is set); then, while
//              `trigger` is set and the loaded cutscene group is not "bartending_free", the
//              hold-to-skip: Interact held counts frame units up to skipTime (180); reaching
//              it sets `skip` and stops every sound effect (the music plays on); releasing
//              before that resets the count. While the trigger is cleared the count rests.
//   gui draw   under the same condition, the skip hint at the bottom right: the text
//              "hud_guide_PSCon_opening", the Interact glyph and, while held, the bar at
//              y 680..692 growing with the count
//   room end   a runner waiting for its trigger (cleared) removes itself; any other lives on
//              into the next room (its room-change action completes there)
//
// The runner is persistent so that it crosses the room change its last action asks for.
// What its actions create (actors, props, bubbles, the camera anchor, screens) is not
// removed with it.
#include <map>
#include <string>

#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "game/story/cutscene/cutscene_action.hpp"

namespace fw {
class TextElement;
}

namespace fw::game {

class obj_cutscene : public Instance {
  FW_OBJECT(obj_cutscene, Instance)
 public:
  static constexpr double kDepth = -90001;  // above the dialogue box (-90000)

  obj_cutscene();
  void create() override;
  void step() override;
  void drawGui() override;
  void roomEnd() override;

  // cutscene_end_action: the current action is done.
  void end_action();
  // Whether the hold-to-skip and its hint are offered now.
  bool skipOffered() const;
  // The action called on this step (the last one while skipping); nullptr when none.
  const CutsceneAction* currentAction() const;
  // The dark plate the skip hint is drawn on: round the text at textX, its bar and the key
  // glyph (glyphW wide) at glyphX, interface pixels.
  struct SkipPlate {
    double left = 0, top = 0, right = 0, bottom = 0;
  };
  SkipPlate skipPlate(double textX, double glyphX, double glyphW) const;
  static constexpr int kSkipPlateColour = 0x2a1d2b;  // the ink of the key hints' pills
  static constexpr double kSkipPlateAlpha = 0.7;

  CutsceneList scene_info;
  FW_FIELD(int, scene, 0);  // index of the current action
  FW_FIELD(double, timer, 0);  // frame units counted by cutscene_wait
  // The camera action under way: start and destination of the anchor and the zoom, -1 while
  // not yet taken; the progress of the pan and the zoom, 0..1.
  FW_FIELD(double, startX, -1);
  FW_FIELD(double, startY, -1);
  FW_FIELD(double, destX, -1);
  FW_FIELD(double, destY, -1);
  FW_FIELD(double, startZoom, -1);
  FW_FIELD(double, destZoom, -1);
  FW_FIELD(double, ratePos, 0);
  FW_FIELD(double, rateZoom, 0);
  FW_FIELD(InstanceId, camera_follow);  // the runner's camera anchor (obj_cameraFollow_cutscene)
  FW_FIELD(double, acceleration, 0);  // per-step change of a prop's path speed; 0: not yet worked out
  FW_FIELD(int, target_room, -1);  // where the pending room change goes (read by the cutscene wipe)
  FW_FIELD(InstanceId, textbox);  // the dialogue box the dialogue action opened
  FW_FIELD(bool, hasTextbox, false);
  FW_FIELD(bool, trigger, true);  // cleared while the list waits for an outside signal
  FW_FIELD(bool, skip, false);
  FW_FIELD(double, skipTimer, 0);  // frame units Interact has been held, at most skipTime
  FW_FIELD(double, skipTime, 180);
  FW_FIELD(double, skipBarMax, 0);  // width of the skip text: the full bar

  std::map<std::string, InstanceId, std::less<>> characters;  // actor key -> obj_cutscene_npc
  std::map<std::string, InstanceId, std::less<>> instances;   // prop key -> instance

 private:
  void skipStep();
  std::shared_ptr<TextElement> skip_text_;
};

// cutscene_creat: a runner on layer "Instances" at (0, 0) playing `list`.
obj_cutscene* cutscene_creat(CutsceneList list);

}  // namespace fw::game
