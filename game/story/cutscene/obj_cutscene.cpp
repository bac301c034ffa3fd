#include "game/story/cutscene/obj_cutscene.hpp"

// Sections: creation, step (the action, the hold-to-skip), interface drawing, room end.

#include <algorithm>
#include <cmath>

#include "engine/audio/mixer.hpp"
#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/text/text_renderer.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/core/audio/sound_system.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/localisation.hpp"
#include "game/core/opening/obj_opening.hpp"
#include "game/core/persistence/config_file.hpp"
#include "game/story/story_globals.hpp"

namespace fw::game {

namespace {

std::string language() {
  return coreGlobal.Config ? coreGlobal.Config->get("Language").str() : std::string("Chinese");
}

// Every playing sound of the effects group; the music group plays on.
void stopSoundEffects() {
  audio::Mixer* m = mixer();
  if (!m) return;
  for (int s = 0; s < m->soundCount(); ++s)
    if (m->soundGroup(s) == audio::Group::Effects && m->isPlaying(s)) m->stopSound(s);
}

}  // namespace

// --- creation -------------------------------------------------------------------------------

obj_cutscene::obj_cutscene() {
  persistent = true;
  depth = kDepth;
}

void obj_cutscene::create() {
  depth = kDepth;
  TextStyle style;
  style.font = coreGlobal.Font;
  style.colour = 0xFFFFFF;
  style.halign = HAlign::Left;
  style.valign = VAlign::Middle;
  // Interface text scales are given for a font twice the game font's size: 0.5 draws at 1.
  style.scale = 1;
  skip_text_ = text_renderer().element(loc("hud_guide_PSCon_opening"), style);
  skipBarMax = skip_text_ ? skip_text_->width() : 0;
}

obj_cutscene* cutscene_creat(CutsceneList list) {
  auto* runner = rt().create<obj_cutscene>(0, 0, "Instances");
  if (runner) runner->scene_info = std::move(list);
  return runner;
}

void obj_cutscene::end_action() {
  ++scene;
  if (scene > static_cast<int>(scene_info.size()) - 1) instance_destroy();
}

// --- step -----------------------------------------------------------------------------------

const CutsceneAction* obj_cutscene::currentAction() const {
  if (scene_info.empty()) return nullptr;
  if (skip) return &scene_info.back();
  if (scene < 0 || scene >= static_cast<int>(scene_info.size())) return nullptr;
  return &scene_info[static_cast<std::size_t>(scene)];
}

bool obj_cutscene::skipOffered() const {
  const Value& key = storyGlobal.cutScenrs_current_key;
  return trigger && !(key.isString() && key.str() == "bartending_free");
}

void obj_cutscene::step() {
  const CutsceneAction* action = currentAction();
  if (!action) {
    // An empty list (or an index moved past the end from outside) has nothing to play.
    instance_destroy();
    return;
  }
  // The list stays put while the action runs: copy the function only for safety against an
  // action that replaces scene_info.
  auto run = action->run;
  if (run) {
    run(*this);
  } else {
    end_action();
  }
  if (!alive()) return;
  skipStep();
}

void obj_cutscene::skipStep() {
  if (!skipOffered()) return;
  const input::Verbs* v = input::Verbs::currentPtr();
  if (!v) return;
  if (v->held("Interact")) {
    skipTimer = std::min(skipTimer + coreGlobal.Delta_time, skipTime);
    if (skipTimer >= skipTime) {
      skip = true;
      stopSoundEffects();
    }
  }
  if (skipTimer < skipTime && v->released("Interact")) skipTimer = 0;
}

// --- interface drawing ----------------------------------------------------------------------

obj_cutscene::SkipPlate obj_cutscene::skipPlate(double textX, double glyphX, double glyphW) const {
  const double textH = skip_text_ ? skip_text_->height() : 16;
  return {std::min(textX, glyphX) - 12, 660 - std::max(textH, 32.0) / 2 - 8,
          std::max(textX + skipBarMax, glyphX + glyphW) + 12, 700};
}

void obj_cutscene::drawGui() {
  if (!skipOffered()) return;
  const std::string lang = language();
  // A hint wider than its place (the English one) ends 4 pixels short of the glyph instead of
  // running under it, as the opening's does.
  const double gx = obj_opening::glyphX(lang);
  const double tx = std::min(obj_opening::hintX(lang), gx - 4 - skipBarMax);
  const int glyph = keptSpriteAt(obj_opening::skipGlyphName().data());  // a literal, kept by address
  const SpriteMeta* gm = glyph >= 0 ? assets().sprite(glyph) : nullptr;
  // A dark plate under the white hint and its bar, so that they read on the light floors of
  // the station and the shop as well as on dark ones; the bar's track shows how far to hold.
  const SkipPlate plate = skipPlate(tx, gx, gm ? gm->width * 0.5 : 0);
  const Colour old = draw_get_colour();
  const double oldAlpha = draw_get_alpha();
  draw_set_colour(kSkipPlateColour);
  draw_set_alpha(kSkipPlateAlpha);
  draw_roundrect_ext(plate.left, plate.top, plate.right, plate.bottom, 10, 10, false);
  draw_set_alpha(oldAlpha);
  draw_set_colour(make_colour_rgb(96, 84, 100));
  draw_rectangle(tx, 680, tx + skipBarMax, 692, false);
  if (skip_text_) draw_text_element(*skip_text_, tx, 660);
  // The glyph's left edge stands at its x, whatever the key sprite's own origin.
  if (gm) draw_sprite_ext(glyph, 0, gx + gm->xorigin * 0.5, 660, 0.5, 0.5, 0, c_white, 1);
  if (skipTimer > 0) {
    draw_set_colour(c_white);
    draw_rectangle(tx, 680, tx + skipTimer / skipTime * skipBarMax, 692, false);
  }
  draw_set_colour(old);
}

// --- room end -------------------------------------------------------------------------------

void obj_cutscene::roomEnd() {
  if (!trigger) instance_destroy();
}

}  // namespace fw::game
