#pragma once
// obj_HUD: the heads-up display of the town and the dungeon, drawn in the interface space
// (1280 x 720). A placed, persistent singleton of room_parent, made after the item
// controller (its item bar reads the backpack) and before the quest host (which fills its
// task bar).
//
//   create      depth -70000; the flags uiGlobal.HUD and HUD_taskbar set, display_keyNotic
//               cleared; the item bar's six buttons; the task bar's frame
//   step        the key hint slides (also while paused); nothing else while the HUD flag
//               is cleared or the game is paused; then the item bar's keys
//   draw GUI    with the HUD flag: the day/night icon; outside the dungeon the clock,
//               weekday and date; the health and stamina bars with their covers; outside
//               the dungeon, the shop's preparation room and the player's room, the item
//               bar. Then, whatever the flag, the key hint while it is on screen.
//   room start  the task bar's frame laid out for the room's list
//   room end    the key hint gone at once
//   clean-up    the task lists, the item bar's buttons
//
// Positions (interface pixels): icon (1180, 80); time (920, 80); weekday (920, 40); date
// (1048, 40); health bar background (28, 60), bar (80, 60); stamina background (252, 60),
// bar (304, 60). A cover hides the used share of a bar, reaching leftwards from bar x + 140.
//
// Bars: in the town health is full and the stamina cover shows the delivery bike's used
// energy while the town player rides it; in the dungeon both covers show the dungeon
// player's missing shares, which keep their last values while no dungeon player exists.
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "game/ui/hud/key_hint.hpp"
#include "game/ui/hud/taskbar.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

class obj_HUD : public Instance, public WidgetOwner {
  FW_OBJECT(obj_HUD, Instance)
 public:
  static constexpr double kDepth = -70000;
  static constexpr double kIconX = 1180, kIconY = 80;
  static constexpr double kTimeX = 920, kTimeY = 80;
  static constexpr double kWeekdayX = 920, kWeekdayY = 40;
  static constexpr double kDateX = 1048, kDateY = 40;
  static constexpr double kBarsY = 60;
  static constexpr double kHealthBgX = 28, kStaminaBgX = 252;
  static constexpr double kBarOffset = 52;   // bar x from its background's x
  static constexpr double kBarLength = 140;  // 35 art pixels at scale 4

  obj_HUD();

  // Cleared by the town player while fishing; the day clock sets it again at 26:00. While
  // cleared the item bar neither changes its selection nor runs use functions.
  FW_FIELD(bool, activation, true);
  bool ownerActive() const override { return activation; }
  FW_FIELD(double, scale_health, 0);   // missing shares shown in the dungeon
  FW_FIELD(double, scale_stamina, 0);

  KeyHintPanel keyHint;
  TaskBar taskbar;

  void create() override;
  void step() override;
  void drawGui() override;
  void roomStart() override;
  void roomEnd() override;
  void cleanUp() override;

 private:
  void drawClock() const;
  void drawBars();
  bool owner_ = false;  // false for a second HUD that removed itself
};

// The used share of a bar, 0 .. 1 (0 when the maximum is not above 0).
double hud_cover_share(double value, double maximum);

}  // namespace fw::game
