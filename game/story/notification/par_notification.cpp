/*
 * Keeps a stack of toasts that rises from the bottom of the screen. A maker creates a toast, fills
 * in its fields, measures it and announces it, which lifts the toasts by the newcomer's height
 * plus gap and fades it in. The end step counts its lifetime down, fades it out and destroys it;
 * clean-up then removes it from uiGlobal.noticList and lowers the older ones. That list runs from
 * oldest to newest, and the closing of gaps depends on this order.
 */
#include "game/story/notification/par_notification.hpp"

// Sections: the toast list - par_notification (life, stack, drawing) - makers.

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/core/audio/sfx.hpp"
#include "game/core/fx/tween.hpp"
#include "game/core/globals.hpp"
#include "game/story/story_globals.hpp"
#include "game/story/text_scale.hpp"
#include "game/ui/ui_globals.hpp"

namespace fw::game {

// --- the toast list -------------------------------------------------------------------------

namespace {

// The toast's place in the HUD's toast list, or -1.
int listPosition(InstanceId id) {
  // The position also tells age: smaller indexes belong to older toasts.
  const auto& list = uiGlobal.noticList;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == id) return static_cast<int>(i);
  return -1;
}

// A missing sprite counts as size 0, so measure() can compute its sizes before it knows which
// sprites are set.
double spriteW(int sprite, double scale) { return sprite >= 0 ? sprite_get_width(sprite) * scale : 0; }
double spriteH(int sprite, double scale) { return sprite >= 0 ? sprite_get_height(sprite) * scale : 0; }

}  // namespace

int toastBackgroundSprite() { return keptSprite<"spr_notification_theme">(); }
int toastAccessorySprite() { return keptSprite<"spr_notification_theme_accessories">(); }

// --- par_notification: life ------------------------------------------------------------------

void par_notification::create() {
  depth = kDepth;
  // The top edge starts at the bottom of the screen, so the toast is out of sight until
  // announceToast lifts it. The resting and drawn positions start equal.
  true_draw_y = draw_y = coreGlobal._gui_H;
  opacity = 0;
  // Appending keeps the list in order of age.
  uiGlobal.noticList.push_back(id());
}

// Counted in the end step, which runs while the game is paused too.
void par_notification::endStep() {
  lifetime -= coreGlobal.Delta_time;
  // hastween lets the fade start once; without it each later step would start it again.
  if (lifetime <= 0 && !hastween) {
    fadeTo(0, kFadeOutSteps);
    hastween = true;
  }
  // All three conditions matter: time is up, nothing is visible, and no opacity tween is still
  // running.
  if (lifetime <= 0 && opacity <= 0 && !fading()) instance_destroy();
}

// The resting position changes at once while draw_y slides after it, so moves that overlap add up.
// From 700, a move of -60 and then one of -50 end at 590, however far the first slide had come.
void par_notification::moveRestBy(double dy) {
  true_draw_y += dy;
  tween(
      *this, "draw_y", [](Instance& in) { return &static_cast<par_notification&>(in).draw_y; }, true_draw_y,
      kSlideSteps);
}

void par_notification::fadeTo(double alpha, int steps) {
  tween(*this, "opacity", [](Instance& in) { return &static_cast<par_notification&>(in).opacity; }, alpha, steps);
}

// Asks by the same name that fadeTo gives its tween; the two strings must match.
bool par_notification::fading() const { return tweening(*this, "opacity"); }

// In clean-up rather than the destroy event: a toast that goes with its room (no destroy
// event then) must leave the list too.
void par_notification::cleanUp() {
  const int pos = listPosition(id());
  // A toast that is not in the list leaves no gap to close.
  if (pos < 0) return;
  auto& list = uiGlobal.noticList;
  // Erasing at pos leaves the indexes below it unchanged, so the loop can still use them. In a
  // list A, B, C, removing B lowers A alone, by B's own tween_length, and C stays where it is.
  list.erase(list.begin() + pos);
  // The older toasts stand above this one: they close the gap it leaves.
  for (int i = 0; i < pos; ++i)
    if (auto* t = runtime().get<par_notification>(list[static_cast<std::size_t>(i)])) t->moveRestBy(tween_length);
}

// --- par_notification: size -------------------------------------------------------------------

void par_notification::measure(double gap) {
  // Measured at scale 1, then multiplied by the same storyTextScale that drawContents uses, so box
  // and text agree. Text, sprites, scales, spacing and padding must be set before this call.
  const TextMetrics m = text_renderer().measure(text, coreGlobal.Font, 1);
  const double ts = storyTextScale(textScale);
  const double tw = m.width * ts, th = m.height * ts;
  const double fw = spriteW(frontSprite, frontSprite_scale), fh = spriteH(frontSprite, frontSprite_scale);
  const double bw = spriteW(backSprite, backSprite_scale), bh = spriteH(backSprite, backSprite_scale);
  const bool front = frontSprite >= 0, back = backSprite >= 0;
  offset_text = offset_backSprite = 0;
  // With sprites 32 and 16 wide, text 100, spacing 10 and padding 20, the width is 208. The text
  // starts at 62 and the back sprite at 172, which ends at 188 and leaves the right padding of 20.
  if (front && back) {
    width_bg = fw + 2 * spacing + tw + bw + 2 * padding;
    height_bg = std::max({th, fh, bh}) + 2 * padding;
    offset_text = fw + padding + spacing;
    offset_backSprite = offset_text + tw + spacing;
  } else if (front) {
    width_bg = fw + spacing + tw + 2 * padding;
    height_bg = std::max(th, fh) + 2 * padding;
    offset_text = fw + padding + spacing;
  } else if (back) {
    width_bg = bw + spacing + tw + 2 * padding;
    height_bg = std::max(th, bh) + 2 * padding;
    // offset_text stays 0 here, as drawContents starts the text at the padding when there is no
    // front sprite.
    offset_backSprite = tw + padding + spacing;
  } else {
    width_bg = tw + 2 * padding;
    height_bg = th + 2 * padding;
  }
  // The room one toast takes in the stack: the others rise by it on arrival and older ones sink by
  // it on removal.
  tween_length = height_bg + gap;
}

// --- par_notification: drawing ------------------------------------------------------------------

void par_notification::drawBackground() const {
  const double mid = draw_y + height_bg / 2;
  const int back = toastBackgroundSprite();
  if (back >= 0) {
    draw_sprite_stretched_ext(back, bgIndex, draw_x, draw_y, width_bg, height_bg, c_white, opacity);
    if (const int accessory = toastAccessorySprite(); accessory >= 0)
      draw_sprite_ext(accessory, bgIndex, draw_x + 10, mid, 1, 1, 0, c_white, opacity);
    return;
  }
  // A sprite set without the toast art (some tests): a plain dark plate.
  const Colour oldColour = draw_get_colour();
  const double oldAlpha = draw_get_alpha();
  // Multiplying by opacity makes the plate fade together with the toast's contents.
  draw_set_alpha(opacity * 0.85);
  draw_set_colour(make_colour_rgb(43, 29, 42));
  draw_roundrect_ext(draw_x, draw_y, draw_x + width_bg, draw_y + height_bg, 12, 12, false);
  draw_set_colour(oldColour);
  draw_set_alpha(oldAlpha);
}

void par_notification::drawContents() const {
  const double mid = draw_y + height_bg / 2;
  const bool front = frontSprite >= 0, back = backSprite >= 0;
  if (front) draw_sprite_ext(frontSprite, 0, draw_x + padding, mid, frontSprite_scale, frontSprite_scale, 0, c_white, opacity);
  if (back)
    draw_sprite_ext(backSprite, 0, draw_x + offset_backSprite, mid, backSprite_scale, backSprite_scale, 0, c_white,
                    opacity);
  const Colour oldColour = draw_get_colour();
  const double oldAlpha = draw_get_alpha();
  draw_set_font(coreGlobal.Font);
  draw_set_halign(fa_left);
  draw_set_colour(text_color);
  draw_set_alpha(opacity);
  const double ts = storyTextScale(textScale);
  // Text alone hangs from the padded top-left corner; beside a sprite it is centred on the
  // sprite's middle line instead.
  if (!front && !back) {
    draw_set_valign(fa_top);
    draw_text_transformed(draw_x + padding, draw_y + padding, text, ts, ts, 0);
  } else {
    draw_set_valign(fa_middle);
    draw_text_transformed(draw_x + (front ? offset_text : padding), mid, text, ts, ts, 0);
    draw_set_valign(fa_top);
  }
  draw_set_colour(oldColour);
  draw_set_alpha(oldAlpha);
}

// Background and contents are separate so that a derived toast can draw something between them.
void par_notification::drawGui() {
  drawBackground();
  drawContents();
}

// --- makers -------------------------------------------------------------------------------------

namespace {

// Answers a toast that is neither measured nor announced, so the caller can still set sprites.
// Without a running game, or if creation fails, the answer is null and the makers stop.
par_notification* makeToast(std::string_view text, int background, double textScale, double padding, double leftX) {
  Runtime* r = Runtime::currentPtr();
  if (!r) return nullptr;
  auto* toast = r->get<par_notification>(
      r->instance_create_depth(0, 0, par_notification::kDepth, par_notification::objectIndex()));
  if (!toast) return nullptr;
  toast->text = std::string(text);
  toast->textScale = textScale;
  toast->draw_x = leftX;
  toast->padding = padding;
  toast->bgIndex = background;
  return toast;
}

}  // namespace

void announceToast(par_notification& toast) {
  // Everyone on screen, the new toast included, makes room for it.
  const double step = toast.tween_length;
  // With a screen height of 720, toast height 50 and gap 10, the newcomer comes to rest at 660 and
  // one already resting there moves to 600. measure() must have set tween_length first.
  toast.runtime().each<par_notification>([step](par_notification& t) { t.moveRestBy(-step); });
  toast.fadeTo(1, par_notification::kFadeInSteps);
  play_sfx(keptSoundAt(par_notification::kPickUpSound));
}

// No sprite is set, so measure() sizes the box from text and padding alone.
void show_text_notification(std::string_view text, int background, double textScale, double padding, double leftX,
                            double gap) {
  par_notification* t = makeToast(text, background, textScale, padding, leftX);
  if (!t) return;
  t->measure(gap);
  announceToast(*t);
}

void show_text_notification_frontSprite(std::string_view text, int sprite, int background, double textScale,
                                        double spriteScale, double spacing, double padding, double leftX,
                                        double gap) {
  par_notification* t = makeToast(text, background, textScale, padding, leftX);
  if (!t) return;
  // Set between creation and measuring, because the sprite's scaled size and the spacing enter the
  // box size.
  t->frontSprite = sprite;
  t->frontSprite_scale = spriteScale;
  t->spacing = spacing;
  t->measure(gap);
  announceToast(*t);
}

void show_text_notification_backSprite(std::string_view text, int sprite, int background, double textScale,
                                       double spriteScale, double spacing, double padding, double leftX, double gap) {
  par_notification* t = makeToast(text, background, textScale, padding, leftX);
  if (!t) return;
  // Only the back sprite is set, so the text keeps the left padding and the picture follows it.
  t->backSprite = sprite;
  t->backSprite_scale = spriteScale;
  t->spacing = spacing;
  t->measure(gap);
  announceToast(*t);
}

void show_text_notification_frontandbackSprite(std::string_view text, int frontSprite, int backSprite,
                                               int background, double textScale, double frontScale,
                                               double backScale, double spacing, double padding, double leftX,
                                               double gap) {
  par_notification* t = makeToast(text, background, textScale, padding, leftX);
  if (!t) return;
  // With both sprites set, the spacing is counted twice, once on each side of the text.
  t->frontSprite = frontSprite;
  t->frontSprite_scale = frontScale;
  t->backSprite = backSprite;
  t->backSprite_scale = backScale;
  t->spacing = spacing;
  t->measure(gap);
  announceToast(*t);
}

}  // namespace fw::game
