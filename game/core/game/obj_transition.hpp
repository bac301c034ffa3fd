#pragma once
// obj_transition: the room wipe. Every ordinary room change goes through it: exits and doors,
// the shop's flow, cutscenes, the dungeon's entry and exit, the title's Play and Continue.
//
// To travel, set coreGlobal.target_room, target_x, target_y and target_direction, then call
// createTransition(), which makes a wipe only when none runs. The wipe reads target_room
// only once the screen is covered, so a caller that sets a new target while it is still
// covering wins; a target set while it uncovers waits for the next trip.
//
//   create     depth -130000; every town player locked by the wipe; "transition_start"
//              (not on room_title)
//   step       covering: index += 0.5 per step (not scaled by the frame-time factor); at N
//              (the wipe's frame count) the room change is requested; uncovering: index
//              -= 0.5; at 0 the wipe destroys itself. 4N steps in all.
//   gui draw   frame floor(index) of spr_transition, held on the last frame at the turning
//              point, tiled over the interface at scale 4 and drawn black
//   room end   leaving room_Dungeon for room_myroom ends the day (the screen is covered)
//   destroy    the wipe's lock on the players released; the trip-end hooks in order (the
//              ingredient toasts, the recipe toast, at most one first-day guide dialogue);
//              "transition_end"
//
// The wipe is persistent: it lives across its one room change.
#include <functional>
#include <string>

#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "game/core/globals.hpp"

namespace fw::game {

class obj_transition : public Instance {
  FW_OBJECT(obj_transition, Instance)
 public:
  static constexpr double kDepth = -130000;
  // Frames of the drawn fallback pattern while the sprite set has no spr_transition: a
  // one-second trip (4N steps at 60 per second).
  static constexpr int kFallbackFrames = 15;

  obj_transition() { persistent = true; }
  void create() override;
  void step() override;
  void drawGui() override;
  void roomStart() override;
  void roomEnd() override;
  void destroyEvent() override;

  // The frame drawn now: floor(index), never past the last frame (so the turning point
  // shows the last frame instead of wrapping to the first).
  int shownFrame() const;

  FW_FIELD(int, sprite, -4);  // spr_transition, or -4 for the drawn pattern
  int frames = kFallbackFrames;  // N
  FW_FIELD(double, index, 0);  // frame position
  FW_FIELD(double, transition_speed, 0.5);  // frames per step
  FW_FIELD(bool, isTrans, false);  // false while covering; true once the room change is asked

 private:
  void drawPattern(int frame) const;
  std::string startRoom_;  // the room the wipe began covering in
};

// What a trip's end shows once the screen is clear, in this order; each is filled by the
// module that owns it (the dungeon's ingredient toasts, the shop's recipe toast, the
// story's first-day guide dialogue). An empty hook does nothing.
struct TripEndHooks {
  std::function<void()> ingredientToasts, recipeToast, guideDialogue;
};
TripEndHooks& tripEndHooks();

// Creates the wipe on layer "Instances" unless one runs; answers the wipe that runs.
obj_transition* createTransition();

}  // namespace fw::game
