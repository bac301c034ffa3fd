/*
 * Gives a toast a life steered by its owner through two flags, and a cover that shrinks with
 * scale_cover. The maker fills the fields, measures and announces; from then on the end step
 * decides when the toast fades or goes.
 */
#include "game/story/notification/obj_notification_delivery.hpp"

#include <algorithm>

#include "engine/gfx/draw.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/globals.hpp"

namespace fw::game {

void obj_notification_delivery::create() {
  par_notification::create();
  lifetime = kLifetime;
}

// Insets the cover by 1 pixel per side, so a 300-wide toast gets 298. draw_x is read once here and
// must be set beforehand.
void obj_notification_delivery::measureWithCover(double gap) {
  measure(gap);
  draw_x_cover = draw_x + 1;
  width_cover = width_bg - 2;
  height_cover = height_bg - 2;
}

void obj_notification_delivery::step() {
  draw_y_cover = draw_y + 1;
}

void obj_notification_delivery::endStep() {
  // A new toast also has opacity 0, so the fading() test keeps it alive during its fade-in.
  // Setting destroy starts no fade by itself.
  if (destroy && opacity <= 0 && !fading()) {
    instance_destroy();
    return;
  }
  if (!countdown) return;
  lifetime -= coreGlobal.Delta_time;
  if (lifetime <= 0 && !hastween) {
    fadeTo(0, kFadeOutSteps);
    hastween = true;
  }
  if (lifetime <= 0 && opacity <= 0 && !fading()) instance_destroy();
}

void obj_notification_delivery::drawGui() {
  drawBackground();
  const int cover = keptSprite<"spr_notification_cover">();
  // A share above 1 fills the cover and one at or below 0 draws none.
  const double w = width_cover * std::clamp(scale_cover, 0.0, 1.0);
  if (cover >= 0 && w > 0) draw_sprite_stretched_ext(cover, bgIndex, draw_x_cover, draw_y + 1, w, height_cover, c_white, opacity);
  drawContents();
}

obj_notification_delivery* show_text_notification_delivery(std::string_view text, int sprite, int background,
                                                           double textScale, double spriteScale, double spacing,
                                                           double padding, double leftX, double gap) {
  Runtime* r = Runtime::currentPtr();
  if (!r) return nullptr;
  auto* t = r->get<obj_notification_delivery>(r->instance_create_depth(
      0, 0, par_notification::kDepth, obj_notification_delivery::objectIndex()));
  if (!t) return nullptr;
  t->text = std::string(text);
  t->textScale = textScale;
  t->draw_x = leftX;
  t->padding = padding;
  t->bgIndex = background;
  t->backSprite = sprite;
  t->backSprite_scale = spriteScale;
  t->spacing = spacing;
  // Measuring needs the fields above, and announcing needs the tween_length it produces.
  t->measureWithCover(gap);
  announceToast(*t);
  return t;
}

}  // namespace fw::game
