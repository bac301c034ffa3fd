#include "game/accounts/obj_popupNotification_PrivacyAgreement.hpp"

#include <algorithm>

#include "engine/gfx/draw.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/accounts/privacy_text.hpp"
#include "game/core/globals.hpp"
#include "game/ui/title/obj_title_controller.hpp"
#include "game/ui/widgets/par_scrollable_frame_list.hpp"
#include "game/ui/widgets/scroll_frame_factories.hpp"

namespace fw::game {

namespace {

// Panel and button sizes when the sprite set lacks the art (interface pixels).
constexpr double kPanelW = 800, kPanelH = 512;
constexpr double kButtonH = 56;
// Text of the frame, drawn into its four-times surface: scale 4 is the game font's own size.
constexpr float kBodyScale = 4, kTitleScale = 8, kSubtitleScale = 6;
constexpr double kSurface = obj_scrollable_frame_popup::kDetail;
constexpr double kTextBorderX = 16;
constexpr double kBodyLineSpacing = 22;  // interface pixels from line to line: 16-pixel glyphs with air between
constexpr Colour kTitleInk = 0x2a1d2b, kSubtitleInk = 0x2f65c4;

double spriteH(int s, double fallback) {
  const SpriteMeta* m = assets().sprite(s);
  return m ? m->height * obj_popupNotification_PrivacyAgreement::kArtScale : fallback;
}

}  // namespace

obj_popupNotification_PrivacyAgreement::obj_popupNotification_PrivacyAgreement() {
  StateMachine_.setLabel("privacy agreement");
  StateMachine_.add(State::hide, [] { title_set_activation(false); }, [this] { StateMachine_.change(State::moveOut); });
  StateMachine_.add(
      State::moveOut,
      [this] {
        pos = 0;
        moveTime = 0.3;
        posSpd = 1 / moveTime / 60;
      },
      [this] { slide(+1); });
  StateMachine_.add(State::activation, [this] { setActive(true); }, {}, {}, [this] { setActive(false); });
  StateMachine_.add(State::moveIn, {}, [this] { slide(-1); });
}

// --- creation ----------------------------------------------------------------------------------

void obj_popupNotification_PrivacyAgreement::create() {
  depth = kDepth;
  sprite_index = keptSprite<"spr_popup_privacy">();
  if (const SpriteMeta* m = assets().sprite(sprite_index)) {
    width = (m->bboxRight - m->bboxLeft + 1) * kArtScale;
    height = (m->bboxBottom - m->bboxTop + 1) * kArtScale;
    allHeight = m->height * kArtScale;
  } else {
    width = kPanelW;
    height = allHeight = kPanelH;
  }
  x_bg = (coreGlobal._gui_W - width) / 2;
  yStart = coreGlobal._gui_H;
  yEnd = (coreGlobal._gui_H - allHeight) / 2;
  y_bg = yStart;
  current_button = -1;

  const int spr = keptSprite<"spr_button">();
  button_interval = (height - 3 * spriteH(spr, kButtonH)) / 4;
  Button_0 = Button{};
  Button_0.spr = spr;
  Button_0.button_index = 0;
  Button_0.label = "同意";
  Button_0.func = [this] { button_function_0(); };
  Button_2 = Button{};
  Button_2.spr = spr;
  Button_2.button_index = 1;
  Button_2.label = "拒绝";
  Button_2.func = [] { rt().game_end(); };

  const InstanceId frame = create_scrollable_frame_list(obj_scrollable_frame_popup::objectIndex(), kFrameHeight,
                                                        x_bg + kFrameInset, y_bg + kFrameInset, kFrameWidth,
                                                        kFrameHeight);
  if (auto* f = runtime().get<obj_scrollable_frame_popup>(frame)) {
    f->depth = depth - 1;
    f->drawable = false;
    scrool_frame = f->id();
  }
  set_text();
  place();
  StateMachine_.change(State::hide);
}

void obj_popupNotification_PrivacyAgreement::set_text() {
  auto* f = runtime().get<obj_scrollable_frame_popup>(scrool_frame);
  if (!f) return;
  TextStyle title;
  title.font = "font_Alimama";
  title.colour = kTitleInk;
  title.halign = HAlign::Centre;
  title.scale = kTitleScale;
  text_1 = text_renderer().element(kPrivacyTitle, title);
  title.colour = kSubtitleInk;
  title.scale = kSubtitleScale;
  text_2 = text_renderer().element(kPrivacySubtitle, title);
  TextStyle body;
  body.font = "font_Alimama";
  body.colour = c_black;
  body.scale = kBodyScale;
  // Lines end short of the frame's bar column, so no word runs under the bar.
  const double textRight = f->scroll_bar_x1 > 0 ? f->scroll_bar_x1 - kTextBorderX / 2 : kFrameWidth - kTextBorderX;
  body.wrapWidth = static_cast<float>((textRight - kTextBorderX) * kSurface);
  body.lineSpacing = static_cast<float>(kBodyLineSpacing * kSurface);
  text = text_renderer().element(kPrivacyBody, body);
  f->scroll_height = std::max(kFrameHeight, text->height() / kSurface + 120);
  f->set_contents([this](double offset) {
    draw_text_element(*text_1, kFrameWidth * kSurface / 2, (offset + 20) * kSurface);
    draw_text_element(*text_2, kFrameWidth * kSurface / 2, (offset + 68) * kSurface);
    draw_text_element(*text, kTextBorderX * kSurface, (offset + 108) * kSurface);
  });
  // Scrollable from the start: the policy can be read while the panel slides in.
  f->drawable = true;
  f->activation = true;
}

// --- states --------------------------------------------------------------------------------------

void obj_popupNotification_PrivacyAgreement::slide(double direction) {
  pos = std::clamp(pos + direction * posSpd * coreGlobal.Delta_time, 0.0, 1.0);
  y_bg = yStart + (yEnd - yStart) * pos;
  place();
  if (direction > 0 && pos >= 1) StateMachine_.change(State::activation);
  if (direction < 0 && pos <= 0) instance_destroy();
}

void obj_popupNotification_PrivacyAgreement::place() {
  const double rowY = y_bg + allHeight - button_interval - spriteH(Button_0.spr, kButtonH) / 2;
  Button_0.x = x_bg + width / 2 - width / 3;
  Button_2.x = x_bg + width / 2 + width / 3;
  Button_0.y = Button_2.y = rowY;
  if (auto* f = runtime().get<obj_scrollable_frame_popup>(scrool_frame)) f->y = y_bg + kFrameInset;
}

void obj_popupNotification_PrivacyAgreement::setActive(bool on) {
  activation = on;
  Button_0.activation = Button_2.activation = on;
}

void obj_popupNotification_PrivacyAgreement::button_function_0() {
  alarm[0] = kCloseDelayFrames;
  Button_0.activation = Button_2.activation = false;
  if (auto* f = runtime().get<obj_scrollable_frame_popup>(scrool_frame)) f->activation = false;
}

void obj_popupNotification_PrivacyAgreement::alarmEvent(int n) {
  if (n == 0) StateMachine_.change(State::moveIn);
}

// --- input ---------------------------------------------------------------------------------------

void obj_popupNotification_PrivacyAgreement::step() { StateMachine_.step(); }

// --- drawing, closing --------------------------------------------------------------------------

void obj_popupNotification_PrivacyAgreement::drawGui() {
  const Colour keepColour = draw_get_colour();
  const double keepAlpha = draw_get_alpha();
  draw_set_colour(c_black);
  draw_set_alpha(0.6);
  draw_rectangle(0, 0, coreGlobal._gui_W, coreGlobal._gui_H, false);
  draw_set_alpha(1);
  if (sprite_index >= 0) {
    draw_sprite_ext(sprite_index, 0, x_bg, y_bg, kArtScale, kArtScale, 0, c_white, 1);
  } else {
    draw_set_colour(0xe8f7ff);
    draw_rectangle(x_bg, y_bg, x_bg + width, y_bg + allHeight, false);
  }
  // The buttons take their presses here, as they draw: the pointer is the first finger,
  // else the mouse.
  ButtonWindow w{activation, current_button, device_pointer()};
  Button_0.Draw(w);
  if (alive()) Button_2.Draw(w);
  draw_set_colour(keepColour);
  draw_set_alpha(keepAlpha);
}

void obj_popupNotification_PrivacyAgreement::destroyEvent() { title_set_activation(true); }

void obj_popupNotification_PrivacyAgreement::cleanUp() {
  runtime().destroy(scrool_frame);
  scrool_frame = kNoInstance;
}


}  // namespace fw::game
