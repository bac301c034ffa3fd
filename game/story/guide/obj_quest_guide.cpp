/*
 * Pages through tutorial cards and switches parts of the game off and on around them. A variant's
 * create fills the page lists, then opening() applies its effect where it has one; Interact leads
 * to turnPage, which moves index or ends the card through closing(). Drawing reads the same lists
 * and index. The variants share all of this and differ in stems, page count, depth and effects.
 */
#include "game/story/guide/obj_quest_guide.hpp"

#include "engine/gfx/draw.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/game/obj_game.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/localisation.hpp"
#include "game/story/text_scale.hpp"
#include "game/ui/input/input_globals.hpp"
#include "game/ui/hud/interact_glyph.hpp"

namespace fw::game {

namespace {

// The object is looked up by name, and a negative index ends the call with nothing set.
void setOnEvery(std::string_view object, std::string_view field, bool value) {
  const int o = objects().findQuiet(object);
  if (o < 0) return;
  rt().with(o, [&](Instance& in) { in.setVar(field, value); });
}

// The shop, fishing and farming cards stop the game while they are open.
void setGameRunning(bool running) {
  coreGlobal.gamePause = !running;
  coreGlobal.timeFlow = running;
  // Without an obj_game instance the two globals above still change.
  if (auto* g = rt().first<obj_game>()) g->pauseable = running;
}

}  // namespace

// The one glyph table of the interface: a PlayStation or Switch pad shows its own button.
int interactGlyphSprite() { return interact_glyph(); }

// --- the shop card, and what every card does ----------------------------------------------

void obj_quest_guide_shop::create() {
  depth = kDepth;
  index = 0;
  pages("spr_shop_guide", "shop_guide", 1);
  opening();
}

// Page p takes the numbers 2p and 2p + 1: with a count of 3, page 1 shows "_2" and "_3". The lists
// are emptied first, so a second call replaces the pages instead of adding to them.
void obj_quest_guide_shop::pages(const std::string& spriteStem, const std::string& keyStem, int count) {
  sprites.clear();
  text.clear();
  for (int p = 0; p < count; ++p) {
    const std::string a = std::to_string(2 * p), b = std::to_string(2 * p + 1);
    sprites.push_back({spriteStem + "_" + a, spriteStem + "_" + b});
    text.push_back({keyStem + "_" + a, keyStem + "_" + b});
  }
}

void obj_quest_guide_shop::opening() { setGameRunning(false); }
void obj_quest_guide_shop::closing() { setGameRunning(true); }

// Without an input object this answers false and the card stays open.
bool obj_quest_guide_shop::interactPressed() const {
  const input::Verbs* v = input::Verbs::currentPtr();
  return v && v->pressed("Interact");
}

// With three pages the first two presses move index from 0 to 2 and the third closes. closing() is
// called from nowhere else here, so a dismissal has to come through this method for its effect to
// run.
void obj_quest_guide_shop::turnPage() {
  if (index + 1 < pageCount()) {
    ++index;
    return;
  }
  closing();
  instance_destroy();
}

void obj_quest_guide_shop::step() {
  if (interactPressed()) turnPage();
}

void obj_quest_guide_shop::drawGui() {
  const double W = coreGlobal._gui_W, H = coreGlobal._gui_H;
  const int frame = keptSprite<"spr_cutscene_gride_bg">();
  if (frame >= 0) {
    const SpriteMeta* m = assets().sprite(frame);
    const double ox = m ? m->xorigin : 0, oy = m ? m->yorigin : 0;
    // Sprites are placed by their origin, so the scaled origin is added to the centred left edge.
    // With W 1280, width 300 and origin 150: (1280 - 1200) / 2 + 600 = 640.
    draw_sprite_ext(frame, 0, (W - sprite_get_width(frame) * 4) / 2 + ox * 4,
                    (H - sprite_get_height(frame) * 4) / 2 + oy * 4, 4, 4, 0, c_white, 1);
  }
  // Guards the two look-ups below; with no pages only the frame is drawn.
  if (index < 0 || index >= pageCount()) return;
  const auto& pics = sprites[static_cast<std::size_t>(index)];
  const auto& keys = text[static_cast<std::size_t>(index)];
  const int plate = keptSprite<"spr_cutscene_gride_title">();
  const Colour oldColour = draw_get_colour();
  draw_set_font(coreGlobal.Font);
  draw_set_halign(fa_left);
  draw_set_valign(fa_top);
  const double xs[2] = {kLeftX, kRightX};
  for (int side = 0; side < 2; ++side) {
    const double ax = xs[side];
    const auto at = static_cast<std::size_t>(side);
    if (const int pic = pictures_[at].get(pics[at]); pic >= 0)
      draw_sprite_ext(pic, 0, ax, kPanelY, kPictureScale, kPictureScale, 0, c_white, 1);
    if (plate >= 0) draw_sprite_ext(plate, 0, ax + 104, kPanelY - 32, 4, 4, 0, c_white, 1);
    draw_set_colour(c_black);
    const double s = storyTextScale(kTextScale);
    // The wrap width applies before scaling, hence the division: at s = 0.6 it is 720, which
    // covers 432 on screen.
    draw_text_ext_transformed(ax, kTextY, loc(keys[static_cast<std::size_t>(side)]), kLineSep, kTextWidth / s, s, s,
                              0);
  }
  draw_set_colour(oldColour);
  draw_notification_guide(kConfirmKey, interactGlyphSprite(), 0.5, 0.5, W - 20, H - 5);
}

// --- the other members -----------------------------------------------------------------------

void obj_quest_guide_fishing::create() {
  // The shop's create has already run opening(), so only its pages are replaced here.
  obj_quest_guide_shop::create();
  pages("spr_beatFishing_guide", "beatFishing_guide", 1);
}

void obj_quest_guide_farming::create() {
  obj_quest_guide_shop::create();
  pages("spr_farming_guide", "farming_guide", 1);
}

// The editor takes no input while the card is open; the card reads Interact in its end
// step, after the editor's step, so the press that closes it does not reach the editor.
void obj_quest_guide_layout::create() {
  depth = kDepth;
  index = 0;
  pages("spr_layout_guide", "layout_guide", 1);
  opening();
}
// The inherited step is overridden as empty; otherwise one press could act twice in a frame.
void obj_quest_guide_layout::endStep() {
  if (interactPressed()) turnPage();
}
void obj_quest_guide_layout::opening() { setOnEvery("obj_layout_beveragesShop", "activation", false); }
void obj_quest_guide_layout::closing() { setOnEvery("obj_layout_beveragesShop", "activation", true); }

// Sets its fields itself because kDepth inside the shop's create means the shop's -110000, not
// this class's -70000.
void obj_cutscene_guide::create() {
  depth = kDepth;
  index = 0;
  pages("spr_cutscene_gride", "cutscene_guide", 3);
}
void obj_cutscene_guide::closing() { setOnEvery("obj_cutscene", "trigger", true); }

}  // namespace fw::game
