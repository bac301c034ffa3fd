#pragma once
// obj_opening: the illustrated story a new game opens with, placed in room_opening.
//
//   create      the fields below; HUD, task bar and clock off; tl_opening from position 0;
//               the menu keys off (obj_game.pauseable); the skip hint measured
//   step        first step: the town player, the outdoor light and the money counter put
//               away; the page 9 slide; the Interact hold that skips to the last moment
//   gui draw    the fade, the picture under the cover frame, the typed narration, the
//               skip hint, its glyph and the hold bar
//   room end    what the first step put away comes back, with HUD, task bar and clock
//
// The timeline moves one position per step whatever the frame time; fades, the slide and
// the hold follow the frame-time factor, so a fade is one second and the hold three seconds
// of real time at any frame rate.
#include <memory>
#include <string>
#include <string_view>

#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "engine/text/typist.hpp"

namespace fw {
class TextElement;
}

namespace fw::game {

class obj_opening : public Instance {
  FW_OBJECT(obj_opening, Instance)
 public:
  static constexpr int kEndPosition = 5460;  // the end sequence's moment
  static constexpr double kTypeChinese = 0.25, kTypeOther = 0.6;  // characters per frame

  void create() override;
  void step() override;
  void drawGui() override;
  void roomEnd() override;

  // The moment actions of tl_opening (public for the timeline's table).
  void showPicture(std::string_view sprite);
  void showLine(int page);
  void hideLine() { drawText = false; }
  void fade(double alpha) { target_alpha = alpha; }
  void endSequence();

  // Sprite of the Interact glyph for the input source in use: a literal (its sprite is kept
  // by address, keptSpriteAt).
  static std::string_view skipGlyphName();
  // Hint and glyph x by language (interface pixels).
  static double hintX(std::string_view language);
  static double glyphX(std::string_view language);
  // Where the hint and its hold bar start for the language in force.
  double skipHintX() const;

  FW_FIELD(int, sprite_opening, -4);
  FW_FIELD(double, sprite_scale, 1);
  FW_FIELD(double, sprite_x_start, 0);
  FW_FIELD(double, sprite_y_start, 0);
  FW_FIELD(double, sprite_x, 0);
  FW_FIELD(double, sprite_y, 0);
  FW_FIELD(double, sprite_alpha, 0);
  FW_FIELD(double, target_alpha, 0);
  FW_FIELD(double, alpha_time, 1);  // seconds for a full fade
  FW_FIELD(double, alpha_speed, 1.0 / 60);  // alpha per frame unit
  FW_FIELD(bool, sprite_move_y, false);
  FW_FIELD(double, sprite_spd_y, 2);  // pixels per frame unit
  FW_FIELD(double, sprite_y_end, 0);
  FW_FIELD(double, sprite_y_end_9, 0);
  FW_FIELD(double, line_width, 960);
  FW_FIELD(double, line_height, 240);
  FW_FIELD(double, text_x, 0);
  FW_FIELD(double, text_y, 0);
  FW_FIELD(std::string, font, "");
  FW_FIELD(double, line_sep, 40);
  FW_FIELD(double, textScale, 0.8);
  FW_FIELD(std::string, text, "");
  FW_FIELD(bool, drawText, false);
  FW_FIELD(bool, init, false);
  FW_FIELD(double, skipTimer, 0);  // frame units Interact has been held
  FW_FIELD(double, skipTime, 180);
  FW_FIELD(double, skipBarMax, 0);
  FW_FIELD(bool, ended, false);  // the end sequence has run

  Typist typist;

 private:
  std::shared_ptr<TextElement> skip_;
  std::string language_;
};

// Builds tl_opening (once per runtime) and answers its index.
int tl_opening();

}  // namespace fw::game
