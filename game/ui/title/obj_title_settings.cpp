/*
 * Builds a settings window out of separate widget instances, held by id, and steers them with the
 * selection verbs. create makes the page buttons and then shows page 0; showPage swaps the right
 * column's rows, and navigate moves through pages or rows depending on activation_right. Moves and
 * presses go through the widgets' click_function, while drawGui calls their draw_function so that
 * they appear over the background. Closing saves the settings, hands input back to the title and
 * destroys the widgets.
 */
#include "game/ui/title/obj_title_settings.hpp"

#include "engine/gfx/draw.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/localisation.hpp"
#include "game/core/persistence/config_file.hpp"
#include "game/ui/title/obj_controls.hpp"
#include "game/ui/title/obj_title_controller.hpp"
#include "game/ui/title/settings_buttons.hpp"
#include "game/ui/title/volume_bars.hpp"
#include "game/ui/input/input_globals.hpp"
#include "game/ui/widgets/par_page.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

namespace {

bool within(double d, double lo, double hi) { return d >= lo && d <= hi; }  // bounds included

template <typename T>
T* make(Runtime& r) {
  return r.create<T>(0, 0, "Instances");
}

}  // namespace

// Only an undefined source falls back to the verb layer; if that has no source either, None is
// what gets classified.
bool settings_keyboard_source() {
  InputSource s = inputGlobals().input_source;
  if (s == InputSource::Undefined) {
    const input::Verbs* v = input::Verbs::currentPtr();
    const auto src = v ? v->currentSource() : std::nullopt;
    s = src ? toInputSource(*src) : InputSource::None;
  }
  return isKeyboardOrMouse(s);
}

// --- creation and closing ------------------------------------------------------------------

void obj_title_settings::create() {
  Runtime& r = runtime();
  // A lower depth is nearer the viewer, so one less puts the window over the controls text.
  if (const auto* controls = r.first<obj_controls>()) depth = controls->depth - 1;
  // On a 1280 x 720 interface the 640 x 360 window starts at (320, 180).
  UIX = (coreGlobal._gui_W - UIWidth) / 2;
  UIY = (coreGlobal._gui_H - UIHeight) / 2;
  for (int i = 0; i < buttonCount; ++i) {
    if (auto* b = make<obj_button_settings>(r)) {
      // Buttons are appended in page order, because pageButton treats the position in the list as
      // the page number.
      b->init_function(*this, i);
      buttonList.push_back(b->id());
    }
  }
  if (auto* exit = make<obj_button_setting_exit>(r)) {
    exit->init_function(*this);
    button_back = exit->id();
  }
  // This has to follow the loop above: showPage returns without making rows when the page's button
  // does not exist.
  showPage(0);
  title_set_activation(false);
}

void obj_title_settings::destroyEvent() {
  if (coreGlobal.Config) coreGlobal.Config->save();
  title_set_activation(true);
}

// The widgets are instances of their own and would outlive the window if they were not destroyed
// here. Emptying the lists and button_back leaves no ids of destroyed widgets behind.
void obj_title_settings::cleanUp() {
  Runtime& r = runtime();
  for (InstanceId b : buttonList) r.destroy(b);
  buttonList.clear();
  destroyRows();
  r.destroy(button_back);
  button_back = kNoInstance;
}

void obj_title_settings::destroyRows() {
  for (InstanceId b : buttonList_right) runtime().destroy(b);  // an audio row takes its slider
  buttonList_right.clear();
}

// --- pages and rows ----------------------------------------------------------------------------

obj_button_settings* obj_title_settings::pageButton(int index) const {
  if (index < 0 || index >= static_cast<int>(buttonList.size())) return nullptr;
  return runtime().get<obj_button_settings>(buttonList[static_cast<std::size_t>(index)]);
}

par_button_setting_right* obj_title_settings::row(int index) const {
  if (index < 0 || index >= rowCount()) return nullptr;
  return runtime().get<par_button_setting_right>(buttonList_right[static_cast<std::size_t>(index)]);
}

void obj_title_settings::showPage(int index) {
  obj_button_settings* page = pageButton(index);
  // Asking for the page already shown changes nothing, so its rows and the focus survive a
  // repeated click.
  if (!page || page->selected) return;
  destroyRows();
  Runtime& r = runtime();
  const int rows = index == 0 ? buttonCoundAudio : buttonCoundDisplay;
  for (int i = 0; i < rows; ++i) {
    // Both branches need one common pointer type; casting the first lets the second convert to the
    // base by itself.
    par_button_setting_right* row = index == 0 ? static_cast<par_button_setting_right*>(make<obj_button_settings_audio>(r))
                                               : make<obj_button_settings_display>(r);
    if (!row) continue;
    row->init_function(*this, i);
    buttonList_right.push_back(row->id());
  }
  // Clearing all the flags before setting one keeps a single page selected, which the check at the
  // top relies on.
  for (int i = 0; i < buttonCount; ++i)
    if (obj_button_settings* b = pageButton(i)) b->selected = false;
  page->selected = true;
  selectedButton = index;
  // The new rows start without focus; entering them with Interact sets the row index to 0.
  activation_right = false;
}

void obj_title_settings::clickRow(int index) {
  // The row's own click: selects it, or acts when it is selected already.
  if (par_button_setting_right* target = row(index); target && target->click_function) target->click_function();
}

// --- input ---------------------------------------------------------------------------------------

void obj_title_settings::step() {
  if (!activation || ui_input_blocked()) return;
  navigate(settings_keyboard_source());
}

void obj_title_settings::navigate(bool keyboard) {
  const input::Verbs* v = input::Verbs::currentPtr();
  if (!v) return;
  // A direction counts only when its verb was pressed and the angle lies within 30 degrees of its
  // axis, with 0 and 360 both meaning right. The ranges do not overlap, so at most one direction
  // holds per step, and a diagonal such as 45 gives none. Back alone is read for the keyboard too.
  const double dir = par_page::selectionDirection();
  const bool up = !keyboard && v->pressed("Up_Select") && within(dir, 60, 120);
  const bool down = !keyboard && v->pressed("Down_Select") && within(dir, 240, 300);
  const bool right = !keyboard && v->pressed("Right_Select") && (within(dir, 0, 30) || within(dir, 330, 360));
  const bool left = !keyboard && v->pressed("Left_Select") && within(dir, 150, 210);
  const bool interact = !keyboard && v->pressed("Interact");
  const bool back = v->pressed("Back");

  if (!activation_right) {
    // Past either end pageButton gives null, so the selection stops there instead of wrapping; the
    // rows below do the same.
    if (down && pageButton(selectedButton + 1)) pageButton(selectedButton + 1)->click_function();
    if (up && pageButton(selectedButton - 1)) pageButton(selectedButton - 1)->click_function();
    if (interact) {
      activation_right = true;
      selectedButton_right = 0;
      clickRow(0);
    }
    if (back) instance_destroy();
    // Leaving here keeps the Interact that enters the rows from also reaching the row click
    // further down, which would act on the row just selected.
    return;
  }
  if (down && row(selectedButton_right + 1)) clickRow(selectedButton_right + 1);
  if (up && row(selectedButton_right - 1)) clickRow(selectedButton_right - 1);
  if (selectedButton == 0 && (right || left)) {
    // Left and right mean something only on the audio page, where each row holds the id of its
    // volume bar. A missing row or bar makes the press do nothing.
    if (auto* audio = dynamic_cast<obj_button_settings_audio*>(row(selectedButton_right))) {
      if (auto* bar = runtime().get<par_volume_bar>(audio->bar)) {
        if (right) bar->stepUp();
        if (left) bar->stepDown();
      }
    }
  }
  // On the display page the row is normally selected already, so a second Interact acts on it.
  if (selectedButton == 1 && interact) clickRow(selectedButton_right);
  // With a pad or touch, Back climbs one level: the first press returns to the pages, the next
  // closes the window. The keyboard closes it at once.
  if (back) {
    if (keyboard) {
      instance_destroy();
    } else {
      activation_right = false;
    }
  }
}

// --- drawing -------------------------------------------------------------------------------------

void obj_title_settings::drawGui() {
  const int bg = keptSprite<"spr_settings_bg">();
  const int title = keptSprite<"spr_settings_title">();
  // Colour and alpha are shared drawing state, so the caller's values are kept here and put back
  // at the end.
  const Colour keepColour = draw_get_colour();
  const double keepAlpha = draw_get_alpha();
  // The title behind the window dims, so the window reads as the one thing to work with.
  draw_set_colour(c_black);
  draw_set_alpha(0.45);
  draw_rectangle(0, 0, coreGlobal._gui_W, coreGlobal._gui_H, false);
  // Full alpha must return before the text is drawn, or it would inherit the dimming's 0.45.
  draw_set_alpha(1);
  if (bg >= 0) {
    draw_sprite_ext(bg, 0, UIX, UIY, kArtScale, kArtScale, 0, c_white, 1);
  } else {
    draw_set_colour(0xe8f7ff);
    draw_rectangle(UIX, UIY, UIX + UIWidth, UIY + UIHeight, false);
  }
  if (title >= 0) draw_sprite_ext(title, 0, UIX, UIY, kArtScale, kArtScale, 0, c_white, 1);
  draw_set_font("font_Alimama");
  draw_set_colour(c_black);
  draw_set_halign(fa_center);
  draw_set_valign(fa_middle);
  draw_text_transformed(UIX + titleWidth / 2, UIY + titleHeight / 2, loc("settings_settings"), kTitleScale,
                        kTitleScale, 0);
  for (int i = 0; i < buttonCount; ++i)
    if (obj_button_settings* b = pageButton(i)) b->draw_function();
  for (int i = 0; i < rowCount(); ++i)
    if (par_button_setting_right* r = row(i)) r->draw_function();
  if (auto* exit = runtime().get<obj_button_setting_exit>(button_back)) exit->draw_function();
  draw_set_halign(fa_left);
  draw_set_valign(fa_top);
  draw_set_colour(keepColour);
  draw_set_alpha(keepAlpha);
}


}  // namespace fw::game
