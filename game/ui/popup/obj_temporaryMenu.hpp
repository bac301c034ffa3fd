#pragma once
// obj_temporaryMenu: the dungeon's pause menu. "Menu" in room_Dungeon opens it (the game
// manager's end step asks its opener, registered by the ui module): the veil and a panel
// rising from below with three stacked buttons, continue, back to the title, quit.
//
//   create      the panel from spr_temporaryMenu; "hide", whose entry pauses (modal_open)
//               and holds the dungeon's timed pause, pauseable left alone; the three
//               buttons; the touch controls' menus layout unless one is shown already
//   moveOut     rises in 0.3 s, the rows riding along
//   activation  Down/Up move the selection, wrapping, with sfx_UI_hover; "Menu" closes at
//               once; a pressed button arms its alarm (20 frames) and silences all three:
//               0 closes, 1 restarts the game at the title (nothing saved), 2 ends it
//   moveIn      sinks; at the bottom the menu destroys itself
//   clean up    however it goes: the pause given back, the timed pause set back as it was
//               found, the dungeon's touch layout again (unless a menus layout was there)
//
// Rows, bottom up, b + gap apart: b is a button's height, gap (height - 3 b) / 4; the
// lowest one's lower edge 12 + gap above the panel's lower edge. The buttons hover with
// the verb layer's cursor, which a pad can steer.
#include "engine/runtime/object.hpp"
#include "game/core/contracts/services.hpp"
#include "game/ui/popup/modal_window.hpp"
#include "game/ui/widgets/button_record.hpp"

namespace fw::game {

class obj_temporaryMenu : public ModalWindow {
  FW_OBJECT(obj_temporaryMenu, ModalWindow)
 public:
  static constexpr int kButtons = 3;

  button Button_0, Button_1, Button_2;  // continue, back to the title, quit
  FW_FIELD(bool, selectedUI, false);  // the menus touch layout was shown already at opening

  void create() override;
  void alarmEvent(int n) override;
  void drawGui() override;
  void cleanUp() override;

  // The row centres for a panel top, index 0 (top) .. 2 (bottom).
  double rowY(int index) const;

 protected:
  void opening() override;
  void place() override;
  void setActive(bool on) override;
  void activeStep() override;

 private:
  bool opened_ = false;
  TimedPauseHold held_;
  void arm(int alarmIndex);
};

// The dungeon branch of the menu keys: "Menu" in room_Dungeon opens the pause menu unless
// one is open ("BackPack" does nothing there). Answers whether it made one.
bool temporaryMenu_open(std::string_view verb);

}  // namespace fw::game
