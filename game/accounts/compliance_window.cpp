/*
 * Holds the game and the title still while a compliance window stands, and lays out and draws its
 * texts and button labels. opening() takes the pause and closing() gives it back; opened_ pairs
 * them, so the destroy event, the game's end and clean-up can all call closing(). A derived window
 * with a long text calls makeTextFrame() and then set_text(), and afterwards keeps the frame in
 * step through placeFrame() and setFrameActive(). Short texts go through drawText() straight onto
 * the interface.
 */
#include "game/accounts/compliance_window.hpp"

#include <algorithm>
#include <cmath>

#include "engine/gfx/draw.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/core/game/obj_game.hpp"
#include "game/core/globals.hpp"
#include "game/ui/title/obj_title_controller.hpp"
#include "game/ui/widgets/par_scrollable_frame_list.hpp"
#include "game/ui/widgets/scroll_frame_factories.hpp"

namespace fw::game {

namespace {

constexpr double kSurface = obj_scrollable_frame_popup::kDetail;
// The frame's texts in its four-times surface (scales as written, before kTextSize).
constexpr double kBodyScale = 2.4, kTitleScale = 4, kSubtitleScale = 3.2;
constexpr double kTitleY = 20, kSubtitleY = 80, kBodyY = 120, kBodyOnlyY = 20;
// Body lines a quarter of a line apart: dense Chinese text reads better with air between.
constexpr double kBodyLineSpacing = 1.3;

}  // namespace

// --- pause protocol --------------------------------------------------------------------------

void ComplianceWindow::opening() {
  if (auto* g = runtime().first<obj_game>()) {
    modal_open();
    g->pauseable = false;
  }
  title_set_activation(false);
  held_ = holdTimedPause();
  opened_ = true;
}

void ComplianceWindow::closing() {
  // destroyEvent or gameEnd may already have run when cleanUp calls this; a second pass would
  // release a modal pause that is no longer this window's.
  if (!opened_) return;
  opened_ = false;
  if (auto* g = runtime().first<obj_game>()) {
    modal_close();
    g->pauseable = true;
  }
  resumeTimedPause(held_);
  title_set_activation(true);
}

void ComplianceWindow::alarmEvent(int n) {
  if (n == 0) changeState(State::moveIn);
}

void ComplianceWindow::destroyEvent() {
  // The pause goes back first: followUp may create the next window, whose opening takes it anew,
  // and closing afterwards would switch the title on beneath that window.
  closing();
  followUp();
}

// No followUp here: a game that is ending opens no further window.
void ComplianceWindow::gameEnd() { closing(); }

void ComplianceWindow::cleanUp() {
  closing();
  // The frame draws this window's texts: it never outlives the window.
  runtime().destroy(scrool_frame);
  scrool_frame = kNoInstance;
}

// --- buttons -----------------------------------------------------------------------------------

ButtonStyle ComplianceWindow::whiteLabels(bool interactPresses, bool releaseRule) {
  ButtonStyle s;
  s.interactPresses = interactPresses;
  s.releaseRule = releaseRule;
  s.colour = c_white;
  s.scale = 0.8 * kTextSize;
  // spr_button's face sits a little above its centre and sinks 4 pixels when pressed.
  s.labelDy = -2;
  s.pressedLabelDy = 2;
  return s;
}

ButtonStyle ComplianceWindow::blackLabels(bool interactPresses, bool releaseRule) {
  ButtonStyle s;
  s.interactPresses = interactPresses;
  s.releaseRule = releaseRule;
  s.colour = c_black;
  s.scale = 1 * kTextSize;
  s.pressedLabelDy = 4;
  s.labelDy = -4;
  return s;
}

button ComplianceWindow::makeButton(int index, int sprite, std::string label, std::function<void()> func,
                                    ButtonStyle style) const {
  button b;
  b.spr = sprite;
  b.button_index = index;
  b.label = std::move(label);
  b.func = std::move(func);
  b.style = std::move(style);
  return b;
}

// --- texts -------------------------------------------------------------------------------------

void ComplianceWindow::drawText(std::string_view s, double x, double y, double scale, HAlign h, VAlign v,
                                double wrap, Colour colour) {
  TextStyle style;
  style.font = "font_Alimama";
  style.colour = colour;
  style.halign = h;
  style.valign = v;
  style.scale = static_cast<float>(scale * kTextSize);
  style.wrapWidth = static_cast<float>(wrap);
  // Spacing matters only with several lines, from wrapping or a line break. At scale 0.7 the style
  // scale is 1.4 and the lines stand 1.3 * 16 * 1.4 = 29.12 pixels apart.
  if (wrap > 0 || s.find('\n') != std::string_view::npos)
    style.lineSpacing = static_cast<float>(kBodyLineSpacing * kFontPixels * style.scale);
  auto el = text_renderer().element(std::string(s), style);
  if (el) draw_text_element(*el, x, y);
}

// The frame takes its depth from the window once, here, so the window's depth must be final before
// the call. It stays hidden until set_text() has something to show.
void ComplianceWindow::makeTextFrame() {
  const InstanceId frame = create_scrollable_frame_list(obj_scrollable_frame_popup::objectIndex(), kFrameHeight,
                                                        x_bg + kFrameInset, y_bg + kFrameInset, kFrameWidth,
                                                        kFrameHeight);
  if (auto* f = runtime().get<obj_scrollable_frame_popup>(frame)) {
    f->depth = depth - 1;
    f->drawable = false;
    f->activation = false;
    f->set_contents([](double) { draw_clear_alpha(c_white, 1); });
    scrool_frame = f->id();
  }
}

// Does nothing without a living frame, so makeTextFrame() comes first. The elements are kept in
// members because the contents callback draws them later, at the scroll offset it is given.
void ComplianceWindow::set_text(std::string_view title1, std::string_view title2, std::string_view body) {
  auto* f = runtime().get<obj_scrollable_frame_popup>(scrool_frame);
  if (!f) return;
  const bool titled = !title1.empty();
  TextStyle title;
  title.font = "font_Alimama";
  title.colour = c_black;
  title.halign = HAlign::Centre;
  title.scale = static_cast<float>(kTitleScale * kTextSize);
  if (titled) text_1 = text_renderer().element(std::string(title1), title);
  title.scale = static_cast<float>(kSubtitleScale * kTextSize);
  if (!title2.empty()) text_2 = text_renderer().element(std::string(title2), title);
  // The body scale worked through: 2.4 * 2 / 4 = 1.2 rounds to 1, and 1 * 4 gives a style scale of
  // 4. The lower bound of 1 keeps a smaller text from rounding to 0.
  TextStyle s;
  s.font = "font_Alimama";
  s.colour = c_black;
  // Running text snaps to whole pixels of the font on the interface (a 16-pixel pixel font
  // smears at 1.2 times); the surface is four times finer.
  s.scale = static_cast<float>(std::max(1.0, std::round(kBodyScale * kTextSize / kSurface)) * kSurface);
  // Lines end short of the frame's bar column, so no word runs under the bar.
  const double textRight = f->scroll_bar_x1 > 0 ? f->scroll_bar_x1 - kTextBorderX / 2 : kFrameWidth - kTextBorderX;
  // Without a bar textRight is 704, so the text gets 704 - 16 = 688 interface pixels, or 2752 in
  // the surface. The min keeps the right border even when the bar lies further right.
  s.wrapWidth = static_cast<float>((std::min(textRight, kFrameWidth - kTextBorderX) - kTextBorderX) * kSurface);
  s.lineSpacing = static_cast<float>(kBodyLineSpacing * kFontPixels * s.scale);
  text = text_renderer().element(std::string(body), s);
  const double bodyY = titled ? kBodyY : kBodyOnlyY;
  // Never below the frame's own height, which a short text would not fill. A body 2000 surface
  // pixels high under title lines needs 2000 / 4 + 120 = 620.
  f->scroll_height = std::max(kFrameHeight, (text ? text->height() / kSurface : 0) + bodyY);
  f->set_contents([this, bodyY](double offset) {
    draw_clear_alpha(c_white, 1);
    const double mid = kFrameWidth * kSurface / 2;
    if (text_1) draw_text_element(*text_1, mid, (offset + kTitleY) * kSurface);
    if (text_2) draw_text_element(*text_2, mid, (offset + kSubtitleY) * kSurface);
    if (text) draw_text_element(*text, kTextBorderX * kSurface, (offset + bodyY) * kSurface);
  });
  f->drawable = true;
  f->activation = true;
}

void ComplianceWindow::placeFrame() {
  // Only y follows: the panel slides vertically, and x keeps the value from makeTextFrame().
  if (auto* f = runtime().get<obj_scrollable_frame_popup>(scrool_frame)) f->y = y_bg + kFrameInset;
}

void ComplianceWindow::setFrameActive(bool on) {
  if (auto* f = runtime().get<obj_scrollable_frame_popup>(scrool_frame)) f->activation = on;
}

}  // namespace fw::game
