#include "game/story/notification/par_notification.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/easing/ease.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/core/audio/sfx.hpp"
#include "game/core/globals.hpp"
#include "game/story/story_globals.hpp"

namespace fw::game {

// --- StepTween ----------------------------------------------------------------------------

void StepTween::start(double fromValue, double toValue, int steps) {
  from = fromValue;
  to = toValue;
  length = std::max(steps, 1);
  done = 0;
}

double StepTween::advance() {
  if (done < length) ++done;
  if (done >= length) return to;  // exactly the target at the end
  return from + (to - from) * ease(EaseFamily::Expo, EaseMode::Out, static_cast<double>(done) / length);
}

// --- the toast list -------------------------------------------------------------------------

namespace {

// The toast's place in storyGlobal.noticList, or -1.
int listPosition(InstanceId id) {
  if (!storyGlobal.noticList.isArray()) return -1;
  const Array& list = storyGlobal.noticList.arr();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].isNumber() && InstanceId::fromReal(list[i].real()) == id) return static_cast<int>(i);
  return -1;
}

}  // namespace

// --- par_notification -----------------------------------------------------------------------

void par_notification::create() {
  depth = kDepth;
  true_draw_y = draw_y = coreGlobal._gui_H;
  opacity = 0;
  backSprite_ = assets().findQuiet(AssetKind::Sprite, "spr_notification_theme");
  accessorySprite_ = assets().findQuiet(AssetKind::Sprite, "spr_notification_theme_accessories");
  if (storyGlobal.noticList.isArray())
    storyGlobal.noticList.arr().push_back(Value(id().real()));
  else
    log::debug("toast: there is no toast list (the HUD has freed it); the toast does not stack");
}

void par_notification::moveRestBy(double dy) {
  true_draw_y += dy;
  slide_.start(draw_y, true_draw_y, kSlideSteps);
}

void par_notification::fadeTo(double alpha, int steps) { fade_.start(opacity, alpha, steps); }

void par_notification::step() {
  if (slide_.running()) draw_y = slide_.advance();
  if (fade_.running()) opacity = fade_.advance();
}

void par_notification::endStep() {
  lifetime -= coreGlobal.Delta_time;
  if (lifetime <= 0 && !hastween) {
    fadeTo(0, kFadeOutSteps);
    hastween = true;
  }
  if (lifetime <= 0 && opacity <= 0 && !fade_.running()) instance_destroy();
}

// In clean-up rather than the destroy event: a toast that goes with its room (no destroy
// event then) must leave the list too.
void par_notification::cleanUp() {
  const int pos = listPosition(id());
  if (pos < 0) return;
  Array& list = storyGlobal.noticList.arr();
  list.erase(list.begin() + pos);
  // The older toasts stand above this one: they close the gap it leaves.
  for (int i = 0; i < pos; ++i)
    if (auto* t = runtime().get<par_notification>(InstanceId::fromReal(list[static_cast<std::size_t>(i)].real())))
      t->moveRestBy(tween_length);
}

void par_notification::drawBackground() const {
  const double mid = draw_y + height_bg / 2;
  if (backSprite_ >= 0) {
    draw_sprite_stretched_ext(backSprite_, bgIndex, draw_x, draw_y, width_bg, height_bg, c_white, opacity);
    if (accessorySprite_ >= 0)
      draw_sprite_ext(accessorySprite_, bgIndex, draw_x + 10, mid, 1, 1, 0, c_white, opacity);
    return;
  }
  // No art yet: a dark rounded pill with a light rim and a small marker where the
  // accessory sits.
  const Colour oldColour = draw_get_colour();
  const double oldAlpha = draw_get_alpha();
  draw_set_alpha(opacity * 0.85);
  draw_set_colour(make_colour_rgb(34, 28, 40));
  draw_roundrect_ext(draw_x, draw_y, draw_x + width_bg, draw_y + height_bg, 12, 12, false);
  draw_set_alpha(opacity);
  draw_set_colour(make_colour_rgb(244, 182, 64));
  draw_roundrect_ext(draw_x, draw_y, draw_x + width_bg, draw_y + height_bg, 12, 12, true);
  draw_circle(draw_x + 10, mid, 3, false);
  draw_set_colour(oldColour);
  draw_set_alpha(oldAlpha);
}

void par_notification::drawGui() {
  drawBackground();
  const Colour oldColour = draw_get_colour();
  const double oldAlpha = draw_get_alpha();
  draw_set_font(coreGlobal.Font);
  draw_set_halign(fa_left);
  draw_set_valign(fa_top);
  draw_set_colour(text_color);
  draw_set_alpha(opacity);
  draw_text_transformed(draw_x + padding, draw_y + padding, text, textScale, textScale, 0);
  draw_set_colour(oldColour);
  draw_set_alpha(oldAlpha);
}


// --- show_text_notification -------------------------------------------------------------------

void show_text_notification(std::string_view text, int background, double textScale, double padding, double leftX,
                            double gap) {
  Runtime* r = Runtime::currentPtr();
  if (!r) return;
  auto* toast = r->get<par_notification>(
      r->instance_create_depth(0, 0, par_notification::kDepth, par_notification::objectIndex()));
  if (!toast) return;
  toast->text = std::string(text);
  toast->textScale = textScale;
  toast->draw_x = leftX;
  toast->padding = padding;
  toast->bgIndex = background;
  const TextMetrics m = text_renderer().measure(text, coreGlobal.Font, static_cast<float>(textScale));
  toast->width_bg = m.width + 2 * padding;
  toast->height_bg = m.height + 2 * padding;
  toast->tween_length = toast->height_bg + gap;
  // Everyone on screen, the new toast included, makes room for it.
  const double step = toast->tween_length;
  r->each<par_notification>([step](par_notification& t) { t.moveRestBy(-step); });
  toast->fadeTo(1, par_notification::kFadeInSteps);
  play_sfx("sfx_getpoint");
}

}  // namespace fw::game
