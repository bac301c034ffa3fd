/*
 * Runs the plan panel's slot cards and its back button. In each step a card advances its
 * animations and then, when it is active and input is free, asks the panel to highlight it and
 * takes a click, which publishes the card as the edited slot and switches the catalogue to
 * moveOut. init_function() has to run again after menuID changes, because drawing uses the sprites
 * and texts it stored. The drawing and animation helpers take the card's state as arguments, so a
 * card of another class can use them too.
 */
#include "game/shop/plan/obj_button_selectRecipes.hpp"

#include "engine/gfx/draw.hpp"
#include "engine/runtime/named.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/core/audio/sfx.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/localisation.hpp"
#include "game/shop/plan/obj_selectRecipes.hpp"
#include "game/shop/plan/obj_selectRecipes_menu.hpp"
#include "game/shop/plan/plan_globals.hpp"
#include "game/shop/plan/plan_rules.hpp"
#include "game/shop/plan/plan_tables.hpp"
#include "game/shop/plan/plan_ui.hpp"
#include "game/story/text_scale.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

namespace {

constexpr Colour kPlateText = make_colour_rgb(247, 244, 234);

// Picture offsets while the face's one-shot plays: down, level, up, level.
double bobOf(double expressionFrame) {
  // Tested from the highest frame down, so a fractional frame falls into its whole one: 1.5 gives
  // 4 (down, as y grows downwards) and 3.2 gives -4.
  if (expressionFrame >= 4) return 0;
  if (expressionFrame >= 3) return -4;
  if (expressionFrame >= 2) return 0;
  if (expressionFrame >= 1) return 4;
  return 0;
}

}  // namespace

void stepSlotAnimations(double& pin_index, double& stars_index, int& expression_spr, double& expression_index,
                        double& recipe_offset_y) {
  pin_index = advanceOnce(keptSprite<"spr_selectRecipes_pin">(), pin_index);
  stars_index = advanceOnce(keptSprite<"spr_selectRecipes_stars">(), stars_index);
  const int once = keptSprite<"spr_selectRecipes_button_expression">();
  // A negative sprite means the face has not started yet, so it begins with the one-shot. If that
  // sprite is missing too, the value stays negative and the block below is skipped.
  if (expression_spr < 0) expression_spr = once;
  if (expression_spr >= 0 && expression_spr == once) {
    expression_index = advanceOnce(once, expression_index);
    recipe_offset_y = bobOf(expression_index);
    // The last frame hands over to the loop: with 5 frames that happens once the index reaches 4.
    // The offset is zeroed here because later steps no longer enter this block, and the picture
    // would otherwise keep its last bob.
    if (expression_index >= sprite_get_number(once) - 1) {
      expression_spr = keptSprite<"spr_selectRecipes_button_expression_loop">();
      recipe_offset_y = 0;
    }
  }
}

void drawSlotContents(const SlotContents& c, double frame) {
  if (c.sprite_bg >= 0) draw_sprite_ext(c.sprite_bg, frame, c.x, c.y, 4, 4, 0, c_white, 1);
  // The picture stands on the card's shelf; the face sits on the cup and bobs with it.
  const double picX = c.x + 16, picY = c.y + 152 + c.recipe_offset_y;
  if (c.sprite >= 0) draw_sprite_ext(c.sprite, 0, picX, picY, 4, 4, 0, c_white, 1);
  if (c.expression_spr >= 0) {
    const auto* panel = rt().first<obj_selectRecipes>();
    const bool looping = c.expression_spr == keptSprite<"spr_selectRecipes_button_expression_loop">();
    // The loop's frame comes from the panel, so all looping faces move in step; the one-shot's
    // frame belongs to the card. Without a panel the loop rests on frame 0.
    const double f = looping ? (panel ? panel->expression_loop_index : 0) : c.expression_index;
    draw_sprite_ext(c.expression_spr, f, picX, picY, 4, 4, 0, c_white, 1);
  }
  if (const int pin = keptSprite<"spr_selectRecipes_pin">(); pin >= 0)
    draw_sprite_ext(pin, c.pin_index, c.x + c.width / 2, c.y - 16, 4, 4, 0, c_white, 1);  // on the board's hook
  draw_set_font(coreGlobal.Font);
  draw_set_halign(fa_center);
  draw_set_valign(fa_middle);
  draw_set_colour(kPlateText);
  const double nameScale = storyTextScale(0.4);
  // The wrap width is measured before scaling, hence the division: at a scale of 0.4 it is 340
  // units, which cover 136 pixels on screen.
  draw_text_ext_transformed(c.x + c.width / 2, c.y + 196, loc(c.name), 18, 136 / nameScale, nameScale, nameScale, 0);
  const double countScale = storyTextScale(0.6);
  draw_text_transformed(c.x + c.width / 2, c.y + 254, std::to_string(c.count), countScale, countScale, 0);
  draw_set_colour(c_black);
  const double priceScale = storyTextScale(0.5);
  if (const int coin = keptSprite<"spr_selectRecipes_coin">(); coin >= 0)
    draw_sprite_ext(coin, 0, c.x + 44, c.y + 290, 4, 4, 0, c_white, 1);
  draw_text_transformed(c.x + c.width / 2 + 12, c.y + 290, c.price, priceScale, priceScale, 0);
  if (const int stars = keptSprite<"spr_selectRecipes_stars">(); stars >= 0)
    draw_sprite_ext(stars, c.stars_index, c.x, c.y, 4, 4, 0, c_white, 1);
  // Colour and alignment are shared drawing state, so they are put back for whatever draws next.
  draw_set_colour(c_white);
  draw_set_halign(fa_left);
  draw_set_valign(fa_top);
}

// --- slot card -----------------------------------------------------------------------------

obj_button_selectRecipes::obj_button_selectRecipes() { activation = false; }

void obj_button_selectRecipes::create() {
  activation = false;
  click_function = [this] {
    if (!usable) return;
    selected = true;
    // Set before the catalogue changes state, because its cards compare themselves with this id to
    // tell the edited slot from the others.
    planGlobal.currentButton_selectRecipes = id();
    if (auto* menu = rt().first<obj_selectRecipes_menu>()) menu->StateMachine.change(PlanState::moveOut);
    play_sfx(keptSound<"sfx_UI_select">());
  };
}

void obj_button_selectRecipes::init_function() {
  if (const auto* panel = rt().first<obj_selectRecipes>()) {
    width = panel->buttonWidth;
    height = panel->buttonHeight;
  } else {
    width = 160;
    height = 316;
  }
  usable = index < kPlanUsableSlots;
  if (filled()) {
    sprite_bg = keptSprite<"spr_selectRecipes_button">();
    sprite = planSprite(planRecipeCell(menuID, "Sprite"));
    name = planRecipeCell(menuID, "Name");
    price = planRecipeCell(menuID, "Price");
  } else {
    // An empty slot has art of its own, picked by index: slot 2 uses spr_selectRecipes_button_2.
    // The negative sprite below keeps an old picture from being drawn.
    sprite_bg = planSprite("spr_selectRecipes_button_" + std::to_string(index));
    sprite = -4;
    name.clear();
    price.clear();
  }
}

// The bob offset is not reset here; the next stepSlotAnimations() works it out from the restarted
// face.
void obj_button_selectRecipes::replay() {
  pin_index = 0;
  stars_index = 0;
  expression_spr = keptSprite<"spr_selectRecipes_button_expression">();
  expression_index = 0;
}

void obj_button_selectRecipes::empty() {
  // Cleared before init_function(), which chooses between recipe and empty art by filled(). The
  // count needs its own reset, as init_function() leaves it alone.
  menuID.clear();
  count = 0;
  init_function();
}

void obj_button_selectRecipes::placeHitBox() {
  if (const auto* panel = rt().first<obj_selectRecipes>()) {
    // With the fallback width of 160, a pitch of 184 leaves 24 pixels between cards; slot 2 starts
    // at bgX + 460. Without a panel the card stays where it was.
    x = panel->bgX + 92 + index * 184;
    y = panel->bgY + 84;
  }
}

void obj_button_selectRecipes::step() {
  // Animations run whatever the input does.
  stepSlotAnimations(pin_index, stars_index, expression_spr, expression_index, recipe_offset_y);
  if (!activation) {
    hover = false;  // opening the catalogue clears every highlight
    return;
  }
  // Blocked input leaves hover as it is, unlike a lost activation, which clears it.
  if (ui_input_blocked()) return;
  const bool inside = point_in_rectangle(ui_cursor_x(), ui_cursor_y(), x, y, x + width, y + height);
  if (inside && usable) {
    if (auto* panel = rt().first<obj_selectRecipes>()) panel->highlight(index);
  }
  // Being under the pointer is not enough: the card must also hold the highlight, which is not set
  // here but asked of the panel above.
  if (inside && hover && ui_left_pressed() && click_function) click_function();
}

// Placed after the step events, so the card follows a panel that moved during them; the pointer
// test in step() uses the place from the previous end step.
void obj_button_selectRecipes::endStep() { placeHitBox(); }

void obj_button_selectRecipes::drawGui() {
  // Frame 2 is the locked look and wins over selection and hover.
  const double frame = !usable ? 2 : (selected || hover ? 1 : 0);
  if (!filled()) {
    if (sprite_bg >= 0) {
      draw_sprite_ext(sprite_bg, frame, x, y, 4, 4, 0, c_white, 1);
    } else {
      draw_set_colour(usable ? make_colour_rgb(240, 226, 200) : make_colour_rgb(160, 150, 140));
      draw_roundrect_ext(x, y, x + width, y + height, 16, 16, false);
      draw_set_colour(c_white);
    }
    return;
  }
  drawFilled(frame);
}

void obj_button_selectRecipes::drawFilled(double frame) const {
  // The values are matched to SlotContents by position, and neighbours share types, so reordering
  // its fields would swap values without a compile error.
  drawSlotContents(SlotContents{x, y, width, sprite_bg, sprite, expression_spr, expression_index, recipe_offset_y,
                                pin_index, stars_index, name, count, price},
                   frame);
}

// --- back button ---------------------------------------------------------------------------

void obj_button_back_selectRecipes::create() {
  sprite_index = keptSprite<"spr_button_back_selectRecipes">();
  image_speed = 0;
  activation = false;
}

bool obj_button_back_selectRecipes::over() const {
  const int spr = sprite_index;
  // The box is centred on x, y at the drawn scale of 4: a sprite 20 wide covers x - 40 to x + 40.
  // Without a sprite it is 64 square.
  const double w = spr >= 0 ? sprite_get_width(spr) * 4.0 : 64, h = spr >= 0 ? sprite_get_height(spr) * 4.0 : 64;
  return point_in_rectangle(ui_cursor_x(), ui_cursor_y(), x - w / 2, y - h / 2, x + w / 2, y + h / 2);
}

void obj_button_back_selectRecipes::step() {
  if (!activation || ui_input_blocked()) {
    hover = false;
    return;
  }
  hover = over();
  // The Back verb works wherever the pointer is; only the mouse press needs hover.
  if ((hover && ui_left_pressed()) || verbPressed("Back"))
    if (auto* panel = rt().first<obj_selectRecipes>()) panel->writePlan();
}

void obj_button_back_selectRecipes::drawGui() {
  if (sprite_index >= 0) draw_sprite_ext(sprite_index, hover ? 1 : 0, x, y, 4, 4, 0, c_white, 1);
}

}  // namespace fw::game
