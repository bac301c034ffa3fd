// The catalogue's right half: the shown recipe's details (picture, name, description and
// its eight cup positions with what is left of each bottom ingredient), the count selector
// (-1, +1, Max, confirm, back) and the remaining-count arithmetic the cards share.
#include <algorithm>

#include "engine/gfx/draw.hpp"
#include "engine/runtime/named.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/core/audio/sfx.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/localisation.hpp"
#include "game/shop/plan/obj_button_selectRecipes.hpp"
#include "game/shop/plan/obj_button_selectRecipes_menu.hpp"
#include "game/shop/plan/obj_selectRecipes_menu.hpp"
#include "game/shop/plan/plan_globals.hpp"
#include "game/shop/plan/plan_tables.hpp"
#include "game/shop/plan/plan_ui.hpp"
#include "game/story/text_scale.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

namespace {

constexpr Colour kBadgeText = make_colour_rgb(247, 244, 234);

// The selection is a string only while a recipe is shown; button_confirm_func stores -1 to clear
// it. Anything but a string becomes "", which the callers treat as no recipe.
std::string shownRecipe() {
  const Value& v = planGlobal.selectedRecipe_selectRecipes;
  return v.isString() ? v.str() : std::string();
}

// Centres of the eight cup positions relative to the catalogue's corner: two on the bottom
// band, two on the liquid band, four along the lid.
struct Place {
  double x, y;
};
constexpr Place kPositions[kCupPositions] = {{588, 496}, {732, 496}, {588, 434}, {732, 434},
                                             {540, 374}, {620, 374}, {700, 374}, {780, 374}};

// These settings stay in force for later draw calls, so drawDetails ends its text with
// resetTextLook.
void setTextLook(int halign, Colour c) {
  draw_set_font(coreGlobal.Font);
  draw_set_halign(halign);
  draw_set_valign(fa_middle);
  draw_set_colour(c);
}

void resetTextLook() {
  draw_set_colour(c_white);
  draw_set_halign(fa_left);
  draw_set_valign(fa_top);
}

}  // namespace

// --- the small buttons --------------------------------------------------------------------------

bool obj_selectRecipes_menu::button::choose_button() const {
  // x and y are the button's centre, so the area reaches half the width and height to each side.
  return point_in_rectangle(ui_cursor_x(), ui_cursor_y(), x - width / 2, y - height / 2, x + width / 2, y + height / 2);
}

// Tests the press and the area, not activation. The count and confirm routines therefore check the
// mode themselves.
bool obj_selectRecipes_menu::button::button_pressed() const { return ui_left_pressed() && choose_button(); }

void obj_selectRecipes_menu::button::Draw() const {
  // Frame 2 is inactive, 1 is under the cursor, 0 is at rest. Inactive wins, so a disabled button
  // does not light up under the cursor.
  const double frame = !activation ? 2 : (choose_button() ? 1 : 0);
  if (spr >= 0) draw_sprite_ext(spr, frame, x, y, 4, 4, 0, c_white, 1);
}

void obj_selectRecipes_menu::initSmallButtons() {
  auto make = [](button& b, const char* sprite, void (obj_selectRecipes_menu::*func)(), int index) {
    b.spr = planSprite(sprite);
    // Draw uses scale 4, so the click area is scaled alike: a sprite 12 px wide gives 48. Without
    // a sprite the button keeps a 48 px area and can still be pressed.
    b.width = b.spr >= 0 ? sprite_get_width(b.spr) * 4.0 : 48;
    b.height = b.spr >= 0 ? sprite_get_height(b.spr) * 4.0 : 48;
    b.func = func;
    b.button_index = index;
    b.activation = true;
  };
  make(button_arrow_max, "spr_button_max_selectRecipes", &obj_selectRecipes_menu::button_max_func, 0);
  make(button_arrow_left, "spr_button_left_selectRecipes", &obj_selectRecipes_menu::button_arrow_left_func, 1);
  make(button_arrow_right, "spr_button_right_selectRecipes", &obj_selectRecipes_menu::button_arrow_right_func, 2);
  make(button_confirm, "spr_button_confirm_beveragesShop", &obj_selectRecipes_menu::button_confirm_func, 3);
  make(button_back, "spr_button_back_beveragesShop", &obj_selectRecipes_menu::button_back_func, 4);
  // Has to come after make, which switches each button on. Confirm is switched on again by the
  // count routines once the count is above 0.
  button_confirm.activation = false;
  button_update_pos();
}

// The buttons hold absolute positions derived from the catalogue's corner, so this must run again
// whenever bgX or bgY changes; otherwise pictures and click areas stay behind the panel.
void obj_selectRecipes_menu::button_update_pos() {
  button_arrow_max.update_position(bgX + numberBGX, bgY + numberBGY - 56);
  button_arrow_left.update_position(bgX + numberBGX - 80, bgY + numberBGY);
  button_arrow_right.update_position(bgX + numberBGX + 80, bgY + numberBGY);
  button_confirm.update_position(bgX + 876, bgY + 548);
  button_back.update_position(bgX + 968, bgY + 544);
}

// --- details -------------------------------------------------------------------------------------

void obj_selectRecipes_menu::init_details_function() {
  const std::string recipe = shownRecipe();
  // Cleared before the early return, so that deselecting a recipe does not leave the previous cup
  // on show.
  ingredients.clear();
  ingredientsMessages.clear();
  if (recipe.empty()) {
    sprite = -4;
    name.clear();
    describe.clear();
    return;
  }
  sprite = planSprite(planRecipeCell(recipe, "Sprite"));
  name = planRecipeCell(recipe, "Name");
  describe = planRecipeCell(recipe, "Describe");
  ingredients = recipePositions(recipe);
  // An empty id still pushes a default look. ingredientsMessages[i] thus belongs to ingredients[i]
  // and to cup position i, which drawDetails relies on.
  for (const std::string& id : ingredients) {
    PositionLook look;
    if (!id.empty()) {
      look.icon = planSprite(planIngredientCell(id, "Sprite_Icon"));
      look.nameKey = planIngredientCell(id, "Name");
    }
    ingredientsMessages.push_back(std::move(look));
  }
}

// Null when no slot is being edited, as after a confirm, or when the stored instance is gone.
// Callers have to test it.
obj_button_selectRecipes* obj_selectRecipes_menu::editedSlot() const {
  return rt().get<obj_button_selectRecipes>(planGlobal.currentButton_selectRecipes);
}

// Recomputes the remaining counts on the cards and on the cup positions from the slots, the shown
// recipe and count. Nothing here tracks changes, so each routine that alters one of these must
// call it afterwards.
void obj_selectRecipes_menu::ingredients_count_update() {
  // What the other slots plan (the edited one's old plan does not count), and what the
  // shown recipe would use at the count being chosen.
  const obj_button_selectRecipes* edited = editedSlot();
  std::vector<RecipeUse> others;
  for (InstanceId c : planGlobal.buttonList_selectRecipes) {
    const auto* slot = rt().get<obj_button_selectRecipes>(c);
    if (!slot || slot == edited || !slot->filled()) continue;
    others.push_back(RecipeUse{planConsumables(slot->menuID), slot->count});
  }
  const std::string recipe = shownRecipe();
  RecipeUse shown;
  if (!recipe.empty()) shown = RecipeUse{planConsumables(recipe), count};
  // One object serves all the cards and the cup positions, so an ingredient shared by many recipes
  // is looked up in the backpack once per update.
  RemainingCounts remaining(shown, others);
  for (auto& column : planGlobal.buttonGrid_recipe_selectRecipes)
    for (InstanceId c : column) {
      auto* card = rt().get<obj_button_selectRecipes_menu>(c);
      if (!card) continue;
      card->count.clear();
      for (const std::string& id : card->ingredients_consumables) card->count.push_back(remaining(id));
      // The scarcest ingredient sets the limit: counts of 7, 3 and 5 give 3. -1 marks a recipe
      // without consumables, where min_element would have nothing to point at.
      card->maxCount = card->count.empty() ? -1 : *std::min_element(card->count.begin(), card->count.end());
    }
  // Resetting to the size of ingredients keeps the indexes matched. Positions the loop skips stay
  // uncounted and are drawn as "/".
  ingredientsCount.assign(ingredients.size(), PositionCount{});
  for (std::size_t i = 0; i < ingredients.size(); ++i) {
    const std::string& id = ingredients[i];
    if (id.empty() || planIngredientCell(id, "Type") != "Bottom") continue;
    ingredientsCount[i] = PositionCount{true, remaining(id)};
  }
}

// Gives one number per consumable of the shown recipe, in planConsumables order, so that it lines
// up with the list passed beside it to countPlusOne and countMax. It reads the backpack afresh and
// leaves the cards untouched.
std::vector<int> obj_selectRecipes_menu::remainingOfShown() const {
  const std::string recipe = shownRecipe();
  std::vector<int> out;
  if (recipe.empty()) return out;
  const obj_button_selectRecipes* edited = editedSlot();
  std::vector<RecipeUse> others;
  for (InstanceId c : planGlobal.buttonList_selectRecipes) {
    const auto* slot = rt().get<obj_button_selectRecipes>(c);
    if (slot && slot != edited && slot->filled()) others.push_back(RecipeUse{planConsumables(slot->menuID), slot->count});
  }
  // The current count is already taken off: with 10 held, 4 planned by other slots and 2 chosen at
  // one unit per drink, 4 remain. The result is what can still be added, not the highest total.
  const RecipeUse shown{planConsumables(recipe), count};
  for (const std::string& id : shown.consumables) out.push_back(remainingOf(id, heldOf(id), shown, others));
  return out;
}

// --- the selector's routines ----------------------------------------------------------------------

void obj_selectRecipes_menu::enterCountMode(const obj_button_selectRecipes_menu& card) {
  const bool noConsumable = card.ingredients_consumables.empty();
  // A card without consumables carries maxCount -1, so the limit test applies only to cards that
  // have some. Without noConsumable such a recipe could not be chosen.
  if (!card.unlock || card.inMenu || (!noConsumable && card.maxCount <= 0)) return;  // no sound either
  play_sfx(keptSound<"sfx_UI_select">());
  const obj_button_selectRecipes* edited = editedSlot();
  // Picking the recipe the slot already holds resumes at its count, say 5; another recipe starts
  // from 0.
  count = edited && edited->filled() && edited->menuID == card.menuID ? edited->count : 0;
  // The two flags are switched as a pair: activation for the card grid, activation_details for the
  // count selector. The count buttons do nothing until the second is set.
  activation = false;
  activation_details = true;
  // Runs after count is set, because the remaining numbers have that count taken off.
  ingredients_count_update();
  button_confirm.activation = count > 0;
}

// Common end of the three count buttons. The count must already hold its new value, as both the
// remaining numbers and the confirm button follow from it.
void obj_selectRecipes_menu::afterCountChange() {
  ingredients_count_update();
  button_confirm.activation = count > 0;
  play_sfx(keptSound<"sfx_ui_number_change">());  // also when the count stayed
}

void obj_selectRecipes_menu::button_arrow_left_func() {
  if (!activation_details) return;
  count = countMinusOne(count);
  afterCountChange();
}

void obj_selectRecipes_menu::button_arrow_right_func() {
  if (!activation_details) return;
  // The arguments are worked out before the assignment, so the remaining units belong to the old
  // count and tell whether one more drink fits.
  count = countPlusOne(count, planConsumables(shownRecipe()), remainingOfShown());
  afterCountChange();
}

void obj_selectRecipes_menu::button_max_func() {
  if (!activation_details) return;
  // ingredientsCount is the stored result of the last ingredients_count_update, while
  // remainingOfShown is computed now. They agree as long as each count change is followed by that
  // update.
  count = countMax(count, ingredientsCount, planConsumables(shownRecipe()), remainingOfShown());
  afterCountChange();
}

void obj_selectRecipes_menu::button_confirm_func() {
  if (!activation_details || count <= 0) return;
  if (auto* slot = editedSlot()) {
    // Read before the selection is cleared below; afterwards shownRecipe would return "" and the
    // slot would be stored without a recipe.
    slot->menuID = shownRecipe();
    slot->count = count;
    slot->replay();
    slot->init_function();
  }
  // Clearing both ends the edit: shownRecipe then gives "" and editedSlot gives null.
  planGlobal.selectedRecipe_selectRecipes = Value(-1);
  planGlobal.currentButton_selectRecipes = kNoInstance;
  count = 0;
  button_confirm.activation = false;
  // With no slot edited and no recipe shown, this pass counts the slot just filled among the
  // others, so its units are deducted once and not twice.
  ingredients_count_update();
  activation_details = false;
  activation = true;
  StateMachine.change(PlanState::moveIn);
  play_sfx(keptSound<"sfx_selection_complete">());
}

void obj_selectRecipes_menu::button_back_func() {
  // Back is ignored in the other states of the machine, so a second press after the change to
  // moveIn has no effect.
  if (!StateMachine.is(PlanState::activation)) return;
  if (!activation_details) {
    StateMachine.change(PlanState::moveIn);
    return;
  }
  // Back while counting takes the slot's recipe out at once and returns to the grid with
  // the same card selected.
  if (auto* slot = editedSlot()) slot->empty();
  // Zeroed before the update, so that the units being chosen return to the numbers: a count of 3
  // at one unit per drink gives 3 back. currentButton_selectRecipes is kept, so the next card
  // chosen still goes to the same slot.
  count = 0;
  button_confirm.activation = false;
  ingredients_count_update();
  activation_details = false;
  activation = true;
}

// --- drawing ---------------------------------------------------------------------------------------

void obj_selectRecipes_menu::drawDetails() {
  // Later calls paint over earlier ones, so the backdrop comes first, then badges and cards, then
  // text and icons.
  const double X = bgX, Y = bgY;
  // The cup-shaped backdrop of the positions: lid, liquid and bottom bands, and the rope
  // that ties the tag on.
  const struct {
    const char* sprite;
    double x, y;
  } bands[] = {{"spr_selectRecipes_menu_details_ingredientsBG_lid", 500, 348},
               {"spr_selectRecipes_menu_details_ingredientsBG_liquid", 508, 406},
               {"spr_selectRecipes_menu_details_ingredientsBG_bottom", 516, 468},
               {"spr_selectRecipes_menu_details_rope", 816, 340}};
  for (const auto& b : bands)
    if (const int s = keptSpriteAt(b.sprite); s >= 0) draw_sprite_ext(s, 0, X + b.x, Y + b.y, 4, 4, 0, c_white, 1);
  // Badges 1 to 4: bottom, liquid, then the lid's two halves, in the order a cup is filled.
  if (const int num = keptSprite<"spr_number">(), badge = keptSprite<"spr_selectRecipes_menu_details_badge">();
      num >= 0 || badge >= 0) {
    const Place badges[] = {{504, 496}, {500, 434}, {492, 370}, {828, 370}};
    for (int n = 0; n < 4; ++n) {
      if (badge >= 0) draw_sprite_ext(badge, 0, X + badges[n].x, Y + badges[n].y, 4, 4, 0, c_white, 1);
      // The frame is n + 1, so the badge at index 0 shows frame 1; frame 0 is not used here.
      if (num >= 0) draw_sprite_ext(num, n + 1, X + badges[n].x, Y + badges[n].y, 4, 4, 0, kBadgeText, 1);
    }
  }
  // Number card and box, the description card, the picture on its shadow.
  if (const int card = keptSprite<"spr_selectRecipes_menu_details_numberCard">(); card >= 0)
    draw_sprite_ext(card, 0, X + numberBGX, Y + numberBGY, 4, 4, 0, c_white, 1);
  if (const int box = keptSprite<"spr_selectRecipes_menu_details_numberBG">(); box >= 0)
    draw_sprite_ext(box, 0, X + numberBGX, Y + numberBGY, 4, 4, 0, c_white, 1);
  if (const int desc = keptSprite<"spr_selectRecipes_menu_details_describe">(); desc >= 0)
    draw_sprite_ext(desc, 0, X + 496, Y + 268, 4, 4, 0, c_white, 1);
  if (const int shadow = keptSprite<"spr_cup_shadow">(); shadow >= 0)
    draw_sprite_ext(shadow, 0, X + 896, Y + 236, 4, 4, 0, c_white, 1);
  if (sprite >= 0) draw_sprite_ext(sprite, 0, X + 832, Y + 240, 4, 4, 0, c_white, 1);

  setTextLook(fa_left, c_black);
  const double nameScale = storyTextScale(0.5);
  draw_text_transformed(X + 500, Y + 64, loc(name), nameScale * 2, nameScale * 2, 0);
  draw_text_ext_transformed(X + 516, Y + 306, loc(describe), 20, 448 / nameScale, nameScale, nameScale, 0);
  setTextLook(fa_center, c_black);
  const double countScale = storyTextScale(0.8);
  draw_text_transformed(X + numberBGX, Y + numberBGY + 2, std::to_string(count), countScale, countScale, 0);
  for (const button* b : {&button_arrow_max, &button_arrow_left, &button_arrow_right}) b->Draw();

  const int emptySpr = keptSprite<"spr_selectRecipes_menu_details_ingredient_empty">();
  const int countBadge = keptSprite<"spr_selectRecipes_menu_details_ingredientsBG_count">();
  const int nameBadge = keptSprite<"spr_selectRecipes_menu_details_ingredientsBG_name">();
  // Runs over all eight positions whatever the recipe's length. Positions past the end of the
  // list, empty ones and those whose icon was not found show the empty picture, which has a frame
  // per position.
  for (int i = 0; i < kCupPositions; ++i) {
    const Place p = kPositions[i];
    const double cx = X + p.x, cy = Y + p.y;
    const PositionLook* look = i < static_cast<int>(ingredientsMessages.size()) ? &ingredientsMessages[static_cast<std::size_t>(i)] : nullptr;
    if (!look || look->icon < 0) {
      if (emptySpr >= 0) draw_sprite_ext(emptySpr, i, cx, cy, 4, 4, 0, c_white, 1);
      continue;
    }
    // Lid centres are 80 px apart and the lower ones 144, so the lid positions get tighter offsets
    // and no name.
    const bool lid = i >= 4;
    draw_sprite_ext(look->icon, 0, cx - (lid ? 24 : 68), cy - 24, 2, 2, 0, c_white, 1);
    // Pairs of positions share a badge frame: 0 and 1 give 0, 2 and 3 give 1, 4 and 5 give 2, 6
    // and 7 give 3. These are the same four groups the numbered badges mark.
    const int frame = i / 2;
    const double badgeX = cx + (lid ? 16 : -24), badgeY = cy + 14;
    if (countBadge >= 0) draw_sprite_ext(countBadge, frame, badgeX, badgeY, 4, 4, 0, c_white, 1);
    // The looks come from init_details_function and the counts from ingredients_count_update. The
    // size check covers a draw that falls between the two; the position is then shown as
    // uncounted.
    const PositionCount left = i < static_cast<int>(ingredientsCount.size()) ? ingredientsCount[static_cast<std::size_t>(i)] : PositionCount{};
    setTextLook(fa_center, c_black);
    const double s = storyTextScale(0.5);
    draw_text_transformed(badgeX, badgeY, left.counted ? std::to_string(left.remaining) : "/", s, s, 0);
    if (!lid) {
      if (nameBadge >= 0) draw_sprite_ext(nameBadge, frame, cx + 24, cy, 4, 4, 0, c_white, 1);
      const double ns = storyTextScale(0.4);
      // Same wrap rule as the description: 80 px on screen, so a scale of 0.4 gives a width of 200
      // before scaling.
      draw_text_ext_transformed(cx + 24, cy, loc(look->nameKey), 16, 80 / ns, ns, ns, 0);
    }
  }
  // Ends the text drawing, so that later draw calls do not inherit the black colour or the centred
  // alignment.
  resetTextLook();
  button_confirm.Draw();
  button_back.Draw();
}

}  // namespace fw::game
