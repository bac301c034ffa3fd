#include "game/accounts/obj_popupNotification_PrivacyAgreement.hpp"

#include <algorithm>

#include "engine/gfx/draw.hpp"
#include "engine/input/devices.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/accounts/privacy_text.hpp"
#include "game/core/audio/sfx.hpp"
#include "game/core/globals.hpp"
#include "game/ui/title/obj_title_controller.hpp"
#include "game/ui/widgets/par_scrollable_frame_list.hpp"
#include "game/ui/widgets/scroll_frame_factories.hpp"

namespace fw::game {

namespace {

// Panel and button sizes when the sprite set lacks the art (interface pixels).
constexpr double kPanelW = 800, kPanelH = 512;
constexpr double kButtonW = 160, kButtonH = 56;
// Text of the frame, drawn into its four-times surface: scale 4 is the game font's own size.
constexpr float kBodyScale = 4, kTitleScale = 8, kSubtitleScale = 6;
constexpr double kSurface = obj_scrollable_frame_popup::kDetail;
constexpr double kTextBorderX = 16;
constexpr double kBodyLineSpacing = 22;  // interface pixels from line to line: 16-pixel glyphs with air between
constexpr Colour kTitleInk = 0x2a1d2b, kSubtitleInk = 0x2f65c4;

// The pointer of the compliance windows: the first finger on the screen, else the mouse.
struct Pointer {
  double x = 0, y = 0;
  bool pressed = false, held = false, released = false;
};

Pointer pointer() {
  Pointer p;
  const input::Devices* d = input::Devices::currentPtr();
  if (!d) return p;
  const auto& touches = d->touches().points();
  if (!touches.empty()) {
    const input::TouchPoint& t = touches.front();
    return {t.x, t.y, t.down, t.held, t.up};
  }
  const input::Mouse& m = d->mouse();
  return {m.guiX(), m.guiY(), m.pressed(input::mouse::Left), m.held(input::mouse::Left),
          m.released(input::mouse::Left)};
}

bool verb(bool (input::Verbs::*test)(std::string_view) const, const char* name) {
  const input::Verbs* v = input::Verbs::currentPtr();
  return v && (v->*test)(name);
}

double spriteW(int s, double fallback) {
  const SpriteMeta* m = assets().sprite(s);
  return m ? m->width * obj_popupNotification_PrivacyAgreement::kArtScale : fallback;
}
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
  sprite_index = assets().findQuiet(AssetKind::Sprite, "spr_popup_privacy");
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

  const int spr = assets().findQuiet(AssetKind::Sprite, "spr_button");
  button_interval = (height - 3 * spriteH(spr, kButtonH)) / 4;
  Button_0 = Button{0, 0, spr, 0, "同意", [this] { button_function_0(); }};
  Button_2 = Button{0, 0, spr, 1, "拒绝", [] { rt().game_end(); }};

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
  body.wrapWidth = static_cast<float>((kFrameWidth - 2 * kTextBorderX) * kSurface);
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

void obj_popupNotification_PrivacyAgreement::step() {
  StateMachine_.step();
  if (!alive()) return;
  handleButton(Button_0);
  if (alive()) handleButton(Button_2);
}

void obj_popupNotification_PrivacyAgreement::handleButton(Button& b) {
  const Pointer p = pointer();
  const double w = spriteW(b.spr, kButtonW), h = spriteH(b.spr, kButtonH);
  const bool inside = p.x >= b.x - w / 2 && p.x <= b.x + w / 2 && p.y >= b.y - h / 2 && p.y <= b.y + h / 2;
  const bool chosen = current_button == b.button_index;
  const bool pressedEdge = (chosen && verb(&input::Verbs::pressed, "Interact")) || (p.pressed && inside);
  const bool pressing = (chosen && verb(&input::Verbs::held, "Interact")) || (p.held && inside);
  const bool released = (chosen && verb(&input::Verbs::released, "Interact")) || (p.released && inside);
  // A fired button's release switches the window off: nothing is pressed twice.
  if (b.pressed && released) activation = false;
  b.frame = 0;
  if (activation) {
    if (inside) current_button = b.button_index;  // the choice stays when the pointer leaves
    b.frame = pressing ? 2 : current_button == b.button_index ? 1 : 0;
  }
  if (pressedEdge && b.activation && b.func) {
    b.pressed = true;
    play_sfx("sfx_UI_select");
    b.func();
  }
}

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
  drawButton(Button_0);
  drawButton(Button_2);
  draw_set_colour(keepColour);
  draw_set_alpha(keepAlpha);
}

void obj_popupNotification_PrivacyAgreement::drawButton(const Button& b) const {
  if (b.spr >= 0) {
    draw_sprite_ext(b.spr, b.frame, b.x, b.y, kArtScale, kArtScale, 0, c_white, 1);
  } else {
    draw_set_colour(b.frame == 1 ? 0x66d8ff : 0xc4dff1);
    draw_rectangle(b.x - kButtonW / 2, b.y - kButtonH / 2, b.x + kButtonW / 2, b.y + kButtonH / 2, false);
  }
  // The label sits on the button's face, which the pressed look lowers.
  draw_set_font(coreGlobal.Font);
  draw_set_colour(kTitleInk);
  draw_set_halign(fa_center);
  draw_set_valign(fa_middle);
  draw_text_transformed(b.x, b.y + (b.frame == 2 ? 4 : -4), b.label, 2, 2, 0);
  draw_set_halign(fa_left);
  draw_set_valign(fa_top);
}

void obj_popupNotification_PrivacyAgreement::destroyEvent() { title_set_activation(true); }

void obj_popupNotification_PrivacyAgreement::cleanUp() {
  runtime().destroy(scrool_frame);
  scrool_frame = kNoInstance;
}


}  // namespace fw::game
