/*
 * Runs the make station, the panel where the chosen recipe's ingredients are put into the cup.
 * Entering moveOut builds the shelf, board, cup rim and cup walls; activation switches the
 * controls on; moveIn slides everything back and finishMoveIn destroys it. The parts find each
 * other through roomStation, roomMenu and roomController and share the shelf list and selection in
 * drinksGlobal. Destroying the back button or the board is what triggers the next screen, so the
 * exit a player took is carried out only after the slide.
 */
#include "game/drinks/room/station.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/named.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/core/audio/sfx.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/localisation.hpp"
#include "game/drinks/drinks_globals.hpp"
#include "game/drinks/room/layout.hpp"
#include "game/drinks/room/notice.hpp"
#include "game/drinks/room/room_common.hpp"
#include "game/drinks/sim/obj_bartendingController.hpp"
#include "game/drinks/sim/par_cupWall.hpp"
#include "game/drinks/sim/recipe_data.hpp"
#include "game/story/story_globals.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

// These three look the instance up at each call and keep no pointer. Callers test for null before
// use.
obj_bartendingController* roomController() { return rt().first<obj_bartendingController>(); }
obj_bartending_makeStation* roomStation() { return rt().first<obj_bartending_makeStation>(); }
obj_bartending_menu* roomMenu() { return rt().first<obj_bartending_menu>(); }

namespace {

// Setting the field by name serves button classes that share no common type here. An id that no
// longer resolves is skipped.
void setActivation(InstanceId id, bool on) {
  if (Instance* in = rt().find(id)) in->setVar("activation", on);
}

bool overCentred(int sprite, double x, double y) {
  if (sprite < 0) return false;
  const double w = sprite_get_width(sprite) * 4.0, h = sprite_get_height(sprite) * 4.0;
  return point_in_rectangle(ui_cursor_x(), ui_cursor_y(), x - w / 2, y - h / 2, x + w / 2, y + h / 2);
}

}  // namespace

// --- the station --------------------------------------------------------------------------------

obj_bartending_makeStation::obj_bartending_makeStation() {
  StateMachine_makeStation.setLabel("StateMachine_makeStation");
  StateMachine_makeStation.add(PanelState::hide);
  StateMachine_makeStation.add(
      PanelState::moveOut, [this] { enterMoveOut(); },
      [this] {
        // The board is found again by id in each step, so no pointer is held across steps.
        auto* n = rt().get<obj_bartending_notice>(notice);
        if (pos < 1) {
          // The slides run one after the other: the station first, then the board from behind it.
          // Half way through the second, pos is 0.5 and the offset 266.
          pos = std::min(1.0, pos + posSpd * coreGlobal.Delta_time);
        } else if (n) {
          n->pos = std::min(1.0, n->pos + n->posSpd * coreGlobal.Delta_time);
          n->noticeOffset = obj_bartending_notice::kSlide * n->pos;
        }
        makeStationX = kXIn + (kXOut - kXIn) * pos;
        update_position_makeStation(*this);
        // A missing board counts as already out, otherwise the station could never reach
        // activation.
        if (pos >= 1 && (!n || n->pos >= 1)) StateMachine_makeStation.change(PanelState::activation);
      });
  StateMachine_makeStation.add(
      PanelState::activation, [this] { enterActivation(); },
      [this] {
        if (ui_input_blocked()) return;
        const int n = static_cast<int>(drinksGlobal.buttonList_ingredient.size());
        if (n == 0) return;
        // Selection wraps at both ends. With four buttons, Right from 3 goes to 0 and Left from 0
        // goes to 3; from -1, Right gives 0 and Left gives 3.
        if (verbPressed("Right_Select")) chooseShelf(select_index + 1 >= n ? 0 : select_index + 1);
        else if (verbPressed("Left_Select")) chooseShelf(select_index - 1 < 0 ? n - 1 : select_index - 1);
      },
      [this] { drawHints(); }, [this] { leaveActivation(); });
  StateMachine_makeStation.add(PanelState::moveIn, {}, [this] {
    auto* n = rt().get<obj_bartending_notice>(notice);
    // The reverse order of moveOut: the board goes back in first, and the station starts to move
    // in the step after the board's pos reaches 0.
    if (n && n->pos > 0) {
      n->pos = std::max(0.0, n->pos - n->posSpd * coreGlobal.Delta_time);
      n->noticeOffset = obj_bartending_notice::kSlide * n->pos;
    } else {
      pos = std::max(0.0, pos - posSpd * coreGlobal.Delta_time);
    }
    makeStationX = kXIn + (kXOut - kXIn) * pos;
    update_position_makeStation(*this);
    if (pos <= 0) finishMoveIn();
  });
}

void obj_bartending_makeStation::create() {
  depth = kDepthStation;
  // Delta_time counts 60 units to the second, so pos covers 0 to 1 in moveTime seconds.
  posSpd = 1.0 / (moveTime * 60);
  drinksGlobal.buttonList_ingredient.clear();
  drinksGlobal.selected = Value(-4);
  StateMachine_makeStation.change(PanelState::hide);
}

void obj_bartending_makeStation::step() { StateMachine_makeStation.step(); }

void obj_bartending_makeStation::cleanUp() {
  // The list is global and would otherwise carry dead ids over to the next room.
  drinksGlobal.buttonList_ingredient.clear();
  cupWalls.clear();
}

void obj_bartending_makeStation::enterMoveOut() {
  auto* back = rt().create<obj_button_back_bartending_makeStation>(makeStationX + 600, 40, "Instances");
  back->activation = false;
  button_back = back->id();
  const std::string recipe = drinksGlobal.selectedRecipe.isString() ? drinksGlobal.selectedRecipe.str() : "";
  std::vector<std::string> shelf = recipeIngredients(recipe);
  // Places are read from ingredientPos by index below, so the list is cut to the number of shelf
  // places first.
  if (static_cast<int>(shelf.size()) > kShelfPlaces) {
    log::debugf("BeveragesShop_Menu.csv {} Ingredients: {} ingredients after the cup, the shelf holds {}; the rest "
                "stay off it",
                recipe, shelf.size(), kShelfPlaces);
    shelf.resize(kShelfPlaces);
  }
  drinksGlobal.buttonList_ingredient.clear();
  for (std::size_t j = 0; j < shelf.size(); ++j) {
    auto* b = rt().create<obj_button_ingredient>(ingredientPos[j][0], ingredientPos[j][1], "Instances");
    b->index = static_cast<int>(j);
    // The ID has to be set before init_function, which looks up the type and picture by it.
    b->ingredientID = shelf[j];
    b->init_function();
    // The order of this list matches each button's index, which chooseShelf relies on.
    drinksGlobal.buttonList_ingredient.push_back(b->id());
  }
  // The (0, 0) is a placeholder: the board's create works out its own place from makeStationX.
  notice = rt().create<obj_bartending_notice>(0, 0, "Instances")->id();
  update_position_makeStation(*this);
  auto* rim = rt().create<obj_cup_top>(cupX, cupY, "Instances_4");
  rim->depth = kDepthRim;
  cup_top = rim->id();
  cupWalls = cupWall_creat(cupX, cupY);
  pos = 0;
  if (auto* c = roomController()) c->wakeFluid();  // the cup slides in
}

// Lines are switched off here but not on, because they are created active and already test their
// conditions while the board slides out. The controller follows the same switch as the buttons.
void obj_bartending_makeStation::setControls(bool on) {
  for (InstanceId b : drinksGlobal.buttonList_ingredient) setActivation(b, on);
  setActivation(button_back, on);
  if (auto* n = rt().get<obj_bartending_notice>(notice)) {
    setActivation(n->button_resetting, on);
    setActivation(n->button_complete, on);
    if (!on)
      for (InstanceId line : drinksGlobal.buttonList_notice) setActivation(line, false);
  }
  if (auto* c = roomController()) c->activation = on;
}

void obj_bartending_makeStation::enterActivation() {
  setControls(true);
  // guideUI_1 belongs to the station, not to one opening of it, so the guide's dialogue is not
  // repeated when the player goes back and picks another recipe.
  if (storyGlobal.guide && !guideUI_1) {
    openDialogue("BeveragesShop_manager_firstday4");
    guideUI_1 = true;
  }
  select_index = -1;
}

// Runs on leaving activation by either exit, so the controls are dead during the slide and a held
// key cannot start something new.
void obj_bartending_makeStation::leaveActivation() { setControls(false); }

// Keyboard and pad selection goes through the same click() as the mouse, so both have the same
// effects. An index outside the list does nothing.
void obj_bartending_makeStation::chooseShelf(int index) {
  const auto& list = drinksGlobal.buttonList_ingredient;
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  select_index = index;
  if (auto* b = rt().get<obj_button_ingredient>(list[static_cast<std::size_t>(index)])) b->click();
}

void obj_bartending_makeStation::finishMoveIn() {
  // If the back button was used, its destroyEvent puts the menu into activation here.
  rt().destroy(button_back);
  for (InstanceId b : drinksGlobal.buttonList_ingredient) rt().destroy(b);
  drinksGlobal.buttonList_ingredient.clear();
  // The board destroys its own lines and buttons, and a completed recipe's dialogue opens from
  // there.
  rt().destroy(notice);
  rt().destroy(cup_top);
  for (InstanceId w : cupWalls) rt().destroy(w);
  cupWalls.clear();
  // Cleared so that later lookups by these ids find nothing until the next moveOut fills them in.
  button_back = notice = cup_top = kNoInstance;
  if (auto* c = roomController()) c->ingredient_init();
  // The flag is otherwise recomputed only when a line flips, so a leftover true would let the next
  // recipe's complete button start counting at once.
  drinksGlobal.bartendingComplete = false;
  StateMachine_makeStation.change(PanelState::hide);
}

void obj_bartending_makeStation::drawGui() {
  // In hide the panel has no parts to show, so nothing is drawn, hints included.
  if (StateMachine_makeStation.is(PanelState::hide)) return;
  if (const int bg = keptSprite<"spr_background_makeStation">(); bg >= 0)
    draw_sprite_ext(bg, 0, makeStationX, makeStationY, 4, 4, 0, c_white, 1);
  if (const int bottom = keptSprite<"spr_cup_bottom_new">(); bottom >= 0)
    draw_sprite_ext(bottom, 0, cupX, cupY, 4, 4, 0, c_white, 1);
  if (const int fg = keptSprite<"spr_foreground_makeStation">(); fg >= 0)
    draw_sprite_ext(fg, 0, cupX, cupY, 4, 4, 0, c_white, 1);
  // Activation is the one state with a draw function, so the hints appear only when the controls
  // work.
  StateMachine_makeStation.draw();
}

void obj_bartending_makeStation::drawHints() {
  // The order matters: the progress bar below takes rights[1], the right edge of the Interact
  // hint.
  const std::vector<double> rights =
      drawKeyHints({{"hud_guide_PSCon_exit", "Back"}, {"hud_guide_PSCon_longPressing", "Interact"},
                    {"hud_guide_PSCon_resetting", "Ing_Clear"}, {"hud_guide_PSCon_pour", "Ing_Add"}});
  // The long press's progress under its hint's text.
  auto* n = rt().get<obj_bartending_notice>(notice);
  auto* complete = n ? rt().get<obj_button_complete>(n->button_complete) : nullptr;
  if (!complete || complete->timer_complete <= 0 || rights.size() < 2) return;
  draw_set_font(coreGlobal.Font);
  // Halved because the hint's text is drawn at scale 0.5. With a text width of 120 after halving,
  // a hold of 45 units draws a bar 90 long.
  const double textW = string_width(loc("hud_guide_PSCon_longPressing")) * 0.5;
  const double right = rights[1] - 20, left = right - textW;
  const double bottom = coreGlobal._gui_H - 5;
  draw_set_colour(c_white);
  draw_rectangle(left, bottom - 24, left + textW * complete->timer_complete / 60, bottom - 20, false);
}

// --- the shelf -----------------------------------------------------------------------------------

void obj_button_ingredient::create() {
  depth = kDepthStationControls;
  activation = false;
}

void obj_button_ingredient::init_function() {
  ingredientType = ingredientCell(ingredientID, "Type");
  // A liquid is its own button face, so its picture sets the hit box. Other ingredients share one
  // background, which sets the size, and their picture is laid on top. Sizes are at three times
  // scale, so a picture 24 wide gives 72; without a sprite the fixed sizes still leave a box to
  // click.
  if (ingredientType == "Liquid") {
    spriteIcon = spriteNamed(ingredientCell(ingredientID, "Sprite_Bartending"));
    width = spriteIcon >= 0 ? sprite_get_width(spriteIcon) * 3.0 : 72;
    height = spriteIcon >= 0 ? sprite_get_height(spriteIcon) * 3.0 : 96;
  } else {
    spriteIcon = spriteNamed(ingredientCell(ingredientID, "Sprite"));
    const int bg = keptSprite<"spr_button_ingredient_background">();
    width = bg >= 0 ? sprite_get_width(bg) * 3.0 : 72;
    height = bg >= 0 ? sprite_get_height(bg) * 3.0 : 72;
  }
  if (spriteIcon < 0) log::debugf("ingredient {}: no picture; its shelf button shows none", ingredientID);
}

void obj_button_ingredient::click() {
  // The loop clears this button as well, so its own flag has to be set afterwards. That leaves one
  // shelf button selected at a time.
  for (InstanceId b : drinksGlobal.buttonList_ingredient)
    if (Instance* in = rt().find(b)) in->setVar("selected", false);
  selected = true;
  if (auto* s = roomStation()) s->select_index = index;
  drinksGlobal.selected = Value(ingredientID);
  if (auto* c = roomController()) c->creat_ingredients();
  play_sfx(keptSound<"sfx_UI_select">());
}

void obj_button_ingredient::step() {
  // Placed before the early return so it keeps running while the button is off.
  tickPress();
  if (!activation || ui_input_blocked()) {
    hover = false;
    return;
  }
  // The hit box stands on the button's place, its bottom centre.
  hover = point_in_rectangle(ui_cursor_x(), ui_cursor_y(), x - width / 2, y - height, x + width / 2, y);
  if (hover && ui_left_pressed()) click();
}

void obj_button_ingredient::draw_function() const {
  const bool liquid = ingredientType == "Liquid";
  const int bg = keptSprite<"spr_button_ingredient_background">();
  const int face = liquid ? spriteIcon : bg;
  if (face >= 0) {
    // The outline shader stays in force until shader_reset, so the two calls sit around this one
    // draw under the same condition.
    if (selected) shader_set_outline(1, c_white, 1, 0.5);
    // Adding the scaled origin cancels the sprite's own, so the face is centred on x and stands on
    // y. With width 24 and origin 10, it is drawn at x - 36 + 30, and its left edge falls at x -
    // 36, matching the hit box.
    const double w = sprite_get_width(face) * 3.0, h = sprite_get_height(face) * 3.0;
    draw_sprite_ext(face, 0, x - w / 2 + sprite_get_xoffset(face) * 3, y - h + sprite_get_yoffset(face) * 3, 3, 3, 0,
                    c_white, hover ? 1 : 0.92);
    if (selected) shader_reset();
  }
  if (!liquid && spriteIcon >= 0) {
    // The icon has half the face's scale and is centred the same way, its top edge 53 above the
    // button's base.
    const double w = sprite_get_width(spriteIcon) * 1.5;
    draw_sprite_ext(spriteIcon, 0, x - w / 2 + sprite_get_xoffset(spriteIcon) * 1.5,
                    y - 53 + sprite_get_yoffset(spriteIcon) * 1.5, 1.5, 1.5, 0, c_white, 1);
  }
}

// --- the station's back button ---------------------------------------------------------------------

void obj_button_back_bartending_makeStation::create() {
  depth = kDepthStationControls;
  sprite_index = keptSprite<"spr_button_back">();
  activation = false;
}

void obj_button_back_bartending_makeStation::step() {
  // Follows the station as it slides, at the same 600 offset used when the button was created.
  if (auto* s = roomStation()) x = s->makeStationX + 600;
  y = 40;
  if (!activation || ui_input_blocked()) {
    hover = false;
    image_index = 0;
    return;
  }
  hover = overCentred(sprite_index, x, y);
  image_index = hover ? 1 : 0;
  // A click needs the cursor on the button, while Back works from anywhere.
  if ((hover && ui_left_pressed()) || verbPressed("Back")) {
    if (auto* s = roomStation()) s->StateMachine_makeStation.change(PanelState::moveIn);
    // Only marks the exit. The menu is woken in destroyEvent, once the station has slid away;
    // until then its cards are merely unselected.
    back = true;
    if (auto* m = roomMenu()) m->unselectCards();
    play_sfx(keptSound<"sfx_selection_complete">());
  }
}

void obj_button_back_bartending_makeStation::drawGui() {
  if (sprite_index >= 0) draw_sprite_ext(sprite_index, image_index, x, y, 4, 4, 0, c_white, 1);
}

// Without the mark, as after a completed recipe, the menu is left in the state it already has.
void obj_button_back_bartending_makeStation::destroyEvent() {
  if (back)
    if (auto* m = roomMenu()) m->StateMachine_menu.change(PanelState::activation);
}

}  // namespace fw::game
