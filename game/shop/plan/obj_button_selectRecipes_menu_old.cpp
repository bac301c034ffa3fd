/*
 * Runs both kinds of card in the older recipe binder: loading, layout by index, pointer handling,
 * selection and drawing inside the scroll frame. The shared base step() works only while binder,
 * frame and input are all live; it reports hover to the binder and sends a press to the kind's own
 * onPress(). A press selects the card, loads the edited slot's count into the details panel or the
 * count picker, has the binder update the ingredient counts, and then brings that panel out.
 * Selection is shared through planGlobal, so exactly one path, becomeSelected(), changes it here.
 */
#include "game/shop/plan/obj_button_selectRecipes_menu_old.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/named.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/core/audio/sfx.hpp"
#include "game/core/globals.hpp"
#include "game/shop/plan/obj_selectRecipes_menu_details.hpp"
#include "game/shop/plan/obj_selectRecipes_menu_old.hpp"
#include "game/shop/plan/plan_globals.hpp"
#include "game/shop/plan/plan_tables.hpp"
#include "game/shop/plan/plan_ui.hpp"
#include "game/shop/shop_globals.hpp"
#include "game/story/text_scale.hpp"
#include "game/ui/ui_globals.hpp"
#include "game/ui/widgets/obj_scrollable_frame_bartending.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

namespace {

// Equal red, green and blue of 128, the same grey the catalogue's cards use.
constexpr Colour kLockedGrey = 8421504;

// Null when no slot is being edited or its instance is gone; callers then start from a count of 0.
obj_button_selectRecipes_old* editedSlot() {
  return rt().get<obj_button_selectRecipes_old>(planGlobal.currentButton_selectRecipes);
}

bool held(const std::string& ingredient) {
  const std::string item = planIngredientCell(ingredient, "ItemID");
  const auto& usable = shopGlobal.usableIngredients;
  // The list may name an ingredient by its own id or by its ItemID, so either match counts. An
  // empty ItemID is left out, as it could match an empty entry.
  return std::find(usable.begin(), usable.end(), ingredient) != usable.end() ||
         (!item.empty() && std::find(usable.begin(), usable.end(), item) != usable.end());
}

}  // namespace

// --- shared ------------------------------------------------------------------------------------

obj_selectRecipes_menu_old* OldBinderCard::binder() const { return rt().first<obj_selectRecipes_menu_old>(); }

void OldBinderCard::init_function() {
  // Without a binder the card keeps the size it already has.
  if (const auto* b = binder()) {
    width = b->buttonWidth;
    height = b->buttonHeight;
  }
  sprite = planSprite(planRecipeCell(menuID, "Sprite"));
  price = planRecipeCell(menuID, "Price");
  ingredients_consumables = planConsumables(menuID);
  // The plates' pictures are found once here; the card draws them every frame.
  ingredientPics_.clear();
  // One entry is pushed per consumable, even when no picture is found, because the strip looks
  // pictures up by the same index.
  for (const std::string& id : ingredients_consumables) ingredientPics_.push_back(planSprite(planIngredientCell(id, "Sprite")));
  unlock = recipe_unlock_selectCount(ingredients_consumables);
  // Any slot planning it counts, the edited one too: the binder clears the mark of the
  // edited slot's own card when it opens on it.
  inMenu = false;
  for (InstanceId c : planGlobal.buttonList_selectRecipes)
    if (const auto* slot = rt().get<obj_button_selectRecipes_old>(c); slot && slot->key() == menuID) inMenu = true;
}

bool OldBinderCard::choosable() const {
  // With no entries in count, all_of is true and passable() alone decides.
  return passable() && std::all_of(count.begin(), count.end(), [](int c) { return c > 0; });
}

double OldBinderCard::localX() const {
  const auto* b = binder();
  const int perRow = b ? b->layout().perRow : 3;
  const double gap = b && b->recordCards() ? 20 : 12;
  // The column is the remainder of the index. Card 3 at two a row, 180 wide with a gap of 20, sits
  // at 200; card 5 at three a row, 124 wide with a gap of 12, sits at 272.
  return (index % perRow) * (width + gap);
}

double OldBinderCard::localY() const {
  const auto* b = binder();
  // Rows are counted by the binder's layout: row 2 at a pitch of 160 starts at 320.
  return b ? b->layout().rowOf(index) * b->layout().pitch : 0;
}

bool OldBinderCard::mouseOver(double mx, double my) const {
  const auto* f = rt().get<obj_scrollable_frame_bartending>(scrool_frame);
  if (!f) return false;
  // The 8 and 12 are the same inset draw_function() gives the card's background, so the hit box
  // lies on the picture. Change them together.
  const double sx = f->x + localX() + 8, sy = f->y + f->scroll_offset_y + localY() + 12;
  return point_in_rectangle(mx, my, sx, sy, sx + width, sy + height);
}

void OldBinderCard::becomeSelected() {
  for (InstanceId c : planGlobal.buttonList_recipe_selectRecipes)
    if (auto* other = rt().get<OldBinderCard>(c)) other->Selected = false;
  // Set after the loop, which clears this card as well when it is in the list.
  Selected = true;
  planGlobal.selectedButton_selectRecipes = index;
  planGlobal.selectedRecipe_selectRecipes = Value(menuID);
}

void OldBinderCard::step() {
  obj_selectRecipes_menu_old* b = binder();
  const auto* f = rt().get<obj_scrollable_frame_bartending>(scrool_frame);
  if (!f && !reportedFrameless_) {
    // A card a room placed on its own, or one whose frame went: it is drawn through no frame
    // and takes no input.
    log::debugf("{} {} ({}): no scroll frame to draw in; the card is left out", object_name(), index, menuID);
    reportedFrameless_ = true;
  }
  const bool live = b && b->activation && b->StateMachine.is(PlanState::activation) && f && f->activation &&
                    !ui_input_blocked();
  if (!live) {
    // Runs on every step in which the card is not live, not just on the change, so the callback
    // has to bear being repeated.
    if (deactivation_function) deactivation_function();
    return;
  }
  if (activation_function) activation_function();
  const double mx = ui_mouse_x(), my = ui_mouse_y();
  // Comes before the hover tests below, so a hover the binder changes in this call already counts
  // in the same step.
  if (f->hover_frame && hoverable() && mouseOver(mx, my)) b->hoverCard(index);
  // Picks the callback for the current state and skips it when unset, since calling an empty one
  // would fail.
  if (hover ? static_cast<bool>(hover_function) : static_cast<bool>(unhover_function))
    (hover ? hover_function : unhover_function)();
  // The pointer is tested again because hover can rest on a card the mouse is not over, and
  // hover_frame keeps out presses beyond the frame's visible area.
  if (hover && ui_left_pressed() && f->hover_frame && mouseOver(mx, my)) onPress();
}

void OldBinderCard::draw_function(double offset) const {
  // Positions are relative to the frame; the caller passes the scroll offset. The background is
  // inset by 8 and 12, so the price tag drawn at cx, cy sticks out over its corner.
  const double cx = localX(), cy = offset + localY();
  const double left = cx + 8, top = cy + 12;
  const auto* b = binder();
  const double frame = b ? b->selected_frame_index : 0;
  const bool record = b && b->recordCards();
  // The record card has pictures of its own size; the id card's are the live binder's.
  const int bg = record ? keptSprite<"spr_background_selectRecipes_singleMenu_large">()
                        : keptSprite<"spr_background_selectRecipes_singleMenu">();
  const int focus = record ? keptSprite<"spr_selectRecipes_focus_large">() : keptSprite<"spr_selectRecipes_focus">();
  const int hl = record ? keptSprite<"spr_selectRecipes_hover_large">() : keptSprite<"spr_selectRecipes_hover">();
  if (bg >= 0) {
    // Stretches the background to the card's size whatever the sprite measures. The focus and
    // hover frames reuse these factors, so they need art of the same size as the background.
    const double sx = width / sprite_get_width(bg), sy = height / sprite_get_height(bg);
    draw_sprite_ext(bg, Selected || hover ? 1 : 0, left, top, sx, sy, 0, unlock ? c_white : kLockedGrey, 1);
    if (Selected && focus >= 0) draw_sprite_ext(focus, 0, left, top, sx, sy, 0, c_white, 1);
    else if (hover && hl >= 0) draw_sprite_ext(hl, frame, left, top, sx, sy, 0, c_white, 1);
  }
  const Colour tint = unlock ? c_white : kLockedGrey;
  // The drink stands on its shadow in the card's upper part; the strip fills the foot. The
  // small card shows the drink at three quarters of its size.
  const double drinkScale = record ? 4 : 3;
  const double drinkBottom = top + (record ? 132 : 84);
  if (const int shadow = keptSprite<"spr_cup_shadow">(); shadow >= 0)
    draw_sprite_ext(shadow, 0, left + width / 2, drinkBottom - 4, drinkScale, drinkScale, 0, tint, 1);
  if (sprite >= 0)
    draw_sprite_ext(sprite, 0, left + width / 2 - sprite_get_width(sprite) * drinkScale / 2, drinkBottom, drinkScale,
                    drinkScale, 0, tint, 1);
  if (const int tag = keptSprite<"spr_selectRecipes_money_recipes">(); tag >= 0)
    draw_sprite_ext(tag, 0, cx, cy, 4, 4, 0, c_white, 1);
  draw_set_font(coreGlobal.Font);
  draw_set_halign(fa_center);
  draw_set_valign(fa_middle);
  draw_set_colour(255);
  const double s = storyTextScale(0.5);
  draw_text_transformed(cx + 44, cy + 18, price, s, s, 0);
  draw_set_colour(c_white);
  button_selectRecipes_draw_ingredients(cx, cy);
  if (inMenu)
    if (const int mark = keptSprite<"spr_selectRecipes_selected">(); mark >= 0)
      draw_sprite_ext(mark, 0, left + width - 36, top - 4, 4, 4, 0, c_white, 1);
  draw_set_halign(fa_left);
  draw_set_valign(fa_top);
}

void OldBinderCard::button_selectRecipes_draw_ingredients(double x, double y) const {
  const int plate = keptSprite<"spr_selectRecipes_ingredients_bg">();
  const bool single = ingredients_consumables.size() == 1;
  // The record card has room for a plate a row; on the small card the plates overlap like
  // stacked tickets at its foot.
  const bool large = height >= 244;
  for (std::size_t i = 0; i < ingredients_consumables.size(); ++i) {
    const std::string& id = ingredients_consumables[i];
    const double X = x + 20;
    // A lone plate is set between the places two would take. On the large card two stand at 132
    // and 180, on the small one at 80 and 110; a third or later plate shares the second's place.
    const double Y = large ? y + (single ? 160 : i == 0 ? 132 : 180)
                           : y + (single ? 102 : 80 + 30 * static_cast<double>(std::min<std::size_t>(i, 1)));
    if (plate >= 0) draw_sprite_ext(plate, static_cast<double>(i), X, Y, 4, 4, 0, c_white, 1);
    if (const int pic = i < ingredientPics_.size() ? ingredientPics_[i] : noone; pic >= 0)
      draw_sprite_ext(pic, 0, X + 28, Y + 4, 16.0 / 15, 16.0 / 15, 0, held(id) ? c_white : c_black, 1);
    draw_set_font(coreGlobal.Font);
    draw_set_halign(fa_center);
    draw_set_valign(fa_middle);
    draw_set_colour(c_black);
    const double s = storyTextScale(0.5);
    // Shows a dash while the count list has no entry for this ingredient.
    draw_text_transformed(X + 88, Y + 20, i < count.size() ? std::to_string(count[i]) : std::string("-"), s, s, 0);
    draw_set_colour(c_white);
  }
}

// --- the record card -------------------------------------------------------------------------

void obj_button_selectRecipes_menu_old::create() {
  width = 180;
  height = 244;
  click_function = [this] { clicked(); };
}

void obj_button_selectRecipes_menu_old::init_function() {
  // Looked up only when no record was supplied, so one assigned beforehand is kept.
  if (!recipe) recipe = recipeRecordOf(menuID);
  OldBinderCard::init_function();
  // Set again because the base call has just taken the binder's button size.
  width = 180;
  height = 244;
}

// Locked cards do not take the mouse hover here, while the id card accepts them and refuses the
// press in clicked().
bool obj_button_selectRecipes_menu_old::hoverable() const { return unlock && !inMenu; }

void obj_button_selectRecipes_menu_old::onPress() { clicked(); }

void obj_button_selectRecipes_menu_old::clicked() {
  obj_selectRecipes_menu_old* b = binder();
  if (!Selected) {
    play_sfx(keptSound<"sfx_UI_select">());
    becomeSelected();
    if (auto* d = rt().first<obj_selectRecipes_menu_details>()) {
      const auto* slot = editedSlot();
      // The edited slot's own recipe resumes with its planned count, say 3, and can be confirmed
      // at once; another recipe starts at 0 with confirming disabled. Pressing a card that is
      // already selected skips this and keeps the count chosen so far.
      d->count = slot && slot->key() == menuID ? slot->count : 0;
      d->confirmEnabled(d->count > 0);
    }
    if (b) b->ingredients_count_update();
  }
  if (b) b->scrollIntoView(index, b->layout().pitch);
  // Interact on the selected card brings the details out as a press does.
  if (auto* d = rt().first<obj_selectRecipes_menu_details>(); d && d->StateMachine.is(PlanState::hide)) {
    d->init_function();
    d->StateMachine.change(PlanState::moveOut);
  }
}

// --- the id card ---------------------------------------------------------------------------------

void obj_button_selectRecipes_menu_old_2::create() {
  // Starting size only: this kind inherits the base init_function(), which replaces it with the
  // binder's button size.
  width = 124;
  height = 144;
  click_function = [this] { clicked(); };
}

void obj_button_selectRecipes_menu_old_2::clicked() {
  // The mouse can hover a locked card of this kind, so the refusal has to be here, before the
  // sound and the selection change.
  if (!unlock || inMenu) return;
  obj_selectRecipes_menu_old* b = binder();
  if (!Selected) {
    play_sfx(keptSound<"sfx_UI_select">());
    becomeSelected();
    if (auto* p = rt().first<obj_button_selectCount_old>()) {
      const auto* slot = editedSlot();
      // Seeded before the binder updates the ingredient counts, and only for a new selection, so a
      // repeated press keeps the picker's number.
      p->count = slot && slot->key() == menuID ? slot->count : 0;
    }
    if (b) b->ingredients_count_update();
  }
  if (b) b->scrollIntoView(index, b->layout().pitch);
  // Asked for on every accepted press, whatever state the picker is in, unlike the details panel,
  // which must be hidden first.
  if (auto* p = rt().first<obj_button_selectCount_old>()) p->StateMachine.change(PlanState::moveOut);
}

}  // namespace fw::game
