/*
 * Runs the count step of the older recipe binder for two choosers that share one state machine.
 * OldCountChooser handles the slide, keys, presses and the outcome, while the panel and the drawer
 * supply their own buttons, placement and drawing. The chosen recipe and card are read from
 * planGlobal when needed, not kept in the chooser. Each count change goes through
 * afterCountChange, so the binder's remaining counts and the confirm button follow it. Confirm and
 * Back both clear the chosen recipe and give the binder its input again. The states never call
 * init_function, so it has to run whenever the panel should show another recipe.
 */
#include "game/shop/plan/obj_selectRecipes_menu_details.hpp"

#include <algorithm>

#include "engine/gfx/draw.hpp"
#include "engine/runtime/named.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/core/audio/sfx.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/localisation.hpp"
#include "game/shop/plan/obj_button_selectRecipes_menu_old.hpp"
#include "game/shop/plan/obj_button_selectRecipes_old.hpp"
#include "game/shop/plan/obj_selectRecipes_menu_old.hpp"
#include "game/shop/plan/plan_globals.hpp"
#include "game/shop/plan/plan_tables.hpp"
#include "game/shop/plan/plan_ui.hpp"
#include "game/story/text_scale.hpp"
#include "game/ui/input/select_verbs.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

namespace {

constexpr Colour kPlateText = make_colour_rgb(247, 244, 234);
constexpr double kSlideSeconds = 0.5;

// The global is set to the number -1 when nothing is chosen, so a value that is not a string comes
// back as an empty name.
std::string chosenRecipe() {
  const Value& v = planGlobal.selectedRecipe_selectRecipes;
  return v.isString() ? v.str() : std::string();
}

// The index is -1 after Back, hence the range check. The result can be null, so callers test it
// before reading the card's lists.
OldBinderCard* chosenCard() {
  const auto& list = planGlobal.buttonList_recipe_selectRecipes;
  const int i = planGlobal.selectedButton_selectRecipes;
  if (i < 0 || i >= static_cast<int>(list.size())) return nullptr;
  return rt().get<OldBinderCard>(list[static_cast<std::size_t>(i)]);
}

// The older icons are named after the ingredient id; an id without one takes the table's icon.
int ingredientIcon(const std::string& id) {
  if (const int older = planSprite("spr_ingredient_icon_" + id); older >= 0) return older;
  return planSprite(planIngredientCell(id, "Sprite_Icon"));
}

// Sets the vertical alignment to middle each time, so text that hangs from its top edge must set
// fa_top after this call.
void textLook(int halign, Colour c) {
  draw_set_font(coreGlobal.Font);
  draw_set_halign(halign);
  draw_set_valign(fa_middle);
  draw_set_colour(c);
}

// Draw settings outlive the call that made them, so colour and alignment are put back for whatever
// draws next. The font is left as set.
void resetText() {
  draw_set_colour(c_white);
  draw_set_halign(fa_left);
  draw_set_valign(fa_top);
}

}  // namespace

// --- buttons -----------------------------------------------------------------------------------

double OldPanelButton::width() const { return spr >= 0 ? sprite_get_width(spr) * 4.0 : 48; }
// Without a sprite the button still has a 48 by 48 area for presses, though Draw shows nothing.
double OldPanelButton::height() const { return spr >= 0 ? sprite_get_height(spr) * 4.0 : 48; }

bool OldPanelButton::over() const {
  const double w = width(), h = height();
  return point_in_rectangle(ui_cursor_x(), ui_cursor_y(), x - w / 2, y - h / 2, x + w / 2, y + h / 2);
}

// The press and the area are tested in the step it happens, against the button's current place. An
// inactive button or one without an action lets the press pass on to the next button in the list.
bool OldPanelButton::test() {
  if (!activation || !action || !ui_left_pressed() || !over()) return false;
  action();
  return true;
}

void OldPanelButton::Draw() const {
  if (spr < 0) return;
  // Inactive is checked before the pointer, so a disabled button shows frame 2 even while hovered.
  draw_sprite_ext(spr, !activation ? 2 : over() ? 1 : 0, x, y, 4, 4, 0, c_white, 1);
}

// --- the shared count chooser -----------------------------------------------------------------

OldCountChooser::OldCountChooser() {
  StateMachine.setLabel("StateMachine");
  StateMachine.add(PlanState::hide, {}, {}, {});
  StateMachine.add(
      PlanState::moveOut, [this] { enterMoveOut(); }, [this] { stepSlide(1); }, {});
  StateMachine.add(
      PlanState::activation,
      [this] {
        // All buttons go live first and confirm is then corrected by the count; the other way
        // round, confirm would be active at a count of 0.
        for (OldPanelButton* b : buttons()) b->activation = true;
        button_confirm.activation = count > 0;
      },
      [this] { stepKeys(); }, {},
      [this] {
        // Leaving by confirm or by Back both pass here, so no button reacts during the slide back
        // or while hidden.
        for (OldPanelButton* b : buttons()) b->activation = false;
      });
  StateMachine.add(PlanState::moveIn, {}, [this] { stepSlide(-1); }, {});
  // These three actions are common to both choosers; the panel adds those for Max and Back in its
  // create.
  button_confirm.action = [this] { button_confirm_func(); };
  button_arrow_left.action = [this] { button_arrow_left_func(); };
  button_arrow_right.action = [this] { button_arrow_right_func(); };
}

obj_selectRecipes_menu_old* OldCountChooser::binder() const { return rt().first<obj_selectRecipes_menu_old>(); }

void OldCountChooser::step() {
  StateMachine.step();
  // Tested after the machine has stepped, because a key handled there may already have confirmed
  // or gone back. The loop stops at the first button that ran, so one press never triggers two.
  if (StateMachine.is(PlanState::activation))
    for (OldPanelButton* b : buttons())
      if (b->test()) break;
}

void OldCountChooser::enterMoveOut() {
  // Out now: the cards' remaining counts take the count it holds into account.
  if (auto* b = binder()) {
    b->takeInput(false);
    b->ingredients_count_update();
  }
  // The speed is per sixtieth of a second: 1 / (0.5 * 60) = 1/30, so with Delta_time at 1 the
  // slide takes 30 steps.
  posSpd = 1.0 / (kSlideSeconds * 60);
  pos = 0;
  place();
}

void OldCountChooser::stepSlide(double dir) {
  // The clamp makes pos land exactly on 0 or 1 however large the time step is, and the end tests
  // below rely on that.
  pos = std::clamp(pos + dir * posSpd * coreGlobal.Delta_time, 0.0, 1.0);
  place();
  // The direction is part of the test because moveIn starts with pos at 1 and must not count as a
  // finished slide out.
  if (dir > 0 && pos >= 1) StateMachine.change(PlanState::activation);
  if (dir < 0 && pos <= 0) finishBack();
}

void OldCountChooser::stepKeys() {
  // Count keys come before Interact, so Right and Interact in the same step can raise the count
  // from 0 to 1, enable confirm and confirm that 1. Left wins when both directions are pressed.
  if (verbPressed("Left_Select")) button_arrow_left_func();
  else if (verbPressed("Right_Select")) button_arrow_right_func();
  // Interact takes this branch even while confirm is inactive, so a Back pressed in the same step
  // is ignored.
  if (verbPressed("Interact")) {
    if (button_confirm.activation) button_confirm_func();
  } else if (verbPressed("Back")) {
    button_back_func();
  }
}

void OldCountChooser::afterCountChange() {
  if (auto* b = binder()) b->ingredients_count_update();
  button_confirm.activation = count > 0;
  play_sfx(keptSound<"sfx_ui_number_change">());
}

void OldCountChooser::button_arrow_left_func() {
  count = countMinusOne(count);
  afterCountChange();
}

// The limit comes from the chosen card's consumables and their remaining counts. Without a card
// the count stays as it is, but the update and the sound still follow.
void OldCountChooser::button_arrow_right_func() {
  const OldBinderCard* card = chosenCard();
  if (card) count = countPlusOne(count, card->ingredients_consumables, card->count);
  afterCountChange();
}

void OldCountChooser::button_confirm_func() {
  // Repeats the button's own condition, since this method is public and can be called without
  // passing through the button.
  if (count <= 0) return;
  obj_selectRecipes_menu_old* b = binder();
  if (auto* slot = b ? b->editedSlot() : nullptr) {
    // Reads the recipe from planGlobal, so the slot must be written before the choice is cleared
    // below.
    slot->recipe = recipeRecordOf(chosenRecipe());
    // A recipe without a record stores a count of 0, so a slot never holds drinks of no recipe.
    slot->count = slot->recipe ? count : 0;
    slot->replay();
    slot->init_function();
  }
  planGlobal.selectedRecipe_selectRecipes = Value(-1);
  planGlobal.currentButton_selectRecipes = kNoInstance;
  if (b) b->ingredients_count_update();
  // Skips moveIn, so finishBack does not run and the slot just written is not emptied. pos stays
  // where it was until enterMoveOut sets it to 0 for the next opening.
  StateMachine.change(PlanState::hide);
  if (b) {
    b->takeInput(true);
    b->StateMachine.change(PlanState::moveIn);
  }
  play_sfx(keptSound<"sfx_selection_complete">());
}

// Ignored during either slide, so a slide cannot be reversed halfway. The clean-up waits for
// finishBack, once the slide back has ended.
void OldCountChooser::button_back_func() {
  if (StateMachine.is(PlanState::activation)) StateMachine.change(PlanState::moveIn);
}

void OldCountChooser::finishBack() {
  obj_selectRecipes_menu_old* b = binder();
  if (b) b->takeInput(true);
  planGlobal.selectedRecipe_selectRecipes = Value(-1);
  planGlobal.selectedButton_selectRecipes = -1;
  if (auto* slot = b ? b->editedSlot() : nullptr) slot->empty();
  // The count is zeroed and the chooser hidden before the binder recounts, so drinks given up here
  // are no longer held when the remaining counts are worked out.
  count = 0;
  StateMachine.change(PlanState::hide);
  if (b) b->ingredients_count_update();
  // Every card's mark is cleared, to agree with the selected index of -1. List entries that no
  // longer give a card are skipped.
  for (InstanceId c : planGlobal.buttonList_recipe_selectRecipes)
    if (auto* k = rt().get<OldBinderCard>(c)) k->Selected = false;
}

// --- details panel ------------------------------------------------------------------------------

void obj_selectRecipes_menu_details::create() {
  const int bg = keptSprite<"spr_selectRecipes_menu_details_bg">();
  // 22 sprite pixels are left out of the width before scaling by 4. A picture 134 wide gives (134
  // - 22) * 4 = 448, the same as the fallback.
  panelWidth = bg >= 0 ? (sprite_get_width(bg) - 22) * 4.0 : 448;
  bgX = coreGlobal._gui_W;
  button_arrow_max.spr = keptSprite<"spr_button_max_selectRecipes">();
  button_arrow_left.spr = keptSprite<"spr_button_left_selectRecipes">();
  button_arrow_right.spr = keptSprite<"spr_button_right_selectRecipes">();
  button_confirm.spr = keptSprite<"spr_selectRecipes_button_confirm">();
  button_back.spr = keptSprite<"spr_button_back_beveragesShop">();
  button_arrow_max.action = [this] { button_max_func(); };
  button_back.action = [this] { button_back_func(); };
  StateMachine.change(PlanState::hide);
  place();
}

void obj_selectRecipes_menu_details::init_function() {
  const std::string recipe = chosenRecipe();
  // Old details are cleared before the recipe is checked, so an unknown or empty one leaves the
  // panel blank instead of showing the previous drink.
  ingredients.clear();
  ingredientsMessages.clear();
  sprite = -4;
  name.clear();
  describe.clear();
  if (recipe.empty() || !recordOk(recipe)) return;
  sprite = planSprite(planRecipeCell(recipe, "Sprite"));
  name = planRecipeCell(recipe, "Name");
  describe = planRecipeCell(recipe, "Describe");
  ingredients = recipePositions(recipe);
  for (const std::string& id : ingredients) {
    IngredientLook look;
    // An empty position still gets an entry, with icon -4, so that an index means the same
    // position in ingredients, ingredientsMessages and ingredientsCount.
    if (!id.empty()) {
      look.icon = ingredientIcon(id);
      look.nameKey = planIngredientCell(id, "Name");
    }
    ingredientsMessages.push_back(std::move(look));
  }
  if (auto* b = binder()) b->ingredients_count_update();
}

// Uses the same lookup as confirm, so a recipe whose details are shown is one that confirm can
// write into a slot.
bool obj_selectRecipes_menu_details::recordOk(const std::string& recipe) { return recipeRecordOf(recipe).has_value(); }

void obj_selectRecipes_menu_details::place() {
  // Left edge at rest, 92 short of touching the right side. With a screen 1280 wide and a panel of
  // 448 it is 740, so bgX runs from 1280 at pos 0 through 1010 at 0.5 to 740 at 1.
  const double shown = coreGlobal._gui_W - panelWidth - 92;
  bgX = coreGlobal._gui_W + (shown - coreGlobal._gui_W) * pos;
  button_arrow_max.x = bgX + 136;
  button_arrow_max.y = bgY + 244;
  button_arrow_left.x = bgX + 56;
  button_arrow_left.y = bgY + 300;
  button_arrow_right.x = bgX + 216;
  button_arrow_right.y = bgY + 300;
  button_confirm.x = bgX + 352;
  button_confirm.y = bgY + 556;
  button_back.x = bgX + 444;
  button_back.y = bgY + 552;
}

void obj_selectRecipes_menu_details::stepKeys() {
  // Max is applied before the shared keys, so Up with Interact in one step confirms the raised
  // count.
  if (verbPressed("Up_Select")) button_max_func();
  OldCountChooser::stepKeys();
}

void obj_selectRecipes_menu_details::button_max_func() {
  const OldBinderCard* card = chosenCard();
  // Without a chosen card both card lists are passed empty.
  count = countMax(count, ingredientsCount, card ? card->ingredients_consumables : std::vector<std::string>{},
                   card ? card->count : std::vector<int>{});
  afterCountChange();
}

void obj_selectRecipes_menu_details::drawGui() {
  if (StateMachine.is(PlanState::hide)) return;
  const double X = bgX, Y = bgY;
  if (const int bg = keptSprite<"spr_selectRecipes_menu_details_bg">(); bg >= 0)
    draw_sprite_ext(bg, 0, X, Y, 4, 4, 0, c_white, 1);

  // The name on the page's band, the description on its card below.
  textLook(fa_center, c_black);
  const double ns = storyTextScale(0.5);
  draw_text_transformed(X + 240, Y + 72, loc(name), ns * 2, ns * 2, 0);
  // The horizontal scale is worked out from the sprite's width so the card is always 432 wide; a
  // sprite 108 wide gets a scale of 4.
  if (const int desc = keptSprite<"spr_selectRecipes_menu_details_describe">(); desc >= 0)
    draw_sprite_ext(desc, 0, X + 24, Y + 124, 432 / (sprite_get_width(desc) * 1.0), 4, 0, c_white, 1);
  textLook(fa_left, c_black);
  draw_set_valign(fa_top);
  // The wrap width is measured before scaling, hence the division: at ns = 0.5 the text wraps at
  // 800 and appears 400 wide.
  draw_text_ext_transformed(X + 40, Y + 132, loc(describe), 22, 400 / ns, ns, ns, 0);

  // The count between its arrows, Max above it; the drink on its shadow beside them.
  if (const int card = keptSprite<"spr_selectRecipes_menu_details_numberCard">(); card >= 0)
    draw_sprite_ext(card, 0, X + 136, Y + 300, 4, 4, 0, c_white, 1);
  if (const int plate = keptSprite<"spr_selectRecipes_menu_details_numberBG">(); plate >= 0)
    draw_sprite_ext(plate, 0, X + 136, Y + 300, 4, 4, 0, c_white, 1);
  textLook(fa_center, c_black);
  const double cs = storyTextScale(0.8);
  draw_text_transformed(X + 136, Y + 300, std::to_string(count), cs, cs, 0);
  for (OldPanelButton* b : {&button_arrow_max, &button_arrow_left, &button_arrow_right}) b->Draw();
  if (const int shadow = keptSprite<"spr_cup_shadow">(); shadow >= 0)
    draw_sprite_ext(shadow, 0, X + 396, Y + 352, 4, 4, 0, c_white, 1);
  if (sprite >= 0) draw_sprite_ext(sprite, 0, X + 332, Y + 356, 4, 4, 0, c_white, 1);

  // The first four ingredients, two a band: the bottom band (1), then the liquid band (2).
  const int bands[] = {keptSprite<"spr_selectRecipes_menu_details_ingredientsBG_bottom">(),
                       keptSprite<"spr_selectRecipes_menu_details_ingredientsBG_liquid">()};
  const int countPlate = keptSprite<"spr_selectRecipes_menu_details_ingredientsBG_count">();
  for (int r = 0; r < 2; ++r) {
    const double bandY = Y + 388 + r * 72;
    if (bands[r] >= 0) draw_sprite_ext(bands[r], 0, X + 24, bandY, 4, 4, 0, c_white, 1);
    textLook(fa_center, kPlateText);
    const double ls = storyTextScale(0.8);
    draw_text_transformed(X + 44, bandY + 28, r == 0 ? "1" : "2", ls, ls, 0);
  }
  for (std::size_t i = 0; i < 4 && i < ingredientsMessages.size(); ++i) {
    const IngredientLook& look = ingredientsMessages[i];
    if (look.icon < 0) continue;  // an empty position shows nothing
    // Position i is in column i % 2 and row i / 2, the row matching its band. For i = 3 that is X
    // + 196, Y + 464.
    const double ix = X + 76 + static_cast<double>(i % 2) * 120, iy = Y + 392 + static_cast<double>(i / 2) * 72;
    draw_sprite_ext(look.icon, 0, ix, iy, 2, 2, 0, c_white, 1);
    if (countPlate >= 0) draw_sprite_ext(countPlate, static_cast<double>(i / 2), ix + 76, iy + 24, 4, 4, 0, c_white, 1);
    // The counts are filled separately from the looks, so a position beyond their end takes a
    // default PositionCount instead of reading outside the list.
    const PositionCount left = i < ingredientsCount.size() ? ingredientsCount[i] : PositionCount{};
    textLook(fa_center, c_black);
    const double s = storyTextScale(0.5);
    // A counted ingredient with 3 left reads "3/1", the 1 being what one drink takes; an uncounted
    // one shows the infinity sign.
    const std::string text = left.counted ? std::to_string(left.remaining) + "/1" : std::string("\u221e/1");
    draw_text_transformed(ix + 76, iy + 24, text, s, s, 0);
  }
  resetText();
  button_confirm.Draw();
  button_back.Draw();
  if (const int clip = keptSprite<"spr_selectRecipes_menu_details_clip">(); clip >= 0)
    draw_sprite_ext(clip, 0, X + 480, Y + 412, 4, 4, 0, c_white, 1);
}

// --- count picker ---------------------------------------------------------------------------------

void obj_button_selectCount_old::create() {
  sprite_index = keptSprite<"spr_button_selectCount_old">();
  image_speed = 0;
  button_confirm.spr = keptSprite<"spr_selectRecipes_button_confirm">();
  button_arrow_left.spr = keptSprite<"spr_button_selectCount_arrow_left">();
  button_arrow_right.spr = keptSprite<"spr_button_selectCount_arrow_right">();
  count = 0;
  StateMachine.change(PlanState::hide);
  place();
}

// Runs again in every end step, after the ordinary steps, so the drawer keeps to the binder while
// that slides too.
void obj_button_selectCount_old::place() {
  const int spr = sprite_index;
  const double w = spr >= 0 ? sprite_get_width(spr) * 4.0 : 240, h = spr >= 0 ? sprite_get_height(spr) * 4.0 : 160;
  // At a width of 240 the offset is -240 at pos 0, -120 at 0.5 and 0 at 1, where only 16 of the
  // drawer remain under the binder's edge.
  offset = -w * (1 - pos);
  const auto* b = binder();
  const int panel = keptSprite<"spr_background_menu">();
  const double panelW = panel >= 0 ? sprite_get_width(panel) * 4.0 : 600;
  const double panelH = panel >= 0 ? sprite_get_height(panel) * 4.0 : 592;
  // Tucked wholly under the binder when in, wholly out past its right edge when out.
  x = (b ? b->bgX : obj_selectRecipes_menu_old::kHidden) + panelW - 16 + offset;
  // Lines up the bottom edges of drawer and binder: with the fallback sizes and no binder, 68 +
  // 592 - 160 = 500.
  y = (b ? b->bgY : 68) + panelH - h;
  button_confirm.x = x + w / 2;
  button_confirm.y = y + 0.8 * h;
  button_arrow_left.x = x + 32;
  button_arrow_left.y = y + 60;
  button_arrow_right.x = x + 204;
  button_arrow_right.y = y + 60;
}

void obj_button_selectCount_old::drawGui() {
  if (const int sign = keptSprite<"spr_questSign">(); sign >= 0) {
    // The sprite's speed is taken per second: 6 with Delta_time at 1 adds 0.1, so a frame lasts
    // ten draws. The sign also runs while the chooser is hidden, as this method does not test the
    // state.
    questSign_index += sprite_get_speed(sign) / 60 * coreGlobal.Delta_time;
    if (questSign_index >= sprite_get_number(sign)) questSign_index = 0;
  }
  const int spr = sprite_index;
  const double w = spr >= 0 ? sprite_get_width(spr) * 4.0 : 240;
  if (spr >= 0) draw_sprite_ext(spr, 0, x, y, 4, 4, 0, c_white, 1);
  // The plate is placed by its top left corner, so half its scaled size is taken off to centre it
  // on the count: width * 4 / 2 is width * 2.
  if (const int plate = keptSprite<"spr_button_selectCoun_count">(); plate >= 0)
    draw_sprite_ext(plate, 0, x + w / 2 - sprite_get_width(plate) * 2.0, y + 60 - sprite_get_height(plate) * 2.0, 4,
                    4, 0, c_white, 1);
  for (const OldPanelButton* b : {&button_confirm, &button_arrow_left, &button_arrow_right}) b->Draw();
  textLook(fa_center, c_black);
  draw_text_transformed(x + w / 2, y + 60, std::to_string(count), storyTextScale(1), storyTextScale(1), 0);
  resetText();
  if (const int sign = keptSprite<"spr_questSign">(); sign >= 0)
    draw_sprite_ext(sign, questSign_index, x + w / 2, y + 36, 2, 2, 0, c_white, 1);
}

}  // namespace fw::game
