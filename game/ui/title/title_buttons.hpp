#pragma once
// The six title buttons, kinds of obj_button_parent. Each sets its label key and its slot
// in the controller's list as class defaults, and its press in its create event.
//
//   obj_button_play           0  a new game: to room_parent behind the wipe, from a new game's
//                                values (the save of an earlier run stays: the first day end
//                                keeps it aside)
//   obj_button_continue       1  loads the save, then as Play; dimmed without a save file. A
//                                save that cannot be read: a message first (a new game starts,
//                                the file is kept aside untouched), then as Play
//   obj_button_help           2  shows or hides the controls text (made with the button)
//   obj_button_titleSettings  3  opens the settings panel
//   obj_button_quit           4  switches the title off; the game ends 20 frames later
//   obj_button_language       5  a pulsing "简体中文" label, never clickable
//
// On Android only Play and Continue stay (at 80 and 240 across the view); the others remove
// themselves before they register, so the list holds indices 0 and 1 without a gap.
#include "game/ui/title/obj_button_parent.hpp"

namespace fw::game {

class obj_button_play : public obj_button_parent {
  FW_OBJECT(obj_button_play, obj_button_parent)
 public:
  static constexpr double kAndroidStartX = 80;
  obj_button_play();
  void create() override;
  void step() override;
};

class obj_button_continue : public obj_button_parent {
  FW_OBJECT(obj_button_continue, obj_button_parent)
 public:
  static constexpr double kAndroidStartX = 240;
  obj_button_continue();
  void create() override;
  void step() override;
};

class obj_button_help : public obj_button_parent {
  FW_OBJECT(obj_button_help, obj_button_parent)
 public:
  obj_button_help();
  void create() override;

  InstanceId controls;  // the obj_controls this button made
};

class obj_button_titleSettings : public obj_button_parent {
  FW_OBJECT(obj_button_titleSettings, obj_button_parent)
 public:
  obj_button_titleSettings();
  void create() override;
};

class obj_button_quit : public obj_button_parent {
  FW_OBJECT(obj_button_quit, obj_button_parent)
 public:
  static constexpr int kQuitDelayFrames = 20;
  obj_button_quit();
  void create() override;
  void alarmEvent(int n) override;
};

class obj_button_language : public obj_button_parent {
  FW_OBJECT(obj_button_language, obj_button_parent)
 public:
  static constexpr const char* kLabel = "简体中文";
  obj_button_language();
  void create() override;
  void step() override;

  FW_FIELD(double, alpha, 0.5);  // label strength, 0 .. 0.5 (drawn twice as strong, dimmed)
  FW_FIELD(double, waitTimer, 1);  // seconds the label holds before it fades
  FW_FIELD(bool, disappear, true);  // fading out (after the hold) rather than in

 protected:
  void drawLabel(double alpha) override;
};

// A new game or the saved one: both go to room_parent behind the wipe (a wipe that runs
// already is reused, so a second press only sets the target again).
void title_play();
void title_continue();
// Play: the save document back to a new game's values, keeping its file (a log-in chose
// the account's), then title_play. The file on disk stays until the first day end, which
// keeps it aside.
void title_new_game();
// Continue offered again by whether the current save file exists (after a log-in changed
// which file that is).
void title_refresh_continue();

}  // namespace fw::game
