#include "game/story/dialogue/obj_textbox.hpp"

// Sections: create/close - conversation - input - drawing.

#include <algorithm>
#include <cmath>

#include "engine/audio/mixer.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/dialogue/line_parts.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/input/devices.hpp"
#include "engine/input/keycodes.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/core/audio/sfx.hpp"
#include "game/core/audio/sound_system.hpp"
#include "game/core/entity/town_player.hpp"
#include "game/core/events/trigger_events.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/conversation.hpp"
#include "game/story/story_globals.hpp"
#include "game/story/text_scale.hpp"

namespace fw::game {

namespace {

bool inDungeon() { return rt().roomName() == "room_Dungeon"; }

bool conversationOver(const dialogue::Runner& c) {
  // Idle: the file was reloaded under the box (a language switch), which ends it too.
  return c.state() == dialogue::State::Stopped || c.state() == dialogue::State::Idle;
}

// The voices' pitches come from a stream of their own, so that talking does not shift the
// numbers of anything else.
Random& voiceRandom() { return randomStreams().stream("dialogue_voices"); }

int arrowSprite() { return keptSprite<"spr_textbox_arrow">(); }

}  // namespace

// --- create / close ---------------------------------------------------------------------------

void obj_textbox::create() {
  depth = kDepth;
  if (!inDungeon()) lockTownPlayers(runtime(), id());
  if (!coreGlobal.gamePause) {
    coreGlobal.gamePause = true;
    timePause = true;
  }
  typist_.setOnReveal([this](char32_t) { playVoice(); });
}

void obj_textbox::close() {
  if (closed_) return;
  closed_ = true;
  // The player leaves "lock" only once nothing else holds it: a trip started from this
  // conversation keeps it locked by the wipe until the wipe ends.
  releaseTownPlayers(runtime(), id());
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
  postTriggerEvent("nodeTitle");
  postTriggerEvent("textbox_start");
}

// A new line: the node title, the reveal from the first character of its first page, and
// one report of a data that names no portrait.
void obj_textbox::readLine() {
  const dialogue::Runner& c = conversation();
  nodeTitle = c.currentNode();
  ++lineSerial_;
  typist_.reset();
  if (c.state() != dialogue::State::Line) return;
  const dialogue::LineParts parts = dialogue::splitLine(c.line().text);
  if (parts.hasData && findPortraitSprite("spr_portrait_" + parts.data) < 0)
    log::debugf("dialogue box: node \"{}\": no portrait sprite spr_portrait_{}; the line shows without one",
                nodeTitle, parts.data);
}

bool obj_textbox::optionAvailable(int i) const {
  const auto& opts = conversation().options();
  return i >= 0 && i < static_cast<int>(opts.size()) && opts[static_cast<std::size_t>(i)].available;
}

void obj_textbox::playVoice() {
  if (voice_ < 0) return;
  audio::Mixer* m = mixer();
  if (!m) return;
  audio::PlayParams p;
  p.pitch = voiceRandom().random_range(pitchLow_, pitchHigh_);
  m->restart(voice_, p);
}

// --- input -------------------------------------------------------------------------------------

void obj_textbox::step() {
  if (!setup) return;  // the conversation starts on the first interface draw
  dialogue::Runner& c = conversation();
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
    if (const SpriteMeta* m = assets().sprite(arrowSprite())) arrowFrame_ += m->fps / 60.0 * coreGlobal.Delta_time;
  }
}

// Exactly the first of these that applies: finish the typing; next page; continue; show
// the choices; take the highlighted choice.
void obj_textbox::interact() {
  dialogue::Runner& c = conversation();
  if (element_ && !displayOptions && !typist_.complete()) {
    typist_.skip();
  } else if (element_ && !displayOptions && !element_->onLastPage()) {
    element_->nextPage();
    play_sfx(keptSoundAt(kSkipSound));
  } else if (c.state() == dialogue::State::Line) {
    c.continueLine();
    readLine();
    // The runner offers a choice point's options after its last line; that line is on
    // screen already, so the press that ends it opens the choices.
    if (c.state() == dialogue::State::Options) openChoices();
    play_sfx(keptSoundAt(kSkipSound));
  } else if (c.state() == dialogue::State::Options && !displayOptions) {
    openChoices();
    play_sfx(keptSoundAt(kSkipSound));
  } else if (displayOptions) {
    c.choose(static_cast<std::size_t>(select));
    readLine();
    select = 0;
    displayOptions = false;
    play_sfx(keptSoundAt(kSelectSound));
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

// To the nearest available option in that direction, over any number of hidden ones; the
// highlight stays where it is when there is none that way. The hover sound plays on every
// press.
void obj_textbox::moveHighlight(int dir) {
  const int n = static_cast<int>(conversation().options().size());
  for (int i = select + dir; i >= 0 && i < n; i += dir)
    if (optionAvailable(i)) {
      select = i;
      break;
    }
  select = std::clamp(select, 0, std::max(n - 1, 0));
  play_sfx(keptSoundAt(kHoverSound));
}

// --- drawing -------------------------------------------------------------------------------------

double obj_textbox::boxX() const { return (coreGlobal._gui_W - textbox_width) / 2; }
double obj_textbox::boxY() const { return coreGlobal._gui_H - border_bottom - textbox_height; }

Speaker obj_textbox::currentSpeaker() const {
  // The player answers: its side of the box and its portrait while the choices show.
  if (displayOptions) return speakerFor(true, "player_normal", findPortraitSprite);
  const dialogue::LineParts line = dialogue::splitLine(conversation().line().text);
  return speakerFor(line.hasData, line.data, findPortraitSprite);
}

const Speaker& obj_textbox::shownSpeaker() {
  if (speakerSerial_ != lineSerial_ || speakerForChoices_ != displayOptions) {
    speaker_ = currentSpeaker();
    speakerSerial_ = lineSerial_;
    speakerForChoices_ = displayOptions;
  }
  return speaker_;
}

void obj_textbox::buildText(const Speaker& who, const std::string& speech) {
  TextStyle style;
  style.font = coreGlobal.Font;
  style.colour = 0xFFFFFF;
  style.wrapWidth = static_cast<float>(who.wrapWidth);
  style.pageHeight = static_cast<float>(textbox_height - 2 * border_text_ver);
  style.lineSpacing = static_cast<float>(line_sep);
  style.scale = static_cast<float>(storyTextScale(kTextScale));
  element_ = text_renderer().element(speech, style);
  if (drawnSerial_ != lineSerial_) {
    // The same words said again make the same cached element: start it over.
    element_->setPage(0);
    drawnSerial_ = lineSerial_;
  }
}

void obj_textbox::drawGui() {
  if (!setup) set_function();
  const dialogue::Runner& c = conversation();
  const bool newSpeaker = speakerSerial_ != lineSerial_ || speakerForChoices_ != displayOptions;
  const Speaker& who = shownSpeaker();
  if (!displayOptions && newSpeaker) {
    voice_ = !who.voice.empty() && mixer() ? mixer()->findQuiet(who.voice) : -4;
    pitchLow_ = who.pitchLow;
    pitchHigh_ = who.pitchHigh;
  }
  buildText(who, dialogue::splitLine(c.line().text).speech);
  if (conversationOver(c)) instance_destroy();  // the rest of this draw still happens

  const double bx = boxX(), by = boxY();
  const double tx = bx + who.textX, ty = by + border_text_ver;
  const Colour oldColour = draw_get_colour();
  const double oldAlpha = draw_get_alpha();
  draw_set_alpha(1);
  const int back = keptSprite<"spr_textbox">();
  if (back >= 0) {
    draw_sprite_stretched(back, 0, bx, by, textbox_width, textbox_height);
  } else {
    draw_set_colour(make_colour_rgb(43, 29, 42));
    draw_roundrect_ext(bx, by, bx + textbox_width, by + textbox_height, 16, 16, false);
  }

  draw_set_font(coreGlobal.Font);
  draw_set_halign(fa_left);
  draw_set_valign(fa_top);
  if (displayOptions) {
    const auto& opts = c.options();
    const int arrow = arrowSprite();
    int row = 0;  // unavailable options take no row
    for (int i = 0; i < static_cast<int>(opts.size()); ++i) {
      if (!opts[static_cast<std::size_t>(i)].available) continue;
      const std::string& text = opts[static_cast<std::size_t>(i)].line.text;
      const double rowY = ty + row * line_sep;
      draw_set_colour(i == select ? storyGlobal.color_select : c_white);
      const double s = storyTextScale(kTextScale);
      draw_text_transformed(tx, rowY, text, s, s, 0);
      if (i == select) {
        const double midY = rowY + string_height(text) * s / 2;
        if (arrow >= 0)
          draw_sprite_ext(arrow, arrowFrame_, tx - disArrow, midY, 4, 4, 0, c_white, 1);
        else
          draw_triangle(tx - disArrow - 12, midY - 8, tx - disArrow - 12, midY + 8, tx - disArrow, midY, false);
      }
      ++row;
    }
  } else {
    draw_text_element(*element_, tx, ty, &typist_);
  }
  if (who.portrait >= 0) draw_sprite_ext(who.portrait, 0, bx + who.portraitX, coreGlobal._gui_H - border_bottom, 4, 4, 0, c_white, 1);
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
