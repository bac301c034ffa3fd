#include "game/core/opening/obj_opening.hpp"

// Sections: the timeline's table, creation, step, interface drawing, room end.

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/input/devices.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/text/text_renderer.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/display/obj_cameraFollow_player.hpp"
#include "game/core/game/obj_game.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/conversation.hpp"
#include "game/core/language/localisation.hpp"
#include "game/core/persistence/config_file.hpp"

namespace fw::game {

namespace {

// Objects kept out of sight while the story plays, by name: they belong to the modules
// above (the town's player, the outdoor light, the HUD's money counter). Their indexes are
// kept by the literals' addresses.
constexpr std::array<const char*, 3> kPutAway = {"obj_player", "obj_lighting", "oNumroll"};

void setPutAway(Runtime& rt, bool away) {
  for (const char* name : kPutAway) {
    const int object = keptObjectAt(name);
    if (object < 0) continue;
    if (away)
      rt.deactivateObject(object);
    else
      rt.activateObject(object);
  }
}

obj_opening& self(Instance& in) { return static_cast<obj_opening&>(in); }

// One page: its picture fades in, its line is typed a second later, the picture fades out
// after 6.5 seconds and the next page starts 1.6 seconds after that.
constexpr int kLineAfter = 60, kFadeOutAfter = 450, kPage = 546, kFirstPage = 30;

// Text scales here are given for a font twice the game font's size (16-pixel Unifont,
// crisp only at whole scales), as everywhere in the interface: s draws at max(1, round(2 s)).
double drawnScale(double given) { return std::max(1.0, std::round(given * 2)); }

std::string language() {
  return coreGlobal.Config ? coreGlobal.Config->get("Language").str() : std::string("Chinese");
}

}  // namespace

// --- the timeline ---------------------------------------------------------------------------

int tl_opening() {
  Runtime& rt = Runtime::current();
  if (int found = keptAsset<AssetKind::Timeline, "tl_opening">(); found >= 0 && rt.timeline(found))
    return found;
  Timeline t;
  t.name = "tl_opening";
  auto at = [&t](int position, std::function<void(obj_opening&)> action) {
    t.moments[position] = [action = std::move(action)](Instance& in) { action(self(in)); };
  };
  at(0, [](obj_opening&) {});
  int s = kFirstPage;
  // Pages 1 to 6: picture and fade in, line, fade out.
  for (int page = 1; page <= 6; ++page, s += kPage) {
    const std::string sprite = "spr_opening_" + std::to_string(page);
    at(s, [page, sprite](obj_opening& o) {
      if (page > 1) o.hideLine();
      o.showPicture(sprite);
      o.fade(1);
    });
    at(s + kLineAfter, [page](obj_opening& o) { o.showLine(page); });
    at(s + kFadeOutAfter, [](obj_opening& o) { o.fade(0); });
  }
  // Page 7 is narration over the empty frame.
  at(s, [](obj_opening& o) { o.hideLine(); });
  at(s + kLineAfter, [](obj_opening& o) { o.showLine(7); });
  at(s + kFadeOutAfter, [](obj_opening&) {});
  s += kPage;
  for (int page = 8; page <= 10; ++page, s += kPage) {
    const std::string sprite = "spr_opening_" + std::to_string(page);
    at(s, [page, sprite](obj_opening& o) {
      o.hideLine();
      o.showPicture(sprite);
      o.fade(1);
      if (page == 10) {
        o.sprite_move_y = false;
        o.sprite_y = o.sprite_y_start;
      }
    });
    at(s + kLineAfter, [page](obj_opening& o) {
      o.showLine(page);
      if (page == 9) {
        // Three seconds of slide at 60 frames a second: 360 pixels at 2 a frame unit.
        o.sprite_y_end = o.sprite_y_end_9;
        o.sprite_move_y = true;
      }
    });
    at(s + kFadeOutAfter, [](obj_opening& o) { o.fade(0); });
  }
  // The last fade out ends 6 frame units before the end sequence.
  at(obj_opening::kEndPosition, [](obj_opening& o) { o.endSequence(); });
  return rt.addTimeline(std::move(t));
}

// --- creation -------------------------------------------------------------------------------

void obj_opening::create() {
  sprite_opening = keptSprite<"spr_opening_1">();
  sprite_scale = 1;
  const SpriteMeta* m = assets().sprite(sprite_opening);
  const double w = m ? m->width : 0, h = m ? m->height : 0;
  const double W = coreGlobal._gui_W, H = coreGlobal._gui_H;
  sprite_x_start = (W - w * sprite_scale) / 2;
  sprite_y_start = (H - h * sprite_scale) / 3 - 40;
  sprite_x = sprite_x_start;
  sprite_y = sprite_y_start;
  sprite_alpha = target_alpha = 0;
  alpha_time = 1;
  alpha_speed = 1 / alpha_time / 60;
  sprite_move_y = false;
  sprite_spd_y = 2;
  sprite_y_end = sprite_y_start;
  sprite_y_end_9 = sprite_y_start - 360;
  line_width = 960;
  line_height = H / 3;
  // The narration stands off the picture's x by the interface height, as it always has.
  text_x = (H - sprite_x) / 2;
  text_y = sprite_y + 400;
  font = coreGlobal.Font;
  line_sep = 40;
  textScale = 0.8;
  language_ = language();
  typist.setSpeed(language_ == "Chinese" ? kTypeChinese : kTypeOther);
  drawText = false;
  init = false;
  skipTimer = 0;
  skipTime = 180;
  ended = false;

  setHudShown(false);
  coreGlobal.timeFlow = false;

  timeline_index = tl_opening();
  timeline_position = 0;
  timeline_speed = 1;
  timeline_running = true;
  timeline_loop = false;

  if (auto* g = runtime().first<obj_game>()) g->pauseable = false;

  TextStyle style;
  style.font = font;
  style.colour = 0xFFFFFF;
  style.halign = HAlign::Left;
  style.valign = VAlign::Middle;
  style.scale = static_cast<float>(drawnScale(0.5));
  skip_ = text_renderer().element(loc("hud_guide_PSCon_opening"), style);
  skipBarMax = skip_ ? skip_->width() : 0;
}

void obj_opening::showPicture(std::string_view sprite) {
  sprite_opening = assets().findQuiet(AssetKind::Sprite, sprite);
  if (sprite_opening < 0) log::debugf("opening: no picture {}", sprite);
}

void obj_opening::showLine(int page) {
  const std::string node = "opening_" + std::to_string(page);
  dialogue::Runner& r = conversation();
  text.clear();
  if (r.hasNode(node)) {
    r.start(node);
    if (r.waitsForContinue()) text = r.line().text;
    r.stop();
  } else {
    log::debugf("opening: the dialogue file has no node {}", node);
  }
  drawText = true;
  typist.reset();
}

void obj_opening::endSequence() {
  if (ended) return;
  ended = true;
  drawText = false;
  // The arrival's cutscenes take it from here: the train station's room plays the loaded
  // chain's first step.
  selectCutscene("opening", "0");
  coreGlobal.target_room = runtime().findRoom("room_trainstation_cutScenes");
  if (auto* g = runtime().first<obj_game>()) g->pauseable = true;
  coreGlobal._cam_mode = "SMOOTH_TO_TARGET";
  coreGlobal._current_target = Value(obj_cameraFollow_player::objectIndex());
  createTransition();
}

// --- step -----------------------------------------------------------------------------------

void obj_opening::step() {
  if (!init) {
    init = true;
    setPutAway(runtime(), true);
  }
  const double dt = coreGlobal.Delta_time;
  if (sprite_move_y) {
    if (sprite_y > sprite_y_end)
      sprite_y = std::max(sprite_y - sprite_spd_y * dt, sprite_y_end);
    else
      sprite_y = std::min(sprite_y + sprite_spd_y * dt, sprite_y_end);
  }
  const input::Verbs* v = input::Verbs::currentPtr();
  const bool held = v && v->held("Interact");
  if (held) skipTimer = std::min(skipTimer + dt, skipTime);
  if (skipTimer >= skipTime) {
    // Jump once: the end sequence runs on the next timeline pass and the position moves on
    // past it, so a hold kept down afterwards starts no second wipe.
    if (timeline_position < kEndPosition) timeline_position = kEndPosition;
  } else if (!held && skipTimer > 0) {
    skipTimer = 0;
  }
}

// --- interface drawing ----------------------------------------------------------------------

std::string_view obj_opening::skipGlyphName() {
  const input::Verbs* v = input::Verbs::currentPtr();
  if (!v) return "spr_vk_F";
  const std::vector<input::Source> inUse = v->sourcesInUse();
  if (inUse.empty()) return "spr_vk_F";
  switch (inUse.front()) {
    case input::Source::Touch:
      return "spr_gp_face2_xbox";
    case input::Source::Gamepad: {
      const std::string& family = v->gamepadFamily();
      if (family == "ps5" || family == "ps4" || family == "psx") return "spr_gp_face2_ps";
      if (family == "xbox one" || family == "xbox 360") return "spr_gp_face2_xbox";
      if (family == "switch") return "spr_gp_face2_switch";
      return "spr_vk_F";
    }
    default:
      return "spr_vk_F";
  }
}

double obj_opening::hintX(std::string_view language) {
  if (language == "Chinese") return 4 * 280;
  if (language == "Japanese") return 4 * 255;
  return 4 * 275;
}

double obj_opening::glyphX(std::string_view language) {
  if (language == "Chinese") return 4 * 297.5;
  if (language == "Japanese") return 4 * 288;
  return 4 * 293.5;
}

double obj_opening::skipHintX() const {
  // A hint wider than its place (the English one in the game font) ends 4 pixels short of the
  // glyph instead of running under it.
  return std::min(hintX(language_), glyphX(language_) - 4 - skipBarMax);
}

void obj_opening::drawGui() {
  const double dt = coreGlobal.Delta_time;
  if (sprite_alpha < target_alpha)
    sprite_alpha = std::min(sprite_alpha + alpha_speed * dt, target_alpha);
  else if (sprite_alpha > target_alpha)
    sprite_alpha = std::max(sprite_alpha - alpha_speed * dt, target_alpha);

  if (sprite_opening >= 0)
    draw_sprite_ext(sprite_opening, 0, sprite_x, sprite_y, sprite_scale, sprite_scale, 0, c_white, sprite_alpha);
  if (int cover = keptSprite<"spr_opening_cover">(); cover >= 0)
    draw_sprite_ext(cover, 0, sprite_x_start, sprite_y_start, sprite_scale, sprite_scale, 0, c_white, 1);

  if (drawText && !text.empty()) {
    TextStyle style;
    style.font = font;
    style.colour = 0xFFFFFF;
    style.wrapWidth = static_cast<float>(line_width);
    style.pageHeight = static_cast<float>(line_height);
    style.lineSpacing = static_cast<float>(line_sep);
    style.scale = static_cast<float>(drawnScale(textScale));
    if (auto el = text_renderer().element(text, style)) draw_text_element(*el, text_x, text_y, &typist);
  }

  const double hx = skipHintX(), gx = glyphX(language_);
  if (skip_) draw_text_element(*skip_, hx, 660);
  if (int glyph = keptSpriteAt(skipGlyphName().data()); glyph >= 0) {  // a literal, kept by address
    // The glyph's left edge stands at its x, whatever the key sprite's own origin.
    const SpriteMeta* m = assets().sprite(glyph);
    const double originX = m ? m->xorigin : 0;
    draw_sprite_ext(glyph, 0, gx + originX * 0.5, 660, 0.5, 0.5, 0, c_white, 1);
  }
  if (skipTimer > 0) {
    const Colour oldColour = draw_get_colour();
    draw_set_colour(c_white);
    draw_rectangle(hx, 680, hx + skipTimer / skipTime * skipBarMax, 692, false);
    draw_set_colour(oldColour);
  }
}

// --- room end -------------------------------------------------------------------------------

void obj_opening::roomEnd() {
  setPutAway(runtime(), false);
  setHudShown(true);
  coreGlobal.timeFlow = true;
  // Leaving by any other way than the end sequence (a debug shortcut) must not leave the
  // menu keys off for the rest of the run.
  if (auto* g = runtime().first<obj_game>()) g->pauseable = true;
}

}  // namespace fw::game
