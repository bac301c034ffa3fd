/*
 * Runs the key-hint panel: show_key_notification hands a request to the HUD's panel, request
 * measures it and sets its resting and hidden edges, slideStep moves it between them and draw
 * paints the result. The wanted flag belongs to the caller and is shared with whoever clears it to
 * dismiss the hint. Edges must be measured before a slide means anything, since slideStep only
 * interpolates between them.
 */
#include "game/ui/hud/key_hint.hpp"

#include <algorithm>
#include <cmath>

#include "engine/gfx/draw.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/globals.hpp"
#include "game/ui/hud/hud_text.hpp"
#include "game/ui/hud/obj_HUD.hpp"
#include "game/ui/ui_globals.hpp"

namespace fw::game {

namespace {
// Shared by request and draw, so the panel is measured for the very text it shows.
TextStyle hintStyle(double textScale, std::uint32_t colour) {
  return hudTextStyle(textScale, colour, HAlign::Right, VAlign::Middle);
}
}  // namespace

KeyHintPanel::Change KeyHintPanel::request(bool& wanted, int newGlyph, std::string_view newText, double newGlyphScale,
                                           double newTextScale, double newGap, double newMargin, double rightMargin,
                                           double bottomMargin, std::string_view newInputType, double guiW,
                                           double guiH) {
  const bool glyphOrText = newGlyph != glyph || newText != text;
  // hasInputType makes the first request count as new even if all its values equal the defaults.
  // Scales, gap, margins and interface size are not compared: a change in them alone waits for a
  // new glyph, text or input type.
  const bool content = glyphOrText || !hasInputType || newInputType != inputType;
  if (!content && wanted) return Change::None;
  wanted = true;
  // The same hint wanted again while sliding out turns back from where it is.
  if (!content) return Change::Shown;
  glyph = newGlyph;
  text = std::string(newText);
  glyphScale = newGlyphScale;
  textScale = newTextScale;
  gap = newGap;
  margin = newMargin;
  inputType = std::string(newInputType);
  hasInputType = true;

  const HudTextSize t = hudMeasure(text, hintStyle(textScale, textColour));
  const double gw = glyph >= 0 ? sprite_get_width(glyph) * glyphScale : 0;
  const double gh = glyph >= 0 ? sprite_get_height(glyph) * glyphScale : 0;
  rightX = guiW - rightMargin;
  restBottom = guiH - bottomMargin;
  // With a glyph 32 wide, gap 5, text 40 and margin 20 the width is 32 + 5 + 40 + 40 = 117, and
  // textOffset is 65.
  width = std::round(gw + gap + t.width + 2 * margin);
  height = std::round(std::max(gh, t.height) + 2 * margin);
  textOffset = t.width + margin + gap;
  startBottom = guiH + height;
  // The slide is kept here; the next slideStep derives bottom from the new edges.
  if (!glyphOrText) return Change::Remeasured;
  bottom = startBottom;
  slide = 0;
  return Change::Restarted;
}

void KeyHintPanel::slideStep(bool wanted, double dt) {
  // Clamping lets the slide reach exactly 0, which is what stops draw.
  slide = wanted ? std::min(1.0, slide + slideSpeed * dt) : std::max(0.0, slide - slideSpeed * dt);
  // With startBottom 240 and restBottom 175, a slide of 0.5 gives 207.5.
  bottom = startBottom + (restBottom - startBottom) * slide;
}

void KeyHintPanel::hide(bool& wanted) {
  wanted = false;
  slide = 0;
  bottom = startBottom;
}

void KeyHintPanel::draw() const {
  if (slide <= 0) return;
  const double left = rightX - width, top = bottom - height, mid = bottom - height / 2;
  const int back = keptSprite<"spr_notification_theme">();
  if (back >= 0) {
    draw_sprite_stretched(back, 0, left, top, width, height);
  } else {
    // The draw colour is shared state, so it is put back after the fallback panel.
    const Colour c = draw_get_colour();
    draw_set_colour(make_colour_rgb(43, 29, 42));
    draw_roundrect_ext(left, top, rightX, bottom, 12, 12, false);
    draw_set_colour(c);
  }
  const int accessory = keptSprite<"spr_notification_theme_accessories">();
  // The x scale of -1 mirrors the sprite.
  if (accessory >= 0) draw_sprite_ext(accessory, 0, rightX - 10, mid, -1, 1, 0, c_white, 1);
  if (glyph >= 0) draw_sprite_ext(glyph, 0, rightX - textOffset, mid, glyphScale, glyphScale, 0, c_white, 1);
  hudDrawText(rightX - margin, mid, text, hintStyle(textScale, textColour));
}

std::string key_hint_input_type() {
  const input::Verbs* verbs = input::Verbs::currentPtr();
  if (!verbs) return "ps4";
  const std::vector<input::Source> inUse = verbs->sourcesInUse();
  if (inUse.empty()) return "ps4";
  if (inUse.front() == input::Source::Gamepad) return verbs->gamepadFamily();
  return input::sourceName(inUse.front());
}

void show_key_notification(int glyph, std::string_view text, double glyphScale, double textScale, double gap,
                           double margin, double rightMargin, double bottomMargin) {
  Runtime* rt = Runtime::currentPtr();
  obj_HUD* hud = rt ? rt->first<obj_HUD>() : nullptr;
  // Without a HUD the wanted flag stays untouched.
  if (!hud) return;
  hud->keyHint.request(uiGlobal.display_keyNotic, glyph, text, glyphScale, textScale, gap, margin, rightMargin,
                       bottomMargin, key_hint_input_type(), coreGlobal._gui_W, coreGlobal._gui_H);
}

}  // namespace fw::game
