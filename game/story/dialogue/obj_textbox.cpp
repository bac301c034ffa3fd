#include "game/story/dialogue/obj_textbox.hpp"

// Sections: speakers - create/close - conversation - input - drawing.

#include <algorithm>
#include <cmath>

#include "engine/dialogue/line_parts.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/input/devices.hpp"
#include "engine/input/keycodes.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/core/audio/sfx.hpp"
#include "game/core/audio/sound_system.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/conversation.hpp"
#include "game/core/events/trigger_events.hpp"
#include "game/town/obj_player.hpp"
#include "game/story/story_globals.hpp"

namespace fw::game {

namespace {

constexpr const char* kSkipSound = "sfx_ui_confirm";
constexpr const char* kSelectSound = "sfx_ui_select";
constexpr const char* kHoverSound = "sfx_ui_hover";

bool inDungeon() { return rt().roomName() == "room_Dungeon"; }

// --- speakers ---------------------------------------------------------------------------------

// Where a line goes, from its speaker data ("player_normal", "dianzhang_smile" ...): the
// part before the first underscore picks the side and the voice; the portrait is the
// sprite "spr_portrait_" + data.
struct SpeakerLayout {
  int portrait = -4;
  bool left = false;        // the player's side
  bool fullWidth = true;    // no portrait beside the text
  std::string voice;        // "" : silent
};

SpeakerLayout speakerLayout(const dialogue::LineParts& parts) {
  SpeakerLayout s;
  if (!parts.hasData) return s;  // no data: no portrait, no voice
  s.portrait = assets().findQuiet(AssetKind::Sprite, "spr_portrait_" + parts.data);
  s.fullWidth = s.portrait < 0;
  const std::string id = parts.data.substr(0, parts.data.find('_'));
  if (id == "player") {
    s.left = true;  // keeps its side even without a portrait
    s.voice = "sfx_conversation_main_old";
  } else if (s.portrait < 0) {
    s.voice = "sfx_conversation_main";
  } else if (id == "dianzhang") {
    s.voice = "sfx_conversation_dianzhang";
  } else if (id == "suzuko") {
    s.voice = "sfx_conversation_ling";
  } else {
    s.voice = "sfx_conversation_main";
  }
  return s;
}

bool conversationOver(const dialogue::Runner& c) {
  // Idle: the file was reloaded under the box (a language switch), which ends it too.
  return c.state() == dialogue::State::Stopped || c.state() == dialogue::State::Idle;
}

}  // namespace

// --- create / close ---------------------------------------------------------------------------

void obj_textbox::create() {
  depth = kDepth;
  if (!inDungeon())
    if (auto* p = runtime().first<obj_player>()) {
      p->lock(id());
      player_ = p->id();
    }
  if (!coreGlobal.gamePause) {
    coreGlobal.gamePause = true;
    timePause = true;
  }
  typist_.setOnReveal([this](char32_t) {
    if (!voice_.empty()) play_sfx(voice_);
  });
}

void obj_textbox::close() {
  if (closed_) return;
  closed_ = true;
  // A trip started from this conversation keeps the player locked by the wipe, which lets
  // it go into the state it had before this box locked it.
  if (auto* p = dynamic_cast<obj_player*>(runtime().findAny(player_))) p->release(id());
  if (timePause) coreGlobal.gamePause = false;
  postTriggerEvent("textbox_end");
}

// A box does not outlive its room: the end of the room closes it like the destroy event.
void obj_textbox::roomEnd() { close(); }
void obj_textbox::destroyEvent() { close(); }

// --- conversation -------------------------------------------------------------------------------

void obj_textbox::set_function() {
  dialogue::Runner& c = conversation();
  c.start(startNode);
  setup = true;
  displayOptions = false;
  select = 0;
  readLine();
  typist_.reset();
  postTriggerEvent("nodeTitle");
  postTriggerEvent("textbox_start");
}

void obj_textbox::readLine() { nodeTitle = conversation().currentNode(); }

bool obj_textbox::optionAvailable(int i) const {
  const auto& opts = conversation().options();
  return i >= 0 && i < static_cast<int>(opts.size()) && opts[static_cast<std::size_t>(i)].available;
}

// --- input -------------------------------------------------------------------------------------

void obj_textbox::step() {
  dialogue::Runner& c = conversation();
  if (!setup) {
    // The press that opened the box must not also advance it: input starts next step.
    set_function();
  } else {
    if (c.state() == dialogue::State::Waiting) c.update(coreGlobal.Delta_time / 60.0);
    input::Verbs* v = input::Verbs::currentPtr();
    input::Devices* d = input::Devices::currentPtr();
    const bool up = v && (v->pressed("Up_Select") || v->pressed("Up"));
    const bool down = v && (v->pressed("Down_Select") || v->pressed("Down"));
    // The space bar acts as Interact here whatever the bindings.
    const bool pressed = (v && v->pressed("Interact")) || (d && d->keyboard().pressed(input::vk::Space));
    if (pressed) interact();
    if (displayOptions) {
      if (up) moveHighlight(-1);
      if (down) moveHighlight(1);
      const int arrow = assets().findQuiet(AssetKind::Sprite, "spr_textbox_arrow");
      if (const SpriteMeta* m = assets().sprite(arrow)) arrowFrame_ += m->fps / 60.0 * coreGlobal.Delta_time;
    }
  }
  if (conversationOver(c)) instance_destroy();
}

// Exactly the first of these that applies: finish the typing; next page; continue; show
// the choices; take the highlighted choice.
void obj_textbox::interact() {
  dialogue::Runner& c = conversation();
  if (element_ && !displayOptions && !typist_.complete()) {
    typist_.skip();
  } else if (element_ && !displayOptions && !element_->onLastPage()) {
    element_->nextPage();
    play_sfx(kSkipSound);
  } else if (c.state() == dialogue::State::Line) {
    c.continueLine();
    readLine();
    // The line before a choice stays on screen while the runner offers the options, so
    // the press that ends it opens the choices at once.
    if (c.state() == dialogue::State::Options) openChoices();
    play_sfx(kSkipSound);
  } else if (c.state() == dialogue::State::Options && !displayOptions) {
    openChoices();
    play_sfx(kSkipSound);
  } else if (displayOptions) {
    c.choose(static_cast<std::size_t>(select));
    readLine();
    select = 0;
    displayOptions = false;
    play_sfx(kSelectSound);
    postTriggerEvent("nodeTitle");
  }
}

// The highlight starts on the first option whose condition holds.
void obj_textbox::openChoices() {
  displayOptions = true;
  const int n = static_cast<int>(conversation().options().size());
  select = 0;
  while (select < n && !optionAvailable(select)) ++select;
  if (select >= n) select = 0;  // no option available: the scripts keep one
  arrowFrame_ = 0;
}

// One row up or down; over an unavailable option two rows, unless that option is the
// first (up) or last (down) one. The hover sound plays on every press.
void obj_textbox::moveHighlight(int dir) {
  const int n = static_cast<int>(conversation().options().size());
  const int next = select + dir;
  if (optionAvailable(next))
    select = next;
  else if (!(dir < 0 && next == 0) && !(dir > 0 && next == n - 1))
    select += 2 * dir;
  select = std::clamp(select, 0, std::max(n - 1, 0));
  play_sfx(kHoverSound);
}

// --- drawing -------------------------------------------------------------------------------------

double obj_textbox::boxX() const { return (coreGlobal._gui_W - textbox_width) / 2; }
double obj_textbox::boxY() const { return coreGlobal._gui_H - border_bottom - textbox_height; }

void obj_textbox::drawGui() {
  if (!setup) return;
  const dialogue::Runner& c = conversation();
  const dialogue::LineParts line = dialogue::splitLine(c.line().text);
  dialogue::LineParts shown = line;
  if (displayOptions) {
    // The player answers: its side of the box and portrait while the choices show.
    shown.data = "player_normal";
    shown.hasData = true;
  }
  const SpeakerLayout who = speakerLayout(shown);
  if (!displayOptions) {
    voice_ = (who.voice.empty() || !mixer() || mixer()->findQuiet(who.voice) < 0) ? "" : who.voice;
  }

  const double bx = boxX(), by = boxY();
  double tx = bx + border_text_hor, ty = by + border_text_ver;
  if (who.left) tx = bx + 352;
  TextStyle style;
  style.font = coreGlobal.Font;
  style.colour = 0xFFFFFF;
  style.wrapWidth = static_cast<float>(who.fullWidth ? textbox_width - 2 * border_text_hor
                                                     : textbox_width - width_sprite - border_text_sprite_hor -
                                                           2 * border_text_hor);
  style.pageHeight = static_cast<float>(textbox_height - 2 * border_text_ver);
  style.lineSpacing = static_cast<float>(line_sep);
  element_ = text_renderer().element(line.speech, style);

  const Colour oldColour = draw_get_colour();
  const double oldAlpha = draw_get_alpha();
  draw_set_alpha(1);
  const int frame = assets().findQuiet(AssetKind::Sprite, "spr_textbox");
  if (frame >= 0) {
    draw_sprite_stretched(frame, 0, bx, by, textbox_width, textbox_height);
  } else {
    draw_set_colour(make_colour_rgb(28, 22, 34));
    draw_roundrect_ext(bx, by, bx + textbox_width, by + textbox_height, 16, 16, false);
    draw_set_colour(make_colour_rgb(244, 182, 64));
    draw_roundrect_ext(bx, by, bx + textbox_width, by + textbox_height, 16, 16, true);
  }

  draw_set_font(coreGlobal.Font);
  draw_set_halign(fa_left);
  draw_set_valign(fa_top);
  if (displayOptions) {
    const auto& opts = c.options();
    const int arrow = assets().findQuiet(AssetKind::Sprite, "spr_textbox_arrow");
    int row = 0;
    for (int i = 0; i < static_cast<int>(opts.size()); ++i) {
      if (!opts[static_cast<std::size_t>(i)].available) continue;  // unavailable options take no row
      const std::string& text = opts[static_cast<std::size_t>(i)].line.text;
      const double rowY = ty + row * line_sep;
      draw_set_colour(i == select ? storyGlobal.color_select : c_white);
      draw_text_transformed(tx, rowY, text, 1, 1, 0);
      if (i == select) {
        const double midY = rowY + string_height(text) / 2;
        if (arrow >= 0) {
          draw_sprite_ext(arrow, arrowFrame_, tx - disArrow, midY, 4, 4, 0, c_white, 1);
        } else {
          draw_triangle(tx - disArrow - 8, midY - 8, tx - disArrow - 8, midY + 8, tx - disArrow + 4, midY, false);
        }
      }
      ++row;
    }
  } else {
    draw_text_element(*element_, tx, ty, &typist_);
    // Until every speaker has a portrait, a named speaker without one gets a name tag on
    // the box's top edge.
    if (who.portrait < 0 && !line.speaker.empty()) {
      draw_set_colour(make_colour_rgb(244, 182, 64));
      draw_set_valign(fa_bottom);
      draw_text_transformed(bx + border_text_hor, by - 4, line.speaker, 1, 1, 0);
      draw_set_valign(fa_top);
    }
  }
  if (who.portrait >= 0) {
    const double px = who.left ? bx + 162 : bx + 973;
    draw_sprite_ext(who.portrait, 0, px, coreGlobal._gui_H - border_bottom, 4, 4, 0, c_white, 1);
  }
  draw_set_colour(oldColour);
  draw_set_alpha(oldAlpha);
}


obj_textbox* textbox_open(std::string_view node) {
  Runtime* r = Runtime::currentPtr();
  if (!r) return nullptr;
  auto* box = r->create<obj_textbox>(0, 0, "Instances");
  if (box) box->startNode = std::string(node);
  return box;
}

}  // namespace fw::game
