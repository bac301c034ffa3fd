/*
 * Shows one message in a scrolling frame on a modal panel, with a single button to go on. create()
 * builds the frame before the state machine starts, and set_text() later fills and reveals it.
 * opening() takes the pause and cleanUp() gives it back, with opened_ tying the two together so
 * that it is returned once. The scroll frame is a separate instance held by id, so it is looked up
 * at each use and destroyed along with the window.
 */
#include "game/ui/popup/obj_popupNotification.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/text/markup.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/core/events/trigger_events.hpp"
#include "game/core/game/obj_game.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/localisation.hpp"
#include "game/ui/title/obj_title_controller.hpp"
#include "game/ui/widgets/par_scrollable_frame_list.hpp"
#include "game/ui/widgets/scroll_frame_factories.hpp"

namespace fw::game {

namespace {

// The panel's sizes without the art (interface pixels): width, the layout box's height,
// the full height.
constexpr double kPanelW = 532, kPanelBoxH = 280, kPanelH = 564;
constexpr double kBacking = obj_scrollable_frame_popup::kDetail;
constexpr Colour kInk = 0x2a1d2b;

bool menuPressed() {
  const input::Verbs* v = input::Verbs::currentPtr();
  return v && v->pressed("Menu");
}

}  // namespace

// --- creation ----------------------------------------------------------------------------

void obj_popupNotification::create() {
  layOut("spr_popupNotification", kPanelW, kPanelBoxH, kPanelH);
  Button_2 = button{};
  Button_2.spr = buttonSpr;
  Button_2.button_index = 0;  // the only button, always the selected one: "continue"
  Button_2.func = [this] { button_function(); };

  // The frame must exist and its id be stored before startMachine(), whose place() already moves
  // it. y_bg is still yStart here, so it begins below the screen with the panel.
  const InstanceId frame = create_scrollable_frame_list(obj_scrollable_frame_popup::objectIndex(), kFrameHeight,
                                                        x_bg + kFrameDX, y_bg + kFrameDY, kFrameWidth, kFrameHeight);
  if (auto* f = runtime().get<obj_scrollable_frame_popup>(frame)) {
    f->depth = depth - 1;
    f->drawable = false;
    f->activation = false;
    f->persistent = persistent;
    scrool_frame = f->id();
  }
  startMachine();
}

void obj_popupNotification::set_text(const std::string& s) {
  // The text is kept even when there is no frame to show it in. Markup problems are only logged
  // and do not stop the layout.
  message = s;
  for (const MarkupProblem& p : markupProblems(s, text_renderer().colours()))
    log::debugf("message pop-up: {} {} at character {} (shown as written) in: {}", p.what, p.tag, p.at, s);
  auto* f = runtime().get<obj_scrollable_frame_popup>(scrool_frame);
  if (!f) return;
  TextStyle style;
  style.font = coreGlobal.Font;
  style.colour = kInk;
  style.scale = kTextScale;
  // The lines end short of the frame's bar column (frame-local scroll_bar_x1), so no word
  // runs under the bar; without a frame, the plain inset.
  const double textRight = f->scroll_bar_x1 > 0 ? f->scroll_bar_x1 - kTextBorderX / 2 : kFrameWidth - kTextBorderX;
  // Frame pixels become backing pixels here. Without a bar, textRight is 460 - 12 = 448, and a
  // backing of 4 gives (448 - 12) * 4 = 1744.
  style.wrapWidth = static_cast<float>((textRight - kTextBorderX) * kBacking);
  style.lineSpacing = kLineSpacing;
  text = text_renderer().element(s, style);
  // Content is never shorter than the frame. Text 1600 backing pixels high gives 1600 / 4 + 20 =
  // 420; the 20 matches the gap the drawing below leaves above the text.
  f->scroll_height = std::max(kFrameHeight, (text->height() + 2 * kTextBorderY) / kBacking + 20);
  // The callback reads the member text when it is called, so it draws whatever the latest
  // set_text() laid out.
  f->set_contents([this](double offset) {
    if (text) draw_text_element(*text, kTextBorderX * kBacking, (offset + 20 + kTextBorderY) * kBacking);
  });
  f->drawable = true;
  f->activation = true;
}

// --- states ------------------------------------------------------------------------------

void obj_popupNotification::opening() {
  // The window can also open without a game manager. hadGame_ remembers which case it was, for
  // destroyEvent(); the title controllers and the timed pause are handled either way.
  if (auto* g = runtime().first<obj_game>()) {
    hadGame_ = true;
    modal_open();
    g->pauseable = false;
  }
  title_set_activation(false);
  held_ = holdTimedPause();
  opened_ = true;
}

void obj_popupNotification::place() {
  // The centre of the lowest button row. With allHeight 564, spacing 28 and a button of 56 it lies
  // 564 - 12 - 28 - 28 = 496 below the panel's top.
  Button_2.update_position(buttonX, y_bg + allHeight - 12 - button_interval - buttonHeight() / 2);
  if (auto* f = runtime().get<obj_scrollable_frame_popup>(scrool_frame)) f->y = y_bg + kFrameDY;
}

void obj_popupNotification::setActive(bool on) {
  // This replaces the base version, so it must set the window's own flag as well as the button's.
  activation = on;
  Button_2.activation = on;
}

void obj_popupNotification::activeStep() {
  if (menuPressed()) close();
}

void obj_popupNotification::button_function() {
  // Only the button goes quiet during the delay, so "Menu" can still close the window sooner. The
  // alarm then finds it in "moveIn", and close() does nothing.
  alarm[0] = kActionDelayFrames;
  Button_2.activation = false;
}

void obj_popupNotification::alarmEvent(int n) {
  if (n == 0) close();
}

// --- drawing, closing --------------------------------------------------------------------

void obj_popupNotification::drawGui() {
  drawVeilAndPanel();
  ButtonWindow w = windowFor(device_pointer());
  Button_2.Draw(w);
}

void obj_popupNotification::destroyEvent() {
  // Read before the clean-up: the event is posted only if a game manager was there at opening and
  // still is.
  const bool post = hadGame_ && runtime().first<obj_game>();
  // The pause is given back first, so "popup_end" and the callback run with this window's hold
  // already released.
  cleanUp();
  if (post) postTriggerEvent("popup_end");
  if (whenClosed) {
    // Moving the callback out and clearing the member before the call means it runs once, even if
    // it touches whenClosed itself.
    auto then = std::move(whenClosed);
    whenClosed = nullptr;
    then();
  }
}

void obj_popupNotification::cleanUp() {
  if (opened_) {
    opened_ = false;
    if (auto* g = runtime().first<obj_game>()) {
      modal_close();
      // Another pop-up still open keeps the menu keys shut.
      bool another = false;
      // This window is left out of the search. With two pop-ups open, closing one leaves pauseable
      // false, and closing the second sets it true.
      runtime().each<obj_popupNotification>([&](obj_popupNotification& p) { another |= &p != this && p.opened_; });
      if (!another) g->pauseable = true;
    }
    resumeTimedPause(held_);
    title_set_activation(true);
  }
  runtime().destroy(scrool_frame);
  scrool_frame = kNoInstance;
}

// --- the end-of-story message, made by name ------------------------------------------------

std::string popup_restart_text() {
  return loc("test_popUpMessage_end", {"\n", "\n", "\n", "\n", "\n", "\n", "\n", "\n"});
}

void obj_popupNotification_restart::create() {
  // The base must run first, because set_text() returns without laying anything out when the frame
  // does not exist.
  obj_popupNotification::create();
  set_text(popup_restart_text());
}

obj_popupNotification* popup_message(const std::string& s) {
  Runtime& r = rt();
  auto* p = dynamic_cast<obj_popupNotification*>(
      r.find(r.instance_create_depth(0, 0, ModalWindow::kDepth, obj_popupNotification::objectIndex())));
  if (!p) return nullptr;
  // Made where a room change may follow (the day's end during the wipe): it stays until read.
  p->persistent = true;
  // create() copied the persistent flag to the frame before it was set on the window, so the frame
  // needs it separately.
  if (auto* f = r.find(p->scrool_frame)) f->persistent = true;
  p->set_text(s);
  return p;
}

}  // namespace fw::game
