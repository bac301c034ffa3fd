/*
 * Lays out, draws and handles clicks for the settings panel's page buttons, option rows and close
 * button. The panel hands itself to init_function, which copies positions from it and keeps only
 * its id. Page and row clicks look the panel up by that id and do nothing once it is gone. Focus
 * lives on the panel as activation_right, while selected sits on each button. A row's first click
 * selects it and the next one calls act(), which the display row overrides.
 */
#include "game/ui/title/settings_buttons.hpp"

#include <fmt/format.h>

#include "engine/gfx/draw.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/core/audio/sfx.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/localisation.hpp"
#include "game/core/persistence/config_file.hpp"
#include "game/ui/title/obj_title_settings.hpp"
#include "game/ui/title/volume_bars.hpp"
#include "game/ui/widgets/widget_draw.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

namespace {

constexpr double kArt = obj_title_settings::kArtScale;

bool focusRight(InstanceId panel) {
  const auto* p = rt().get<obj_title_settings>(panel);
  return p && p->activation_right;
}

// A panel sprite's frame at 4x, or a flat box in `fallback` when the art is missing. The
// name is a literal, its sprite kept by address.
void drawFrame(const char* name, int frame, double x, double y, double w, double h, Colour fallback) {
  if (const int s = keptSpriteAt(name); s >= 0) {
    // Art is drawn at its own size times four, so w and h only shape the fallback box.
    draw_sprite_ext(s, frame, x, y, kArt, kArt, 0, c_white, 1);
    return;
  }
  draw_set_colour(fallback);
  draw_rectangle(x, y, x + w, y + h, false);
}

void drawText(double tx, double ty, const std::string& s, double scale, int halign, const std::string& font) {
  draw_set_font(font);
  draw_set_colour(c_black);
  draw_set_halign(halign);
  draw_set_valign(fa_middle);
  draw_text_transformed(tx, ty, s, scale, scale, 0);
}

const char* const kPageKeys[] = {"settings_audio", "settings_display"};
const char* const kAudioKeys[] = {"settings_globalVolume", "settings_musicVolume", "settings_sfxVolume"};

}  // namespace

// --- page buttons ------------------------------------------------------------------------------

void obj_button_settings::init_function(obj_title_settings& panel, int i) {
  parent = panel.id();
  parent_activation = panel.id();
  index = i;
  width = panel.buttonWidth;
  height = panel.buttonHeight;
  x = panel.UIX;
  // The + 1 leaves one button height free at the top: index 0 starts one height below UIY, index 1
  // two.
  y = panel.UIY + (i + 1) * panel.buttonHeight;
  textX = x + width / 2;
  textY = y + height / 2;
  // An index other than 0 gets the display label, so the lookup stays inside the two keys.
  text = kPageKeys[i == 0 ? 0 : 1];
  selected = false;
  click_function = [this] {
    if (auto* p = runtime().get<obj_title_settings>(parent); p && !selected) {
      play_sfx(keptSound<"sfx_UI_select">());
      p->showPage(index);
    }
  };
}

void obj_button_settings::draw_function() {
  // With a pad or touch the selected page shows where the focus is; the mouse needs no cue.
  int frame = selected ? 1 : 0;
  // The selected page changes from frame 1 to frame 2 once focus moves to the right column; the
  // fallback box keeps one colour for both.
  if (selected && focusRight(parent) && !settings_keyboard_source()) frame = 2;
  drawFrame("spr_settings_button", frame, x, y, width, height, selected ? 0x9ce0ff : 0xd8eef8);
  drawText(textX, textY, loc(text), obj_title_settings::kTitleScale, fa_center, "font_Alimama");
}


// --- rows ----------------------------------------------------------------------------------------

obj_title_settings* par_button_setting_right::panel() const { return runtime().get<obj_title_settings>(parent); }

void par_button_setting_right::init_function(obj_title_settings& p, int i) {
  parent = p.id();
  parent_activation = p.id();
  index = i;
  width = kWidth;
  height = kHeight;
  x = p.UIX + p.buttonXRightX;
  y = p.UIY + p.buttonYRightY + i * p.buttonHeightRight;
  selected = false;
  click_function = [this] {
    obj_title_settings* p = panel();
    if (!p) return;
    if (selected) {
      act();
      return;
    }
    // The panel's rows are cleared, this one included, before this one is set, so a single row
    // stays selected. With row 0 selected, a click on row 2 clears 0, sets 2 and stores 2 on the
    // panel without acting.
    for (int r = 0; r < p->rowCount(); ++r)
      if (par_button_setting_right* other = p->row(r)) other->selected = false;
    selected = true;
    p->selectedButton_right = index;
    p->activation_right = true;
    play_sfx(keptSound<"sfx_UI_hover">());
  };
}

void par_button_setting_right::drawBackground() {
  // A selected row looks plain while focus is elsewhere, yet stays selected.
  const bool lit = selected && focusRight(parent);
  drawFrame("spr_settings_button_right", lit ? 1 : 0, x, y, width, height, lit ? 0x9ce0ff : 0xe8f7ff);
}

void par_button_setting_right::drawLabel() {
  drawText(x + 20, y + 20, loc(text), obj_title_settings::kLabelScale, fa_left, "font_Alimama");
}

void par_button_setting_right::draw_function() {
  drawBackground();
  drawLabel();
}


// --- audio rows ----------------------------------------------------------------------------------

void obj_button_settings_audio::init_function(obj_title_settings& p, int i) {
  par_button_setting_right::init_function(p, i);
  // Indices outside 0 to 2 are clamped, here and for the slider type below, so label and slider
  // stay paired: -1 gives global volume, 5 gives sound effects.
  text = kAudioKeys[i < 0 ? 0 : i > 2 ? 2 : i];
  const int kinds[] = {obj_scrollable_bar_globalVolume::objectIndex(), obj_scrollable_bar_musicVolume::objectIndex(),
                       obj_scrollable_bar_sfxVolume::objectIndex()};
  // 320 x 20 with a 40-wide knob: 11 values, 0 to 100 in steps of 10.
  bar = create_scrollable_bar_horizontal(kinds[i < 0 ? 0 : i > 2 ? 2 : i], x + 20, y + 40, 320, 20, 40, 10, 11, id());
}

void obj_button_settings_audio::draw_function() {
  drawBackground();
  if (auto* b = runtime().get<par_volume_bar>(bar)) {
    b->draw_function();
    // Adding 0.5 before the cast rounds to the nearest whole number, so 69.9999999 still reads 70.
    // The text starts at x + 360, 20 past the slider's right end at x + 340.
    drawText(x + 360, y + 40, fmt::format("{}", static_cast<int>(b->curSegment + 0.5)), obj_title_settings::kValueScale,
         fa_left, coreGlobal.Font);
  }
  drawLabel();
}

void obj_button_settings_audio::cleanUp() {
  // The slider is an instance of its own that this row made, so the row destroys it and then
  // clears the id.
  runtime().destroy(bar);
  bar = kNoInstance;
}


// --- display row ---------------------------------------------------------------------------------

void obj_button_settings_display::init_function(obj_title_settings& p, int i) {
  par_button_setting_right::init_function(p, i);
  text = "settings_displayMode";
  text1 = displayModeKey(coreGlobal._fullscreen);
}

void obj_button_settings_display::act() {
  // The flag flips first because the setting and the label are both taken from it: from windowed,
  // the setting gets true and the label settings_fullScreen.
  coreGlobal._fullscreen = !coreGlobal._fullscreen;
  if (coreGlobal.Config) coreGlobal.Config->set("FullScreen", coreGlobal._fullscreen);
  text1 = displayModeKey(coreGlobal._fullscreen);
  play_sfx(keptSound<"sfx_UI_select">());
}

void obj_button_settings_display::draw_function() {
  drawBackground();
  drawLabel();
  drawText(x + width / 2, y + height / 2, loc(text1), obj_title_settings::kValueScale, fa_center, "font_Alimama");
}


// --- exit ----------------------------------------------------------------------------------------

void obj_button_setting_exit::init_function(obj_title_settings& p) {
  parent = p.id();
  parent_activation = p.id();
  sprite_index = keptSprite<"spr_button_setting_exit">();
  // Without art the button assumes 14 by 14, which at 4x is 56 by 56. Placed 64 in from the
  // panel's right and bottom edges, that leaves a margin of 8.
  const double w = sprite_index >= 0 ? widget_sprite_width(sprite_index, 14) : 14;
  const double h = sprite_index >= 0 ? widget_sprite_height(sprite_index, 14) : 14;
  width = w * kArt;
  height = h * kArt;
  x = p.UIX + p.UIWidth - 64;
  y = p.UIY + p.UIHeight - 64;
  click_function = [this] {
    play_sfx(keptSound<"sfx_UI_select">());
    runtime().destroy(parent);
  };
}

void obj_button_setting_exit::draw_function() {
  if (sprite_index < 0) {
    draw_button_look(-4, look(), x, y, width, height);
    return;
  }
  const int frame = hover ? 1 : 0;
  draw_sprite_ext(sprite_index, frame, x, y, kArt * image_xscale, kArt * image_yscale, image_angle,
                  static_cast<Colour>(image_blend), image_alpha);
}

}  // namespace fw::game
