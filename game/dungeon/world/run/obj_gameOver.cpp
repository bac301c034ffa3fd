/*
 * Darkens the dungeon view after the player's death, shows the closing text over it and waits for
 * a key press that leads home. Drawing also holds the pause menu shut, and the room's end releases
 * it. The step runs the leaving sequence a single time: the flag first, then the carry-back, the
 * exit and the sound.
 */
#include "game/dungeon/world/run/obj_gameOver.hpp"

#include "engine/gfx/draw.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/audio/sfx.hpp"
#include "game/core/game/obj_game.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/localisation.hpp"
#include "game/dungeon/world/run/carry_back.hpp"
#include "game/dungeon/world/run/dungeon_start.hpp"
#include "game/ui/hud/hud_text.hpp"

namespace fw::game {

namespace {

void setPauseable(bool on) {
  // Without a runtime or an obj_game this does nothing, so callers need no check of their own.
  if (Runtime* r = Runtime::currentPtr())
    if (auto* g = r->first<obj_game>()) g->pauseable = on;
}

}  // namespace

std::string_view obj_gameOver::prompt(std::string_view language) {
  if (language == "Chinese") return "- 按下 互动键 继续 -";
  if (language == "Japanese") return "- 交互 を押して 続けます -";
  return "- Press the interactive key to continue -";
}

void obj_gameOver::step() {
  // leaving keeps a later press from running the carry-back and the exit again; a transition
  // already running blocks the press as well.
  if (leaving || runtime().exists<obj_transition>()) return;
  const input::Verbs* v = input::Verbs::currentPtr();
  if (!v || !v->pressed("Interact")) return;
  leaving = true;
  carry_back(RunEnd::death);
  dungeonGame_exit();
  play_sfx(keptSound<"sfx_UI_select">());
}

void obj_gameOver::draw() {
  draw_set_colour(c_black);
  draw_set_alpha(0.6);
  draw_rectangle(coreGlobal._cam_X, coreGlobal._cam_Y, coreGlobal._cam_X + coreGlobal._cam_W,
                 coreGlobal._cam_Y + coreGlobal._cam_H, false);
  // The alpha is shared drawing state: left at 0.6, it would thin whatever is drawn next.
  draw_set_alpha(1);
  // Repeated on each draw, so a value written elsewhere lasts only until the next one.
  setPauseable(false);
}

// The texts go on the interface layer, where the font keeps whole pixels; the view's middle
// is the interface's middle, 10 and 20 view pixels being 40 and 80 there.
void obj_gameOver::drawGui() {
  const double cx = coreGlobal._gui_W / 2, cy = coreGlobal._gui_H / 2;
  hudDrawText(cx, cy - 40, "GAME OVER", hudTextStyle(1.6, 0xffffff, HAlign::Centre, VAlign::Middle));
  hudDrawText(cx, cy + 80, prompt(localisation().language()),
              hudTextStyle(0.8, 0xffffff, HAlign::Centre, VAlign::Middle));
}

void obj_gameOver::roomEnd() { setPauseable(true); }

}  // namespace fw::game
