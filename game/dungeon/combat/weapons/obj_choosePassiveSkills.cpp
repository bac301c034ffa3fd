#include "game/dungeon/combat/weapons/obj_choosePassiveSkills.hpp"

#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/input/devices.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/audio/sfx.hpp"
#include "game/core/game/obj_game.hpp"
#include "game/core/game/random_streams.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/localisation.hpp"
#include "game/dungeon/combat/weapons/passive_skills.hpp"
#include "game/dungeon/combat/weapons/shown_view.hpp"
#include "game/dungeon/dungeon_globals.hpp"
#include "game/dungeon/world/generator/dungeon_room.hpp"
#include "game/dungeon/world/run/obj_dungeonGame.hpp"
#include "game/ui/hud/hud_text.hpp"
#include "game/ui/input/touch_layouts.hpp"
#include "game/ui/ui_globals.hpp"

namespace fw::game {

namespace {

void setGamePauseable(bool on) {
  if (auto* g = rt().first<obj_game>()) g->pauseable = on;
}

void setRunPauseable(bool on) {
  rt().each<obj_dungeonGame>([on](obj_dungeonGame& c) { c.pauseable = on; });
}

// The mouse in room pixels, through the view shown.
bool mouseInRoom(double& mx, double& my) {
  const input::Devices* d = input::Devices::currentPtr();
  if (!d) return false;
  const input::Mouse& m = d->mouse();
  const ShownView v = shownView();
  const bool viewed = v.w > 0 && v.h > 0 && m.guiW() > 0 && m.guiH() > 0;
  mx = viewed ? v.x + m.guiX() * v.w / m.guiW() : m.roomX();
  my = viewed ? v.y + m.guiY() * v.h / m.guiH() : m.roomY();
  return true;
}

}  // namespace

TextStyle cardTextStyle(double guiPerRoomPixel) {
  TextStyle s = hudTextStyle(obj_choosePassiveSkills::kTextScale, 0xFFFFFF, HAlign::Centre, VAlign::Top,
                             static_cast<float>(obj_choosePassiveSkills::kTextWidth * guiPerRoomPixel));
  s.lineSpacing = static_cast<float>(obj_choosePassiveSkills::kTextLineSpacing);
  return s;
}

int wrapHighlight(int current, int by, int cards) {
  if (cards <= 0) return -1;
  int next = current + by;
  if (next > cards - 1) next = 0;
  if (next < 0) next = cards - 1;
  return next;
}

void obj_choosePassiveSkills::create() {
  // The card pictures are scaled from the background's box to the card's size.
  const int bg = keptSprite<"spr_passiveSkillsBG">();
  if (sprite_exists(bg)) {
    const double w = sprite_get_bbox_right(bg) - sprite_get_bbox_left(bg) + 1;
    const double h = sprite_get_bbox_bottom(bg) - sprite_get_bbox_top(bg) + 1;
    if (w > 0) xScale = BGWidth / w;
    if (h > 0) yScale = BGHeight / h;
  }
}

void obj_choosePassiveSkills::step() {
  if (ended_) return;
  const DungeonRoom* room = dungeonRoom(contRoom);
  if (!room || room->roomState != dungeon::kRoomCleared) return;
  if (!decided_) {
    decided_ = true;
    stateChange = true;
    destroy = rng(Stream::Combat).chance(0.5);
    if (destroy) {
      endOffer(false);
      return;
    }
    open();
    return;
  }
  if (!stateChange) return;
  placeCards();
  if (const input::Verbs* v = input::Verbs::currentPtr()) {
    if (v->pressed("Right_Select")) moveHighlight(1);
    if (v->pressed("Left_Select")) moveHighlight(-1);
  }
  if (cardInput()) return;
  if (current_button >= 0)
    showInteractHint("notic_button_get");
  else
    uiGlobal.display_keyNotic = false;
}

void obj_choosePassiveSkills::open() {
  // The pool, in the order the run lists it.
  std::vector<std::string> pool;
  if (dungeonGlobal.AllPassiveSkills.isRecord())
    for (const auto& [key, rec] : dungeonGlobal.AllPassiveSkills.rec()) pool.push_back(key);
  if (pool.empty()) {
    log::debugf("obj_choosePassiveSkills: no passive skills to offer; the reward goes");
    endOffer(false);
    return;
  }
  if (pool.size() < 3) log::debugf("obj_choosePassiveSkills: only {} passive skills to offer", pool.size());

  setGamePauseable(false);
  setRunPauseable(false);
  coreGlobal.gamePause = true;
  held_ = holdTimedPause();
  holding_ = true;
  virtualButton_create_selected();
  // The quest task bar stands where the first card goes; it steps aside while they are up.
  taskbarWas_ = uiGlobal.HUD_taskbar;
  uiGlobal.HUD_taskbar = false;
  depth = kOpenDepth;

  Random& r = rng(Stream::Combat);
  skills = drawDifferentSkills(pool, 3, [&r](std::size_t n) { return r.irandom(static_cast<long long>(n) - 1); });
  buttonList.clear();
  for (std::size_t i = 0; i < skills.size(); ++i) {
    const Value rec = dungeonGlobal.AllPassiveSkills.get(skills[i]);
    Card c;
    c.button_index = static_cast<int>(i);
    c.skill = skills[i];
    c.skillDescribe = rec.get("describe").isString() ? rec.get("describe").str() : skills[i] + "_describe";
    c.describeText = loc(c.skillDescribe);
    const std::string sprite = rec.get("sprite").isString() ? rec.get("sprite").str() : std::string();
    {
      // The pool is data: its picture names are read once, as the cards are made.
      KeptSpriteName kept;
      c.spr = kept.get(sprite);
    }
    if (c.spr < 0) {
      log::debugf("obj_choosePassiveSkills: no card picture \"{}\" for \"{}\"; the blank card shows", sprite,
                  skills[i]);
      c.spr = keptSprite<"spr_passiveSkillsBG">();
    }
    buttonList.push_back(std::move(c));
  }
  placeCards();
}

// A quarter, a half and three quarters of the view's width, at its middle. Placed again at
// each step: in a room's first frame the view may be placed on the player after the cards
// opened.
void obj_choosePassiveSkills::placeCards() {
  const ShownView view = shownView();
  for (Card& c : buttonList) {
    c.x = view.x + view.w / 4 * static_cast<double>(c.button_index + 1);
    c.y = view.y + view.h / 2;
  }
}

void obj_choosePassiveSkills::moveHighlight(int by) {
  current_button = wrapHighlight(current_button, by, static_cast<int>(buttonList.size()));
  play_sfx(keptSound<"sfx_UI_hover">());
}

bool obj_choosePassiveSkills::cardInput() {
  const input::Devices* d = input::Devices::currentPtr();
  const input::Verbs* v = input::Verbs::currentPtr();
  double mx = -1e9, my = -1e9;
  mouseInRoom(mx, my);
  const bool leftPressed = d && d->mouse().pressed(1);
  const bool leftReleased = d && d->mouse().released(1);
  const bool interactReleased = v && v->released("Interact");
  const double w = cardWidth(), h = cardHeight();
  for (Card& c : buttonList) {
    const bool inside = c.contains(mx, my, w, h);
    if (inside) current_button = c.button_index;
    if (inside && leftPressed) c.pressed = true;
    bool chosen = interactReleased && current_button == c.button_index;
    if (leftReleased) {
      chosen = chosen || (inside && c.pressed);
      c.pressed = false;
    }
    if (chosen && !rt().exists(keptObject<"obj_gameOver">())) {
      const std::string key = c.skill;  // the choice ends the offer and its cards
      skillButton_click(key);
      play_sfx(keptSound<"sfx_UI_select">());
      return true;
    }
  }
  return false;
}

void obj_choosePassiveSkills::skillButton_click(const std::string& key) {
  coreGlobal.gamePause = false;
  curPassiveSkills_add(key);
  stateChange = false;
  endOffer(false);
  setRunPauseable(true);
}

void obj_choosePassiveSkills::endOffer(bool leaving) {
  if (ended_) return;
  ended_ = true;
  uiGlobal.display_keyNotic = false;
  setGamePauseable(true);
  if (!leaving) virtualButton_create_dungeon();
  if (holding_) {
    holding_ = false;
    uiGlobal.HUD_taskbar = taskbarWas_;
    // A hit-stop that was under way when the cards opened plays out its rest.
    bool hitStopLeft = false;
    for (const auto& [id, on] : held_.pauseTimerOn) hitStopLeft = hitStopLeft || on;
    resumeTimedPause(held_);
    if (hitStopLeft) coreGlobal.gamePause = true;
    if (leaving) {
      coreGlobal.gamePause = hitStopLeft;
      setRunPauseable(true);
    }
  }
  buttonList.clear();
  skills.clear();
  stateChange = false;
  if (!leaving) instance_destroy();
}

void obj_choosePassiveSkills::cleanUp() {
  // Gone with the room while open: nothing else would give the pause and the menu keys back.
  if (!ended_ && holding_) endOffer(true);
}

void obj_choosePassiveSkills::draw() {
  if (!stateChange) return;
  const ShownView v = shownView();
  draw_set_colour(c_black);
  draw_set_alpha(kVeilAlpha);
  draw_rectangle(v.x, v.y, v.x + v.w, v.y + v.h, false);
  draw_set_alpha(1);
  for (const Card& card : buttonList) {
    const bool lit = current_button == card.button_index;
    draw_sprite_ext(card.spr, 0, card.x, card.y, xScale, yScale, 0, lit ? kCardHighlight : c_white, 1);
  }
}

// The descriptions go on the interface layer, where the pixel font keeps whole pixels: the
// card's text box in room pixels, times the interface's pixels per room pixel.
void obj_choosePassiveSkills::drawGui() {
  if (!stateChange) return;
  const ShownView v = shownView();
  const double sx = v.guiPerPixelX(), sy = v.guiPerPixelY();
  const TextStyle style = cardTextStyle(sx);
  for (const Card& card : buttonList)
    hudDrawText((card.x + kTextDX - v.x) * sx, (card.y + kTextDY - v.y) * sy, card.describeText, style);
}

}  // namespace fw::game
