#pragma once
// The on-screen touch controls: one host, obj_virtualButton, owns the layout shown and
// draws it; the controls themselves live in the verb layer (engine/input/touch_controls),
// which turns touches into verbs.
//
// Five layouts (vbuttonMod): 0 walking in town, 1 menus in town, 2 menus in the dungeon,
// 3 the dungeon, 4 beat fishing; -1 none. A builder always replaces the whole layout: it
// removes every on-screen control of the verb layer (not only the host's), then makes the
// new layout's controls in table order. Builders act on every host and do nothing without
// one, so every caller can build freely on platforms without touch controls.
//
// Menus that open over another screen use the menu protocol: touch_menu_open() when they
// open, keeping what it answers, and touch_menu_close(kept) when they close, so a menu
// opened over a menu leaves the menus layout alone.
//
// The host is placed on the title, lives for the whole run and stays only on Android.
#include <vector>

#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

class obj_virtualButton : public Instance {
  FW_OBJECT(obj_virtualButton, Instance)
 public:
  static constexpr double kDepth = -120000;  // over the HUD and the menus, under the wipe
  static constexpr double kArtScale = 4;

  obj_virtualButton() { persistent = true; }

  FW_FIELD(int, vbuttonMod, -1);
  FW_FIELD(bool, selectedUI, false);  // a menus layout (1 or 2) is up
  FW_FIELD(double, alpha, 0.5);

  // Centres and radii of the current layout's controls (-1 when the layout has none).
  FW_FIELD(double, leftStickX, -1);
  FW_FIELD(double, leftStickY, -1);
  FW_FIELD(double, leftStickRadius, -1);
  FW_FIELD(double, rightStickX, -1);
  FW_FIELD(double, rightStickY, -1);
  FW_FIELD(double, rightStickRadius, -1);
  FW_FIELD(double, face1X, -1);
  FW_FIELD(double, face1Y, -1);
  FW_FIELD(double, face2X, -1);
  FW_FIELD(double, face2Y, -1);
  FW_FIELD(double, face3X, -1);
  FW_FIELD(double, face3Y, -1);
  FW_FIELD(double, face4X, -1);
  FW_FIELD(double, face4Y, -1);
  FW_FIELD(double, shoulderrX, -1);
  FW_FIELD(double, shoulderrY, -1);
  FW_FIELD(double, shoulderlX, -1);
  FW_FIELD(double, shoulderlY, -1);
  FW_FIELD(double, optionsX, -1);
  FW_FIELD(double, optionsY, -1);
  FW_FIELD(double, changeBulletX, -1);
  FW_FIELD(double, changeBulletY, -1);
  // The verb layer's ids of the controls (-1 when the layout has none).
  FW_FIELD(int, vbutton_leftStick, -1);
  FW_FIELD(int, vbutton_rightStick, -1);
  FW_FIELD(int, vbutton_face1, -1);
  FW_FIELD(int, vbutton_face2, -1);
  FW_FIELD(int, vbutton_face3, -1);
  FW_FIELD(int, vbutton_face4, -1);
  FW_FIELD(int, vbutton_shoulderr, -1);
  FW_FIELD(int, vbutton_shoulderl, -1);
  FW_FIELD(int, vbutton_options, -1);
  FW_FIELD(int, vbutton_changeBullet, -1);

  void create() override;
  void drawGui() override;
  void draw() override {}
  void cleanUp() override;

  // Builds layout `mode` on this host (the builders below call it on every host).
  void build(int mode);

  // What is drawn, in table order: a control's id and its sprites.
  struct Shown {
    int control = -1;
    int sprite = -4;
    int knob = -4;  // sticks only
  };
  const std::vector<Shown>& shown() const { return shown_; }

 private:
  void forget();
  std::vector<Shown> shown_;
};

// Walking in town (mode 0); selectedUI false.
void virtualButton_create();
// Menus: mode 2 in room_Dungeon, mode 1 elsewhere; selectedUI true.
void virtualButton_create_selected();
// The dungeon (mode 3); selectedUI false.
void virtualButton_create_dungeon();
// Beat fishing (mode 4); selectedUI as it was.
void virtualButton_create_fishing();
// No layout (-1): every on-screen control of the verb layer removed (a form that must not be
// covered).
void virtualButton_remove_all();

// The menu protocol. Opening answers the host's selectedUI (false without a host) and
// builds the menus layout when it was false; closing with that answer rebuilds the layout
// of the screen underneath (the dungeon's in room_Dungeon, walking elsewhere) when it was
// false, and leaves an earlier menu's layout in place when it was true.
bool touch_menu_open();
void touch_menu_close(bool keptSelectedUI);

}  // namespace fw::game
