#pragma once
// obj_notification_delivery: the delivery run's toast (an order to pick up, a drop-off).
// It stacks with the other toasts as one of them, but its owner runs its life: the toast
// stays until the owner sets `countdown`, then lives 120 frame units and fades out over 30
// steps; an owner that sets `destroy` has it go as soon as it is invisible. A cover over
// the background shows the order's time left: its width is (width - 2) x scale_cover.
#include <string_view>

#include "engine/runtime/object.hpp"
#include "game/story/notification/par_notification.hpp"

namespace fw::game {

class obj_notification_delivery : public par_notification {
  FW_OBJECT(obj_notification_delivery, par_notification)
 public:
  static constexpr double kLifetime = 120;  // frame units, counted while `countdown` is set
  static constexpr int kFadeOutSteps = 30;

  void create() override;
  void step() override;
  void endStep() override;
  void drawGui() override;

  // Sizes it like a back-sprite toast (measure) and places the cover inside the border.
  void measureWithCover(double gap);

  FW_FIELD(double, draw_x_cover, 0);
  FW_FIELD(double, draw_y_cover, 0);
  FW_FIELD(double, width_cover, 0);
  FW_FIELD(double, height_cover, 0);
  FW_FIELD(double, scale_cover, 1);  // share of the time left, 0 .. 1
  FW_FIELD(bool, destroy, false);
  FW_FIELD(bool, countdown, false);
};

// The delivery maker: as show_text_notification_backSprite, answering the toast (nullptr
// without a running game).
obj_notification_delivery* show_text_notification_delivery(std::string_view text, int sprite, int background,
                                                           double textScale = 1, double spriteScale = 1,
                                                           double spacing = 10, double padding = 20,
                                                           double leftX = 10, double gap = 10);

}  // namespace fw::game
