#pragma once
// obj_flappychicken: the arcade machine's game, one per room_flappychicken; the instance is
// the bird. It flaps between scrolling pipes; every pipe passed is a point, and the best
// score is kept in "data.ini" of the storage folder.
//
//   create      the table's values, pipes laid, a background frame, the best score read, the
//               two result buttons; the master gain turned down to 0.3 for the machine's
//               small speaker; the HUD, its task bar and money counter hidden; the menu keys
//               off (Back leaves the machine)
//   first step  the day-night light and the camera deactivated; the view placed at
//               (-124, -26), which centres the 72 x 128 playfield; the town player
//               deactivated as soon as the arriving wipe has released it
//   step        input; the state (begining -> live -> dead); the flash, banner and fade;
//               Play's fade complete starts a new game; Back in begining leaves
//   draw        playfield, pipes, ground, bird; score; banners; after death the result box
//               with its count-up, medal, twinkle and buttons; flash and fade over it all
//   gui draw    the key hints of the current screen
//   room end    player, camera, light and HUD as they were; the master gain back from the settings
//
// Everything counts per frame: nothing here is scaled by the frame-time factor.
#include <functional>
#include <string>

#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "game/minigames/arcade/flappy_rules.hpp"

namespace fw::game {

class obj_flappychicken : public Instance {
  FW_OBJECT(obj_flappychicken, Instance)
 public:
  enum class State { begining, live, dead };
  static constexpr double kViewX = -124, kViewY = -26;
  static constexpr double kPlayW = 72, kPlayH = 128;
  static constexpr double kMachineGain = 0.3;

  // A result button: its sprite centred on (x, y); `func` runs when it is released.
  struct button {
    double x = 0, y = 0;
    int sprite = -4;
    std::function<void()> func;
    int button_index = 0;
    bool pressing = false;

    bool inside(double mx, double my) const;
  };

  void create() override;
  void step() override;
  void draw() override;
  void drawGui() override;
  void roomEnd() override;

  // --- the table ---
  FW_FIELD(double, vspd, 0);
  FW_FIELD(double, ground_x, 0);
  FW_FIELD(double, point, 0);
  FW_FIELD(double, best_point, 0);
  FW_FIELD(double, show_point, 0);
  FW_FIELD(double, show_second, 1);
  FW_FIELD(std::string, state, "state_begining");  // the state's name, for dumps
  FW_FIELD(double, flash, 0);
  FW_FIELD(double, title, 0);
  FW_FIELD(double, dim, 1);
  FW_FIELD(double, to_dim, 0);
  FW_FIELD(double, messageBox_timer, 0);
  FW_FIELD(double, over_y, 39);
  FW_FIELD(double, over_spd, -1);
  FW_FIELD(double, message_y, 140);
  FW_FIELD(double, newRecord, 0);
  FW_FIELD(double, newRecord_index, 0);
  FW_FIELD(double, twinkle_x, 0);
  FW_FIELD(double, twinkle_y, 0);
  FW_FIELD(double, twinkle_index, 0);
  FW_FIELD(double, BG_index, 0);
  FW_FIELD(double, current_button, 0);
  FW_FIELD(double, pipe_x_0, 0);  // the three pipes' x, for dumps and scripted runs
  FW_FIELD(double, pipe_x_1, 0);
  FW_FIELD(double, pipe_x_2, 0);
  FW_FIELD(double, pipe_up_0, 0);  // and their gaps
  FW_FIELD(double, pipe_up_1, 0);
  FW_FIELD(double, pipe_up_2, 0);
  FW_FIELD(double, pipe_down_0, 0);
  FW_FIELD(double, pipe_down_1, 0);
  FW_FIELD(double, pipe_down_2, 0);

  flappy::Pipes pipes;

  // Methods named as the game's scripts name them.
  void game_init();
  void game_exit();
  void button_play_released() { to_dim = 1; }

 private:
  struct Input {
    bool right = false, left = false, jump = false, confirm_pressing = false, confirm_released = false,
         back = false;
  };
  void check_input();
  void state_begining();
  void state_live();
  void state_dead();
  void die();
  void flap();
  flappy::Bird bird() const;
  void publishPipes();
  void drawResult();
  void drawButton(button& b);
  void mouseRoom(double& mx, double& my) const;

  State state_ = State::begining;
  Input input;
  button button_play, button_back;
  int bg_ = -4, pipe_ = -4, ground_ = -4, gameready_ = -4, gameover_ = -4, messagebox_ = -4, medal_ = -4,
      twinkle_ = -4, newrecord_ = -4, digits_ = -4, cabinet_ = -4;
  double startY_ = 0;
  double frames_ = 0;  // the bob's clock: frames since the room started
  double over_draws_ = 0;
  bool started_ = false;
  bool playerOff_ = false;
  bool recordChecked_ = false;
  bool hudBefore_ = true, taskbarBefore_ = true, numrollBefore_ = true, pauseableBefore_ = true;
};

// Draws a whole number centred on (x, y) with the machine's digit sprite at `scale`.
void draw_flappy_number(int digits, double value, double x, double y, double scale);

}  // namespace fw::game
