#pragma once
// par_notification: a toast, the short message that slides in at the bottom-left of the
// interface ("Obtained Boba × 5", "Taro Milk Tea unlocked!"). Five makers create them:
// text only, a sprite before the text, after it, on both sides, and the delivery toast
// (obj_notification_delivery.hpp), which stacks with the others as one of them.
//
// Stacking: every toast is in uiGlobal.noticList (the HUD's), oldest first. A new toast lowers the
// resting top edge of every toast on screen, itself included, by its stack step (its
// height plus the gap), so the newest stands at the bottom. A toast that goes away lets the
// older ones above it move down by its step; the newer ones below it stay. Moves slide over
// 15 steps, ease-out exponential, counted per step (value tweens of draw_y and opacity).
//
// Life: fades in over 15 steps, stays 300 frame units (5 s, scaled by the frame-time
// factor, also while the game is paused), fades out over 60 steps, then destroys itself.
// Positions and sizes are interface pixels; the toast draws at depth -100000 (over the
// dialogue box, under the room wipe).
//
//   maker      create (joins the list, invisible at the bottom border) -> measure() ->
//              announce() (the stack makes room, fade in, the pick-up sound restarts)
//   end step   the life counts down; then the fade-out; destroyed once invisible
//   clean-up   leaves the list; the older toasts close the gap
#include <string>
#include <string_view>

#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

class par_notification : public Instance {
  FW_OBJECT(par_notification, Instance)
 public:
  static constexpr double kDepth = -100000;
  static constexpr int kSlideSteps = 15;
  static constexpr int kFadeInSteps = 15;
  static constexpr int kFadeOutSteps = 60;
  static constexpr double kLifetime = 300;  // frame units
  static constexpr const char* kPickUpSound = "sfx_getpoint";

  void create() override;
  void endStep() override;
  void cleanUp() override;
  void drawGui() override;

  // Sizes the toast from its text, sprites, scales, padding and spacing (the four layouts:
  // text only, a front sprite, a back sprite, both), with `gap` to the next toast.
  void measure(double gap);
  // Moves the resting top edge by dy and slides draw_y there.
  void moveRestBy(double dy);
  void fadeTo(double alpha, int steps);
  bool fading() const;

  FW_FIELD(std::string, text);  // already localised
  FW_FIELD(double, lifetime, kLifetime);  // frame units before the fade-out
  FW_FIELD(double, padding, 0);  // inner margin
  FW_FIELD(double, opacity, 0);
  FW_FIELD(double, draw_x, 10);  // left edge
  FW_FIELD(double, true_draw_y, 0);  // resting top edge (the interface height at creation)
  FW_FIELD(double, draw_y, 0);  // current top edge
  FW_FIELD(int, text_color, 16777215);
  FW_FIELD(double, textScale, 1);
  FW_FIELD(int, frontSprite, -4);
  FW_FIELD(int, backSprite, -4);
  FW_FIELD(double, frontSprite_scale, 1);
  FW_FIELD(double, backSprite_scale, 1);
  FW_FIELD(double, width_bg, 0);
  FW_FIELD(double, height_bg, 0);
  FW_FIELD(double, offset_text, 0);  // text x from draw_x, with a front sprite
  FW_FIELD(double, offset_backSprite, 0);  // back sprite x from draw_x
  FW_FIELD(double, spacing, 0);  // between a sprite and the text
  FW_FIELD(int, bgIndex, 0);  // frame of the background and accessory (the look)
  FW_FIELD(bool, hastween, false);  // the fade-out has started
  FW_FIELD(double, tween_length, 0);  // stack step: height plus the gap to the next toast

 protected:
  void drawBackground() const;
  void drawContents() const;  // the sprites and the text, by layout
};

// The interface's toast sprites: the background (stretched), its accessory, the delivery
// toast's progress cover; -4 while the sprite set has none.
int toastBackgroundSprite();
int toastAccessorySprite();

// The makers. Texts are ready strings; sprites are sprite indexes (-4 for none); sizes are
// interface pixels. Each creates the toast, sizes it, makes the stack room for it, fades it
// in and restarts the pick-up sound.
void show_text_notification(std::string_view text, int background, double textScale = 1, double padding = 20,
                            double leftX = 10, double gap = 10);
void show_text_notification_frontSprite(std::string_view text, int sprite, int background, double textScale = 1,
                                        double spriteScale = 1, double spacing = 10, double padding = 20,
                                        double leftX = 10, double gap = 10);
void show_text_notification_backSprite(std::string_view text, int sprite, int background, double textScale = 1,
                                       double spriteScale = 1, double spacing = 10, double padding = 20,
                                       double leftX = 10, double gap = 10);
void show_text_notification_frontandbackSprite(std::string_view text, int frontSprite, int backSprite,
                                               int background, double textScale = 1, double frontScale = 1,
                                               double backScale = 1, double spacing = 10, double padding = 20,
                                               double leftX = 10, double gap = 10);

// The stack makes room for a toast just made and sized, which then fades in; the pick-up
// sound restarts. The makers call it last.
void announceToast(par_notification& toast);

}  // namespace fw::game
