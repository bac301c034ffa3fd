// The free room's make station, its complete, reset and back buttons, and the liquid total
// that lets a drink be finished.
#include <algorithm>

#include "engine/gfx/draw.hpp"
#include "engine/runtime/named.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/core/audio/sfx.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/localisation.hpp"
#include "game/drinks/drinks_globals.hpp"
#include "game/drinks/judging.hpp"
#include "game/drinks/room/free_room.hpp"
#include "game/drinks/room/layout.hpp"
#include "game/drinks/room/room_common.hpp"
#include "game/drinks/sim/obj_bartendingController.hpp"
#include "game/drinks/sim/par_cupWall.hpp"
#include "game/drinks/sim/recipe_data.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

// Adds up partCount over the ids in liquidIngredients() and no others, so an ingredient outside
// that list does not bring the drink closer to kFreeCompleteTotal.
double softbody_get_count() {
  double total = 0;
  for (const std::string& id : liquidIngredients()) total += drinksGlobal.partCount.count(id);
  return total;
}

namespace {

obj_bartendingController* controller() { return rt().first<obj_bartendingController>(); }

template <typename Button>
void setActivation(InstanceId id, bool on) {
  if (auto* b = rt().get<Button>(id)) b->activation = on;
}

void setTiles(bool on) {
  rt().each<obj_button_ingredient_free>([on](obj_button_ingredient_free& t) { t.activation = on; });
}

// The shelf stops (or starts) taking keys; stopping also clears its selection and every
// tile's and the cup's.
void setShelf(bool on) {
  auto* shelf = freeShelf();
  if (shelf) shelf->active = on;
  if (on) return;
  if (shelf) shelf->clearSelection();
  obj_bartending_free_ingredient::deselectAll();
}

// Takes (x, y) as the sprite's centre and its size as four times the art: a 20 x 10 sprite at
// (100, 100) covers 60 to 140 across and 80 to 120 down. A negative sprite index is answered
// before its size is asked for.
bool overCentred(int sprite, double x, double y) {
  if (sprite < 0) return false;
  const double w = sprite_get_width(sprite) * 4.0, h = sprite_get_height(sprite) * 4.0;
  return point_in_rectangle(ui_cursor_x(), ui_cursor_y(), x - w / 2, y - h / 2, x + w / 2, y + h / 2);
}

}  // namespace

// --- the station ------------------------------------------------------------------------------

obj_bartending_makeStation_free::obj_bartending_makeStation_free() {
  // The panel goes from hide through moveOut, activation and moveIn back to hide. Each state is
  // given its enter, step, draw and leave actions in that order, with empty braces for none. Both
  // the back button and a finished hold on the complete button lead to moveIn.
  StateMachine_makeStation.setLabel("StateMachine_makeStation");
  StateMachine_makeStation.add(PanelState::hide, {}, {}, [this] { drawHints(false); });
  StateMachine_makeStation.add(
      PanelState::moveOut, [this] { enterMoveOut(); },
      [this] {
        slide(1);
        if (pos >= 1) StateMachine_makeStation.change(PanelState::activation);
      },
      {}, [this] { leaveSlide(); });
  StateMachine_makeStation.add(
      PanelState::activation, [this] { enterActivation(); }, {}, [this] { drawHints(true); },
      [this] { leaveActivation(); });
  StateMachine_makeStation.add(
      PanelState::moveIn, [this] { enterMoveIn(); },
      [this] {
        slide(-1);
        if (pos <= 0) finishMoveIn();
      },
      {}, [this] {
        leaveSlide();
        rt().each<obj_buttonCup_free>([](obj_buttonCup_free& c) { c.selected = false; });
      });
}

void obj_bartending_makeStation_free::create() {
  depth = kDepthStation;
  // The share of the slide covered per unit of Delta_time: a moveTime of 0.3 gives 1 / 18.
  posSpd = 1.0 / (moveTime * 60);
  drinksGlobal.selected = Value(-4);
  StateMachine_makeStation.change(PanelState::hide);
}

void obj_bartending_makeStation_free::step() { StateMachine_makeStation.step(); }

// dir is 1 for out and -1 for in. pos sets makeStationX between kXIn and kXOut, and the layout
// call then places the buttons, cup centre and rim from that X, so the field must be written
// first.
void obj_bartending_makeStation_free::slide(double dir) {
  pos = std::clamp(pos + dir * posSpd * coreGlobal.Delta_time, 0.0, 1.0);
  // Eighteen steps of 1/18 fall a rounding short of 1: the slide ends on its 18th step.
  if (pos > 1 - 1e-9) pos = 1;
  if (pos < 1e-9) pos = 0;
  makeStationX = kXIn + (kXOut - kXIn) * pos;
  update_position_makeStation_free(*this);
}

// The order matters: the buttons are made at (0, 0) and their ids stored, then the layout call
// places them and works out cupX and cupY, and only then can the rim and walls be created at the
// cup. Storing cup_top lets each later slide step carry the rim along.
void obj_bartending_makeStation_free::enterMoveOut() {
  pos = 0;
  makeStationX = kXIn;
  button_back = rt().create<obj_button_back_bartending_makeStation_free>(0, 0, "Instances")->id();
  button_complete = rt().create<obj_button_complete_bartending_makeStation_free>(0, 0, "Instances")->id();
  button_resetting = rt().create<obj_button_resetting_bartending_makeStation_free>(0, 0, "Instances")->id();
  update_position_makeStation_free(*this);
  auto* rim = rt().create<obj_cup_top>(cupX, cupY, "Instances_4");
  rim->depth = kDepthRim;
  cup_top = rim->id();
  cupWall_creat_free(cupX, cupY);
  setTiles(false);
  setShelf(false);
  if (auto* c = controller()) c->wakeFluid();  // the cup slides in
}

// Shared by both slides, so the tiles and the shelf are on again in activation and also after the
// panel has closed.
void obj_bartending_makeStation_free::leaveSlide() {
  setShelf(true);
  setTiles(true);
}

// Switches the three buttons and the controller on once the panel has come to rest;
// leaveActivation() switches the same four off when the state ends.
void obj_bartending_makeStation_free::enterActivation() {
  setActivation<obj_button_back_bartending_makeStation_free>(button_back, true);
  setActivation<obj_button_complete_bartending_makeStation_free>(button_complete, true);
  setActivation<obj_button_resetting_bartending_makeStation_free>(button_resetting, true);
  if (auto* c = controller()) c->activation = true;
}

void obj_bartending_makeStation_free::leaveActivation() {
  setActivation<obj_button_back_bartending_makeStation_free>(button_back, false);
  setActivation<obj_button_complete_bartending_makeStation_free>(button_complete, false);
  setActivation<obj_button_resetting_bartending_makeStation_free>(button_resetting, false);
  if (auto* c = controller()) c->activation = false;
}

void obj_bartending_makeStation_free::enterMoveIn() {
  setTiles(false);
  setShelf(false);
}

// Runs when pos is back at 0, after a cancelled drink as well as a finished one. It removes what
// enterMoveOut() made and readies the room's cup for another go.
void obj_bartending_makeStation_free::finishMoveIn() {
  // The complete button's destroy event starts the trip when its hold had finished.
  for (InstanceId b : {button_back, button_complete, button_resetting}) rt().destroy(b);
  button_back = button_complete = button_resetting = kNoInstance;
  rt().destroy(cup_top);
  cup_top = kNoInstance;
  rt().each<par_cupWall_free>([](par_cupWall_free& w) { w.instance_destroy(); });
  if (auto* c = controller()) c->ingredient_init();
  drinksGlobal.bartendingComplete = false;
  rt().each<obj_buttonCup_free>([](obj_buttonCup_free& c) {
    c.activation = true;
    setFreeTile(kFreeCupX, kFreeCupY, c.id());
  });
  // Leaving moveIn through this change also runs leaveSlide() and clears the cup's selected flag,
  // which completes the clean-up.
  StateMachine_makeStation.change(PanelState::hide);
}

void obj_bartending_makeStation_free::drawGui() {
  // Background, cup bottom and foreground are drawn in that order, each over the one before. The
  // rim is an instance with its own depth. The state's draw below runs in hide too, for the key
  // hints.
  if (!StateMachine_makeStation.is(PanelState::hide)) {
    if (const int bg = keptSprite<"spr_background_makeStation">(); bg >= 0)
      draw_sprite_ext(bg, 0, makeStationX, makeStationY, 4, 4, 0, c_white, 1);
    if (const int bottom = keptSprite<"spr_cup_bottom_new">(); bottom >= 0)
      draw_sprite_ext(bottom, 0, cupX, cupY, 4, 4, 0, c_white, 1);
    if (const int fg = keptSprite<"spr_foreground_makeStation">(); fg >= 0)
      draw_sprite_ext(fg, 0, cupX, cupY, 4, 4, 0, c_white, 1);
  }
  StateMachine_makeStation.draw();
}

void obj_bartending_makeStation_free::drawHints(bool open) {
  if (!open) {
    drawKeyHints({{"hud_guide_PSCon_confirmFree", "Interact"}, {"hud_guide_PSCon_move", ""}});
    return;
  }
  drawKeyHints({{"hud_guide_PSCon_longPressing", "Interact"},
                {"hud_guide_PSCon_exit", "Back"},
                {"hud_guide_PSCon_resetting", "Ing_Clear"},
                {"hud_guide_PSCon_pour", "Ing_Add"},
                {"hud_guide_PSCon_confirmFree", "Interact"}});
  auto* complete = rt().get<obj_button_complete_bartending_makeStation_free>(button_complete);
  if (!complete || complete->timer_complete <= 0) return;
  // The hold's progress under the long-press pill's text, reaching its right end when full.
  draw_set_font(coreGlobal.Font);
  // With a text 200 wide, half is 100: the bar starts 140 from the right edge of the interface, a
  // timer of 30 brings its end to 90 from that edge and a full 60 to 40.
  const double half = string_width(loc("hud_guide_PSCon_longPressing")) / 2;
  const double left = coreGlobal._gui_W - 40 - half, bottom = coreGlobal._gui_H;
  draw_set_colour(c_white);
  draw_rectangle(left, bottom - 29, left + half * complete->timer_complete / 60, bottom - 25, false);
}

// --- the complete button -----------------------------------------------------------------------

void obj_button_complete_bartending_makeStation_free::create() {
  depth = kDepthStationControls;
  sprite_index = keptSprite<"spr_button_complete">();
  image_speed = 0;
  image_index = 2;
}

// The hold must be unbroken: losing activation, blocked input, too little liquid or letting go
// each set timer_complete back to 0. The liquid total is read anew on every step, so a drop below
// the limit during a hold also ends it.
void obj_button_complete_bartending_makeStation_free::step() {
  complete = softbody_get_count() >= kFreeCompleteTotal;
  if (!activation || ui_input_blocked()) {
    hover = false;
    image_index = 2;
    timer_complete = 0;
    return;
  }
  hover = overCentred(sprite_index, x, y);
  if (!complete) {
    timer_complete = 0;
    image_index = 2;
    return;
  }
  image_index = hover ? 1 : 0;
  // The mouse has to stay over the button, while the Interact key counts wherever the cursor is.
  // At a Delta_time of 1 the hold takes 60 steps.
  if ((ui_left_held() && hover) || verbHeld("Interact")) {
    timer_complete = std::min(timer_complete + coreGlobal.Delta_time, 60.0);
    if (timer_complete >= 60) {
      // The flag outlives the slide: finishMoveIn() destroys this button, and destroyEvent() then
      // reads it to start the trip.
      selected = true;
      if (auto* s = freeStation()) s->StateMachine_makeStation.change(PanelState::moveIn);
      // Judging has to come now, since finishMoveIn() calls ingredient_init() when the slide ends.
      bartending_free_judging();
      play_sfx_layered("sfx_selection_complete");
    }
  } else {
    timer_complete = 0;
  }
}

void obj_button_complete_bartending_makeStation_free::drawGui() {
  if (sprite_index >= 0) draw_sprite_ext(sprite_index, image_index, x, y, 4, 4, 0, c_white, 1);
  drawButtonLabel("bartending_complete", x, y - 4, image_index == 2);
}

// Closing with the back button leaves selected false and starts no transition; neither does a room
// name that is not found, and then target_room keeps its value.
void obj_button_complete_bartending_makeStation_free::destroyEvent() {
  if (!selected) return;
  // The story goes on in the shop; the scene there places its own characters, so the
  // target position and facing stay as they were.
  const int room = rt().findRoom("room_beveragesShop_0_cutScenes");
  if (room < 0) return;
  coreGlobal.target_room = room;
  createTransition();
}

// --- the reset and back buttons ------------------------------------------------------------------

void obj_button_resetting_bartending_makeStation_free::create() {
  depth = kDepthStationControls;
  sprite_index = keptSprite<"spr_button_resetting">();
}

// A click needs the cursor on the button, the Ing_Clear key does not. The station stays in
// activation, so the player can go on with a fresh drink.
void obj_button_resetting_bartending_makeStation_free::step() {
  if (!activation || ui_input_blocked()) {
    hover = false;
    image_index = 0;
    return;
  }
  hover = overCentred(sprite_index, x, y);
  image_index = hover ? 1 : 0;
  if ((hover && ui_left_pressed()) || verbPressed("Ing_Clear")) {
    if (auto* c = controller()) c->ingredient_init();
    obj_bartending_free_ingredient::deselectAll();
    if (auto* shelf = freeShelf()) shelf->clearSelection();
    play_sfx("sfx_selection_complete");
  }
}

void obj_button_resetting_bartending_makeStation_free::drawGui() {
  if (sprite_index >= 0) draw_sprite_ext(sprite_index, image_index, x, y, 4, 4, 0, c_white, 1);
  drawButtonLabel("bartending_resetting", x, y - 4, false);
}

void obj_button_back_bartending_makeStation_free::create() {
  depth = kDepthStationControls;
  sprite_index = keptSprite<"spr_button_back">();
}

// Only asks for moveIn and leaves the removal of the buttons, this one included, to
// finishMoveIn(), so that they slide away with the panel.
void obj_button_back_bartending_makeStation_free::step() {
  if (!activation || ui_input_blocked()) {
    hover = false;
    image_index = 0;
    return;
  }
  hover = overCentred(sprite_index, x, y);
  image_index = hover ? 1 : 0;
  if ((hover && ui_left_pressed()) || verbPressed("Back")) {
    if (auto* s = freeStation()) s->StateMachine_makeStation.change(PanelState::moveIn);
    play_sfx("sfx_selection_complete");
  }
}

void obj_button_back_bartending_makeStation_free::drawGui() {
  if (sprite_index >= 0) draw_sprite_ext(sprite_index, image_index, x, y, 4, 4, 0, c_white, 1);
}

}  // namespace fw::game
