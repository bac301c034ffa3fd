#pragma once
// obj_cutscene_npc: an actor of a cutscene (the player's look, the shop manager, Suzuko).
// The runner's actions make it, turn it, walk it along authored paths and remove it; it does
// nothing on its own beyond that.
//
//   idle   shows the idle sheet (the animation back to 0 when the sprite changes); each step
//          the frame of its facing and the interaction scan
//   run    shows the run sheet; each step the frame, the scan and one path step at moveSpd
//          times the frame-time factor; at the path's end it turns back to idle
//   lock   does nothing
//
// The interaction scan (only while interactCheck_start is set) lights up the nearest world
// entity with InteractiveEvent set within 10 pixels of (x, y - bottomDev) and shows its key
// hint, as the town player's reach does, but never runs an interaction: the guided first
// drink uses it so the stations the manager passes light up.
//
// Drawing: its sheet's frame with a one-pixel outline in the selection colour while
// `select` is set.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/grid/path_follower.hpp"
#include "engine/runtime/object.hpp"
#include "engine/state/typed_state_machine.hpp"
#include "game/core/entity/par_entity.hpp"

namespace fw::game {

class obj_cutscene_npc : public par_entity {
  FW_OBJECT(obj_cutscene_npc, par_entity)
 public:
  enum class State { idle, run, lock };
  static constexpr std::array<std::string_view, 3> kStateNames{"idle", "run", "lock"};
  static constexpr double kScanRadius = 10;

  obj_cutscene_npc();
  void create() override;
  void step() override;
  void draw() override;
  const StateMachine* stateMachine() const override { return &StateMachine_.machine(); }

  bool is(State s) const { return StateMachine_.is(s); }
  void setState(State s) { StateMachine_.change(s); }
  bool setStateNamed(std::string_view name) { return StateMachine_.changeNamed(name); }
  std::string_view stateName() const { return StateMachine_.machine().current(); }

  // Shows a sheet: the animation position back to 0 when the sprite changes, the frame of
  // the facing set at once.
  void showSheet(int sprite);
  // Starts `path` moved so that its first point lies at the actor, at `speed` pixels per
  // frame unit, and turns to run.
  void startPath(std::shared_ptr<const Path> path, double speed);
  // Position along the path, 0..1 (1 also when it has none: nothing left to walk).
  double pathPosition() const;
  PathFollower& follower() { return follower_; }

  // The scan described above (public for tests).
  void interact_check();

  FW_FIELD(std::string, key);  // the key it is recorded under in the runner
  FW_FIELD(double, moveSpd, 0.45);  // pixels per frame unit (the tables walk at 0.5)
  FW_FIELD(double, localImage, 0);  // position in the facing's animation row
  FW_FIELD(int, sprite_idle, -4);
  FW_FIELD(int, sprite_run, -4);
  FW_FIELD(double, bottomDev, 8);  // the interaction point lies this far above the feet
  FW_FIELD(bool, interactCheck_start, false);
  FW_FIELD(InstanceId, lastCheck);
  FW_FIELD(double, direction, 270);

 private:
  TypedStateMachine<State> StateMachine_{kStateNames};
  PathFollower follower_;
};

}  // namespace fw::game
