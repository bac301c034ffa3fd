#pragma once
// par_notification: a toast, the short message that slides in at the bottom-left of the
// interface ("Obtained Boba × 5", "Taro Milk Tea unlocked!"). show_text_notification makes
// one; later kinds (with a sprite before or after the text, the delivery toast) derive
// from it.
//
// Stacking: every toast is in storyGlobal.noticList, oldest first. A new toast pushes every
// toast on screen, itself included, up by its stack step (its height plus the gap), so the
// newest stands at the bottom. A toast that goes away lets the older ones above it move
// down by its step; the newer ones below it stay. Moves slide over 15 steps.
//
// Life: fades in over 15 steps, stays 300 frame units (5 s, scaled by the frame-time
// factor, also while the game is paused), fades out over 60 steps, then destroys itself.
// Positions and sizes are interface pixels.
#include <string>
#include <string_view>

#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "game/story/story_globals.hpp"

namespace fw::game {

// A value eased from one number to another over a fixed count of steps (ease-out
// exponential), counted per step and not scaled by the frame-time factor.
struct StepTween {
  double from = 0, to = 0;
  int length = 0, done = 0;

  void start(double fromValue, double toValue, int steps);
  bool running() const { return done < length; }
  // Advances one step and answers the new value.
  double advance();
};

class par_notification : public Instance {
  FW_OBJECT(par_notification, Instance)
 public:
  static constexpr double kDepth = -100000;  // over the dialogue box, under the wipe
  static constexpr int kSlideSteps = 15;
  static constexpr int kFadeInSteps = 15;
  static constexpr int kFadeOutSteps = 60;

  void create() override;
  void step() override;
  void endStep() override;
  void cleanUp() override;
  void drawGui() override;

  // Moves the resting top edge by dy and slides draw_y there.
  void moveRestBy(double dy);
  void fadeTo(double alpha, int steps);

  FW_FIELD(std::string, text);  // already localised
  FW_FIELD(double, lifetime, 300);  // frame units before the fade-out
  FW_FIELD(double, padding, 0);  // inner margin
  FW_FIELD(double, opacity, 0);
  FW_FIELD(double, draw_x, 10);  // left edge
  FW_FIELD(double, true_draw_y, 0);  // resting top edge (the interface height at creation)
  FW_FIELD(double, draw_y, 0);  // current top edge
  FW_FIELD(int, text_color, 16777215);
  FW_FIELD(double, textScale, 1);
  FW_FIELD(double, width_bg, 0);
  FW_FIELD(double, height_bg, 0);
  FW_FIELD(int, bgIndex, 0);  // frame of the background look
  FW_FIELD(bool, hastween, false);  // the fade-out has started
  FW_FIELD(double, tween_length, 0);  // stack step: height plus the gap to the next toast

 protected:
  void drawBackground() const;

 private:
  StepTween slide_, fade_;
  int backSprite_ = -4, accessorySprite_ = -4;
};

// Makes a toast of `text` with its left edge at leftX: sized from the text measured in the
// game font at textScale plus `padding` on each side, stacked with `gap` to the next one,
// faded in, with the pick-up sound.
void show_text_notification(std::string_view text, int background, double textScale = 1, double padding = 20,
                            double leftX = 10, double gap = 10);

}  // namespace fw::game
