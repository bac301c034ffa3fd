/*
 * Builds the condition board for the chosen recipe and decides when the drink counts as finished.
 * Each condition line tests its ingredient's count in its own step; when its result flips, it
 * adjusts the board's tally and refreshes drinksGlobal.bartendingComplete. The complete button
 * reads that flag, waits, then takes a long hold, which teaches the recipe and sends menu and
 * station to moveIn. The station slides the board and destroys it at the end, and the board's
 * destroyEvent takes its lines and buttons with it.
 */
#include "game/drinks/room/notice.hpp"

#include <algorithm>

#include "engine/gfx/draw.hpp"
#include "engine/runtime/named.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/core/audio/sfx.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/localisation.hpp"
#include "game/drinks/drinks_globals.hpp"
#include "game/drinks/room/room_common.hpp"
#include "game/drinks/room/station.hpp"
#include "game/drinks/sim/obj_bartendingController.hpp"
#include "game/shop/shop_globals.hpp"
#include "game/story/story_globals.hpp"
#include "game/story/text_scale.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

namespace {

obj_bartending_notice* board() { return rt().first<obj_bartending_notice>(); }

// The button pictures are drawn at four times their size, so the hit box is scaled the same way
// and centred on (x, y). A 32 by 16 sprite gives a box 128 by 64, reaching 64 to each side and 32
// up and down. A negative sprite index is never hovered.
bool overCentred(int sprite, double x, double y) {
  if (sprite < 0) return false;
  const double w = sprite_get_width(sprite) * 4.0, h = sprite_get_height(sprite) * 4.0;
  return point_in_rectangle(ui_cursor_x(), ui_cursor_y(), x - w / 2, y - h / 2, x + w / 2, y + h / 2);
}

}  // namespace

// --- the board -----------------------------------------------------------------------------------

void obj_bartending_notice::create() {
  depth = kDepthNotice;
  posSpd = 1.0 / (moveTime * 60);
  // With the default width this is makeStationX + 640 - 412 - 120, or 108 right of the station's
  // x. The full slide of 532 then brings left() to 640 right of it.
  if (auto* s = roomStation()) noticeX = s->makeStationX + 640 - noticeWidth - 120;
  button_resetting = rt().create<obj_button_resetting_bartending_makeStation>(noticeX + 103, 450, "Instances")->id();
  button_complete = rt().create<obj_button_complete>(noticeX + 309, 450, "Instances")->id();
  drinksGlobal.buttonList_notice.clear();
  const std::string recipe = drinksGlobal.selectedRecipe.isString() ? drinksGlobal.selectedRecipe.str() : "";
  int i = 0;
  for (RecipeCondition& c : recipeConditions(recipe)) {
    // Lines stand 40 apart, so the third starts at 182 + 80 = 262. The same figures are used again
    // in the line's step, and the two must agree.
    auto* line = rt().create<obj_button_notice>(left() + padding, 182 + 40 * i, "Instances");
    line->ind = i++;
    line->condition = std::move(c);
    drinksGlobal.buttonList_notice.push_back(line->id());
  }
  // Lines start out not complete, so the tally starts at zero. From here it moves by one each time
  // a line flips.
  completeNoticCount = 0;
}

// Nothing to do here: the station's moveOut and moveIn states advance pos and noticeOffset.
void obj_bartending_notice::step() {}

void obj_bartending_notice::drawGui() {
  const int s = keptSprite<"spr_notice">();
  if (s >= 0) draw_sprite_ext(s, 0, left(), noticeY, 4, 4, 0, c_white, 1);
  draw_set_font(coreGlobal.Font);
  draw_set_halign(fa_center);
  draw_set_valign(fa_middle);
  draw_set_colour(0x2a1d2b);
  draw_text_transformed(left() + noticeWidth / 2, noticeY + 16, loc("bartending_condition_board"), 1, 1, 0);
  draw_set_colour(c_white);
  draw_set_halign(fa_left);
  draw_set_valign(fa_top);
}

// The line list is global and outlives the board, so it is emptied once its lines are destroyed.
// The complete button's own destroyEvent may open a dialogue, which is why that dialogue waits
// until the board is gone.
void obj_bartending_notice::destroyEvent() {
  for (InstanceId line : drinksGlobal.buttonList_notice) rt().destroy(line);
  drinksGlobal.buttonList_notice.clear();
  rt().destroy(button_resetting);
  rt().destroy(button_complete);
}

// --- a condition line ------------------------------------------------------------------------------

void obj_button_notice::step() {
  // Position is worked out afresh from the board in each step, so the line slides along with it.
  depth = kDepthStationControls;
  obj_bartending_notice* b = board();
  if (b) {
    x = b->left() + 32;
    y = 182 + 40 * ind;
  }
  // Once the station clears activation, the result and the tally stay frozen while the panels
  // slide away.
  if (activation) {
    const bool met = condition.valid && partCount_test(condition.ingredient, condition.min, condition.max);
    // Acting on a change alone plays the chime once per flip and keeps the tally in step with the
    // complete flags. A condition that is not valid counts as unmet whatever the cup holds.
    if (met != complete) {
      complete = met;
      if (b) {
        if (met) {
          // n is the number of lines met before this one: 0 gives the first chime, 1 the second, 2
          // or more the third.
          const int n = b->completeNoticCount;
          play_sfx_layered(keptSoundAt(n <= 0 ? "sfx_bartending_notic_1" : n == 1 ? "sfx_bartending_notic_2" : "sfx_bartending_notic_3"));
          ++b->completeNoticCount;
        } else {
          --b->completeNoticCount;
        }
        // The overall result is recomputed after this line's own flag has been updated, and it
        // keeps its value until another line flips.
        if (rt().exists(b->button_complete)) drinksGlobal.bartendingComplete = complete_test();
      }
    }
  }
  image_index = complete ? 1 : 0;
}

void obj_button_notice::drawGui() {
  const int s = keptSprite<"spr_notice_line">();
  if (s >= 0) draw_sprite_ext(s, image_index, x, y, 1, 1, 0, c_white, 1);
  const double h = s >= 0 ? sprite_get_height(s) : 36;
  draw_set_font(coreGlobal.Font);
  draw_set_colour(c_black);
  draw_set_halign(fa_left);
  draw_set_valign(fa_middle);
  const std::string text = loc(condition.wordingKey) + " " + loc(ingredientCell(condition.ingredient, "Name"));
  const double ts = storyTextScale(0.4);
  draw_text_transformed(x + 45, y + h / 2, text, ts, ts, 0);
  draw_set_colour(c_white);
  draw_set_valign(fa_top);
}

// --- the complete button -------------------------------------------------------------------------------

void obj_button_complete::create() {
  depth = kDepthStationControls;
  sprite_index = keptSprite<"spr_button_complete">();
  image_speed = 0;
}

void obj_button_complete::step() {
  if (obj_bartending_notice* b = board()) {
    x = b->left() + 309;
    y = 450;
  }
  // Enabled once every line has held, unbroken, for 60 frame units.
  if (drinksGlobal.bartendingComplete) {
    // At one unit per step, 60 steps bring the timer from 60 to 0 and the next one enables the
    // button. A single step with the flag down puts the full wait back. This runs even while the
    // button's activation is off.
    if (timer <= 0) complete = true;
    else timer -= coreGlobal.Delta_time;
  } else {
    complete = false;
    timer = 60;
  }
  if (activation && !ui_input_blocked()) {
    hover = overCentred(sprite_index, x, y);
    if (complete) {
      image_index = hover ? 1 : 0;
      // The mouse must stay on the button, while Interact counts from anywhere. Letting go or
      // sliding off before 60 loses the progress made so far.
      if ((ui_left_held() && hover) || verbHeld("Interact")) {
        // The cap at 60 keeps the progress bars, here and in the station's hints, from running
        // past their full width.
        timer_complete = std::min(timer_complete + coreGlobal.Delta_time, 60.0);
        if (timer_complete >= 60) completeRecipe();
      } else {
        timer_complete = 0;
      }
    } else {
      timer_complete = 0;
      image_index = 2;
    }
  } else {
    hover = false;
    image_index = 2;
    timer_complete = 0;
  }
}

void obj_button_complete::completeRecipe() {
  // Both panels are sent away here. The station's back button sends away the station alone and
  // returns to the menu.
  if (auto* m = roomMenu()) m->StateMachine_menu.change(PanelState::moveIn);
  if (auto* s = roomStation()) s->StateMachine_makeStation.change(PanelState::moveIn);
  if (drinksGlobal.selectedRecipe.isString()) {
    const std::string recipe = drinksGlobal.selectedRecipe.str();
    auto& learned = shopGlobal.usableRecipe;
    // A recipe already learned is not added twice and raises no toast.
    if (std::find(learned.begin(), learned.end(), recipe) == learned.end()) {
      learned.push_back(recipe);
      shopGlobal.notic_addRecipe = Value(recipeCell(recipe, "Name"));  // one toast: the last wins
    }
  }
  // Read in destroyEvent, so the closing dialogue opens after the station has slid away and not
  // over the moving panels.
  guideUI_selected = true;
  play_sfx_layered(keptSound<"sfx_selection_complete">());
}

void obj_button_complete::drawGui() {
  if (sprite_index >= 0) draw_sprite_ext(sprite_index, image_index, x, y, 4, 4, 0, c_white, 1);
  drawButtonLabel("bartending_complete", x, y - 4, image_index == 2);
  if (timer_complete > 0 && sprite_index >= 0) {
    // The hold's progress along the button's foot.
    const double w = sprite_get_width(sprite_index) * 4.0, h = sprite_get_height(sprite_index) * 4.0;
    // The bar is inset by 8 on both sides. For a sprite 48 wide, w is 192 and the full bar 176, so
    // a hold of 30 units fills 88.
    draw_set_colour(c_white);
    draw_rectangle(x - w / 2 + 8, y + h / 2 - 10, x - w / 2 + 8 + (w - 16) * timer_complete / 60, y + h / 2 - 6,
                   false);
  }
}

// Leaving through the back button destroys this one too, but with guideUI_selected still false, so
// no dialogue opens.
void obj_button_complete::destroyEvent() {
  if (guideUI_selected) openDialogue(storyGlobal.guide ? "BeveragesShop_manager_firstday5" : "BeveragesShop_manager2");
}

// --- the reset button ------------------------------------------------------------------------------------

void obj_button_resetting_bartending_makeStation::create() {
  depth = kDepthStationControls;
  sprite_index = keptSprite<"spr_button_resetting">();
  activation = false;
}

void obj_button_resetting_bartending_makeStation::step() {
  if (obj_bartending_notice* b = board()) {
    x = b->left() + 103;
    y = 450;
  }
  if (activation && !ui_input_blocked()) {
    hover = overCentred(sprite_index, x, y);
    if ((hover && ui_left_pressed()) || verbPressed("Ing_Clear")) reset();
  } else {
    hover = false;
  }
  image_index = hover ? 1 : 0;
}

void obj_button_resetting_bartending_makeStation::reset() {
  obj_bartendingController* c = roomController();
  if (c) c->ingredient_init();
  // The selected flag is set by name through setVar, so the ids need no cast to the shelf button's
  // class.
  for (InstanceId b : drinksGlobal.buttonList_ingredient)
    if (Instance* in = rt().find(b)) in->setVar("selected", false);
  // With -1, the next Right_Select lands on the first shelf button and Left_Select on the last.
  if (auto* s = roomStation()) s->select_index = -1;
  if (c) {
    if (c->fluidLayer) c->fluidLayer->clear();
    if (c->fluidLayer_2) c->fluidLayer_2->clear();
  }
  play_sfx(keptSound<"sfx_selection_complete">());
}

void obj_button_resetting_bartending_makeStation::drawGui() {
  if (sprite_index >= 0) draw_sprite_ext(sprite_index, image_index, x, y, 4, 4, 0, c_white, 1);
  drawButtonLabel("bartending_resetting", x, y - 4, false);
}

}  // namespace fw::game
