/*
 * Runs the player's room in its walking form and its side view, and holds an older arrangement
 * grid. In the side view, create builds a list of furniture by x position, step moves an index
 * through it, and the chosen entity is outlined, hinted and used. A separate anchor object glides
 * to a point set by that index, and the camera follows it. Players, day-night light and camera are
 * changed for the visit, so each roomEnd must restore what its room altered.
 */
#include "game/town/rooms/obj_myRoom.hpp"

#include <algorithm>
#include <cmath>

#include "engine/input/verbs.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/audio/sfx.hpp"
#include "game/core/display/obj_cameraFollow_player.hpp"
#include "game/core/entity/par_entity.hpp"
#include "game/core/entity/town_player.hpp"
#include "game/core/globals.hpp"
#include "game/core/props/walls_and_props.hpp"
#include "game/town/props/room_controllers.hpp"
#include "game/town/rooms/furniture.hpp"
#include "game/town/rooms/morning_guides.hpp"
#include "game/ui/input/touch_layouts.hpp"
#include "game/ui/ui_globals.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

namespace {
// False while no verbs object exists, so callers need no null check.
bool pressed(std::string_view verb) {
  const input::Verbs* v = input::Verbs::currentPtr();
  return v && v->pressed(verb);
}
}  // namespace

void setTownPlayersActive(Runtime& rt, bool on) {
  const int player = townPlayerObject();
  if (player < 0) return;  // -1 would name every object
  if (on)
    rt.activateObject(player);
  else
    rt.deactivateObject(player);
}

void cameraBackToPlayer() {
  coreGlobal._cam_mode = "SMOOTH_TO_TARGET";
  // The target is stored as an object index in a number, not as an instance, which is why roomEnd
  // below compares it as a real.
  coreGlobal._current_target = Value(static_cast<double>(obj_cameraFollow_player::objectIndex()));
}

// --- the walking room ---------------------------------------------------------------------------

void obj_myroom_controller::step() {
  if (!started_) {
    started_ = true;
    setDayLightActive(runtime(), false);
  }
  if (coreGlobal.gamePause) return;
  openMorningGuide(runtime());
}

void obj_myroom_controller::roomEnd() {
  setDayLightActive(runtime(), true);
  const Value& t = coreGlobal._current_target;
  // The camera may already follow the player's anchor, named either by object index or by the
  // value in cameraFollow; it is then left as it is. Any other target is replaced, so the next
  // room does not inherit it.
  const bool onAnchor = t.isNumber() && (t.real() == obj_cameraFollow_player::objectIndex() ||
                                         t.real() == coreGlobal.cameraFollow.real());
  if (!onAnchor) cameraBackToPlayer();
}

// --- the side view's camera anchor -------------------------------------------------------------

void obj_cameraFollow_myroom::create() {
  x = xTo = 160;
  y = yTo = 90;
}

void obj_cameraFollow_myroom::step() {
  if (coreGlobal.gamePause) return;
  auto ease = [](double at, double to) {
    const double next = at + (to - at) * kFactor;
    // Easing by a fraction alone would never quite arrive, so within half a pixel the value snaps:
    // 279.6 on the way to 280 becomes 280.
    return std::abs(to - next) <= 0.5 ? to : next;
  };
  x = ease(x, xTo);
  y = ease(y, yTo);
}

void obj_cameraFollow_myroom::retarget(int index, int count) {
  // Index 0 is tested first, so a list of one entry uses this point and not the last one's. In a
  // room with an obj_bed, index 0 is that bed.
  if (index == 0) {
    xTo = 160;
    yTo = 260;
  } else if (index == count - 1) {
    xTo = 280;
    yTo = 90;
  } else {
    xTo = 160;
    yTo = 90;
  }
}

// --- the side view -------------------------------------------------------------------------------

void obj_myRoom::create() {
  Runtime& r = runtime();
  const int player = townPlayerObject();
  double bedX = 0;
  bool haveBed = false;
  r.each<par_entity>([&](par_entity& e) {
    if (player >= 0 && e.isA(player)) return;  // the walker is no furniture
    // Entities are looked up by their exact x, and try_emplace keeps the first one visited at a
    // given x.
    entityMap.try_emplace(e.x, e.id());
    // The first obj_bed is held back from the list so that it can go in front after the sort.
    if (!haveBed && e.isA(obj_bed::objectIndex())) {
      haveBed = true;
      bedX = e.x;
      return;
    }
    entityXList.push_back(e.x);
  });
  std::sort(entityXList.begin(), entityXList.end());
  // With the bed at 300 and others at 200, 80 and 120, the list becomes 300, 80, 120, 200: the bed
  // leads, the rest run left to right.
  if (haveBed) entityXList.insert(entityXList.begin(), bedX);
  curEntity = 0;
  // The selection starts on the computer; without one it stays at index 0.
  if (auto* computer = r.first<obj_computer>()) {
    auto at = std::find(entityXList.begin(), entityXList.end(), computer->x.get());
    if (at != entityXList.end()) curEntity = static_cast<int>(at - entityXList.begin());
  }
  update_choice();
  intState = false;
  if (!r.exists<obj_cameraFollow_myroom>()) r.create<obj_cameraFollow_myroom>(160, 90, "Instances");
  coreGlobal._cam_mode = "FOLLOW_TARGET";
  coreGlobal._current_target = Value(static_cast<double>(obj_cameraFollow_myroom::objectIndex()));
  virtualButton_create_selected();
}

// Null when the list is empty or the index is outside it. The map holds ids instead of pointers,
// and callers test the result before using it.
par_entity* obj_myRoom::selected() const {
  if (curEntity < 0 || curEntity >= static_cast<int>(entityXList.size())) return nullptr;
  auto it = entityMap.find(entityXList[static_cast<std::size_t>(curEntity)]);
  return it == entityMap.end() ? nullptr : runtime().get<par_entity>(it->second);
}

void obj_myRoom::update_choice() {
  const par_entity* chosen = selected();
  // Writes the flag on every entity, which also clears the previous choice; with nothing chosen,
  // all end up false.
  runtime().each<par_entity>([&](par_entity& e) { e.select = &e == chosen; });
}

void obj_myRoom::moveSelection(int by) {
  const int n = static_cast<int>(entityXList.size());
  if (n == 0) return;
  // Wraps at both ends. The added n is needed because % keeps the sign in C++: from 0 by -1 with
  // four entries, -1 + 4 gives 3, and from 3 by 1 it gives 0.
  curEntity = ((curEntity + by) % n + n) % n;
  update_choice();
  if (auto* anchor = runtime().first<obj_cameraFollow_myroom>()) anchor->retarget(curEntity, n);
  play_sfx(keptSound<"sfx_UI_hover">());
}

void obj_myRoom::step() {
  Runtime& r = runtime();
  if (!started_) {
    started_ = true;
    setTownPlayersActive(r, false);
    setDayLightActive(r, false);
  }
  if (coreGlobal.gamePause) return;
  openMorningGuide(r);
  // intState is held by the poster while it is inspected. Returning here also skips the hint
  // update below.
  if (ui_input_blocked() || intState) return;
  if (pressed("Left_Select")) moveSelection(-1);
  if (pressed("Right_Select")) moveSelection(1);
  // Read after the two moves, so a press in the same step acts on the new selection.
  if (pressed("Interact")) {
    if (par_entity* e = selected()) {
      if (e->InteractiveEvent) e->interactive_event();
      if (e->isA(obj_door::objectIndex())) play_sfx(keptSound<"sfx_door">());
    }
  }
  // Cleared on each pass, so furniture whose notic_button does nothing, such as the computer or
  // obj_bed by day, does not keep the hint of the previous choice.
  uiGlobal.display_keyNotic = false;
  if (par_entity* e = selected()) e->notic_button();
}

// Undoes what create and the first step changed: players, light, camera target and touch buttons.
void obj_myRoom::roomEnd() {
  Runtime& r = runtime();
  setTownPlayersActive(r, true);
  setDayLightActive(r, true);
  cameraBackToPlayer();
  virtualButton_create();
}

// --- the old arrangement mode ------------------------------------------------------------------

obj_cell::obj_cell() { sprite_index = propSprite("spr_cell"); }

void obj_cell::step() {
  // Bobs one pixel above and below the starting height; a full swing takes about 1571 units of
  // current_time.
  y = ystart + std::sin(runtime().current_time() * 0.004) * 1;
  const auto* mode = runtime().first<obj_myRoom_deprecated>();
  image_index = mode && mode->current() == index ? 1 : 0;
}

void obj_cell::draw() {
  const auto* mode = runtime().first<obj_myRoom_deprecated>();
  if (mode && mode->arranging) draw_self();
}

void obj_myRoom_deprecated::step() {
  const input::Verbs* v = input::Verbs::currentPtr();
  if (!v) return;
  if (!arranging) {
    // Entering the mode ends this step, so the same press moves nothing in the grid.
    if (v->longPressed("Interact")) arranging = true;
    return;
  }
  if (v->pressed("Back")) {
    arranging = false;
    return;
  }
  // Up and Down stop at the edge rows, while Left and Right below run through all nine cells and
  // wrap.
  if (v->pressed("Up")) row = std::max(0, row - 1);
  if (v->pressed("Down")) row = std::min(2, row + 1);
  int cell = current();
  // Adding 8 steps back by one modulo 9 without going negative: cell 3 becomes 2, which is row 0,
  // column 2, and cell 0 becomes 8.
  if (v->pressed("Left")) cell = (cell + 8) % 9;   // into the previous row, around the grid
  if (v->pressed("Right")) cell = (cell + 1) % 9;
  row = cell / 3;
  column = cell % 3;
}

}  // namespace fw::game
