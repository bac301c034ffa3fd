#pragma once
// The settings panel's buttons (interface buttons of par_button: they hover under the
// interface cursor and click on the left press, and follow the panel's activation). The
// panel draws them through their draw_function.
//
//   obj_button_settings          a page button of the left column: 0 audio, 1 display
//   par_button_setting_right     a row of the right column
//     obj_button_settings_audio    a volume row with its slider (made by the row)
//     obj_button_settings_display  the full-screen row and its value text
//   obj_button_setting_exit      the panel's close button
#include <string>

#include "game/ui/widgets/par_button.hpp"

namespace fw::game {

class obj_title_settings;

class obj_button_settings : public par_button {
  FW_OBJECT(obj_button_settings, par_button)
 public:
  InstanceId parent;  // the panel
  FW_FIELD(int, index, 0);
  FW_FIELD(std::string, text);  // localisation key
  double textX = 0, textY = 0;

  // Size from the panel, label by index; the click shows the button's page.
  void init_function(obj_title_settings& panel, int index);
  void draw_function();
};

class par_button_setting_right : public par_button {
  FW_OBJECT(par_button_setting_right, par_button)
 public:
  static constexpr double kWidth = 428, kHeight = 80;

  InstanceId parent;  // the panel
  FW_FIELD(int, index, 0);
  FW_FIELD(std::string, text);  // localisation key of the label

  // Size, label and the click: the first click selects the row, a click on the selected
  // row acts (act()).
  virtual void init_function(obj_title_settings& panel, int index);
  virtual void draw_function();

 protected:
  virtual void act() {}
  obj_title_settings* panel() const;
  void drawBackground();
  void drawLabel();
};

class obj_button_settings_audio : public par_button_setting_right {
  FW_OBJECT(obj_button_settings_audio, par_button_setting_right)
 public:
  FW_FIELD(InstanceId, bar);  // the row's slider

  void init_function(obj_title_settings& panel, int index) override;
  void draw_function() override;
  void cleanUp() override;
};

class obj_button_settings_display : public par_button_setting_right {
  FW_OBJECT(obj_button_settings_display, par_button_setting_right)
 public:
  FW_FIELD(std::string, text1);  // localisation key of the value text

  void init_function(obj_title_settings& panel, int index) override;
  void draw_function() override;

 protected:
  void act() override;  // flips full screen
};

class obj_button_setting_exit : public par_button {
  FW_OBJECT(obj_button_setting_exit, par_button)
 public:
  InstanceId parent;  // the panel

  void init_function(obj_title_settings& panel);
  void draw_function();
};

// The value text of the display row for a full-screen flag.
inline const char* displayModeKey(bool fullscreen) { return fullscreen ? "settings_fullScreen" : "settings_windowedMode"; }

}  // namespace fw::game
