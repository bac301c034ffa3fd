/*
 * Runs the veil, the sliding panel and the state machine that the modal windows build on. A child
 * calls layOut() first, since the geometry set there feeds place(), and startMachine() afterwards.
 * From then on step() drives the machine: the slide changes pos, y_bg follows from pos, and
 * place() carries the child's buttons along. close() leads to the slide back, which ends in the
 * window's destruction.
 */
#include "game/ui/popup/modal_window.hpp"

#include <algorithm>

#include "engine/gfx/draw.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/globals.hpp"

namespace fw::game {

ModalWindow::ModalWindow() {
  // The handlers are only stored here and run later, so the virtual calls inside them reach the
  // child's overrides although this is the base constructor.
  addState(name(State::hide), [this] { opening(); }, [this] { changeState(State::moveOut); });
  addState(name(State::moveOut), [this] { startSlide(); }, [this] { slideOut(); });
  addState(name(State::activation), [this] { setActive(true); }, [this] { activeStep(); }, {},
           [this] { setActive(false); });
  addState(name(State::moveIn), {}, [this] { slideIn(); });
}

void ModalWindow::addState(std::string_view state, Handler enter, Handler step, Handler draw, Handler leave) {
  machine_.add(std::string(state), std::move(enter), std::move(step), std::move(draw), std::move(leave));
}

void ModalWindow::startSlide() {
  pos = 0;
  // With moveTime 0.3 this is 1 / 0.3 / 60, about 0.056 a step, so some 18 steps at a frame-time
  // factor of 1.
  posSpd = 1 / moveTime / 60;
}

void ModalWindow::layOut(std::string_view panelSprite, double fallbackW, double fallbackBoxH, double fallbackAllH,
                         std::string_view rowButtonSprite) {
  depth = kDepth;
  sprite_index = assets().findQuiet(AssetKind::Sprite, panelSprite);
  if (const SpriteMeta* m = assets().sprite(sprite_index)) {
    // The box's edges are both inside it, hence the + 1: edges 0 and 79 make 80 art pixels, 320 on
    // the interface.
    width = (m->bboxRight - m->bboxLeft + 1) * kArtScale;
    height = (m->bboxBottom - m->bboxTop + 1) * kArtScale;
    allHeight = m->height * kArtScale;
  } else {
    width = fallbackW;
    height = fallbackBoxH;
    allHeight = fallbackAllH;
  }
  yStart = coreGlobal._gui_H;
  yEnd = (coreGlobal._gui_H - allHeight) / 2;
  x_bg = (coreGlobal._gui_W - width) / 2;
  y_bg = yStart;
  buttonSpr = rowButtonSprite.empty() ? keptSprite<"spr_temporaryMenu_button_1">()
                                      : assets().findQuiet(AssetKind::Sprite, rowButtonSprite);
  // buttonHeight() reads buttonSpr, so the sprite must be chosen first. A height of 264 with
  // buttons of 56 leaves (264 - 168) / 4 = 24.
  button_interval = (height - 3 * buttonHeight()) / 4;
  buttonX = x_bg + width / 2;
  activation = false;
  current_button = 0;
}

double ModalWindow::buttonHeight() const {
  const SpriteMeta* m = assets().sprite(buttonSpr);
  return m ? m->height * kArtScale : button::kFallbackH;
}

void ModalWindow::startMachine() {
  place();
  changeState(State::hide);
}

void ModalWindow::step() { machine_.step(); }

void ModalWindow::slide(double direction) {
  // The clamp makes pos land exactly on 0 or 1 however long the frame was, which the end tests
  // below rely on.
  pos = std::clamp(pos + direction * posSpd * coreGlobal.Delta_time, 0.0, 1.0);
  y_bg = yStart + (yEnd - yStart) * pos;
  place();
  if (direction > 0 && pos >= 1) arrived();
  if (direction < 0 && pos <= 0) instance_destroy();
}

void ModalWindow::close() {
  // Entering "moveIn" only once lets a key and a delayed button both ask for the close.
  if (!is(State::moveIn)) changeState(State::moveIn);
}

void ModalWindow::drawVeilAndPanel() const {
  draw_set_colour(c_black);
  draw_set_alpha(kVeilAlpha);
  draw_rectangle(0, 0, coreGlobal._gui_W, coreGlobal._gui_H, false);
  draw_set_colour(c_white);
  draw_set_alpha(1);
  if (sprite_index >= 0 && assets().sprite(sprite_index)) {
    draw_sprite_ext(sprite_index, 0, x_bg, y_bg, kArtScale, kArtScale, 0, c_white, 1);
  } else {
    // Without the art: a cream card with an ink rim.
    draw_set_colour(0x2a1d2b);
    draw_roundrect(x_bg - 4, y_bg - 4, x_bg + width + 4, y_bg + allHeight + 4, false);
    draw_set_colour(0xe8f7ff);
    draw_roundrect(x_bg, y_bg, x_bg + width, y_bg + allHeight, false);
    draw_set_colour(c_white);
  }
}

}  // namespace fw::game
