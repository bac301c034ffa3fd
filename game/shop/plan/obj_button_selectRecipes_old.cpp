/*
 * Runs the older plan board: slot cards that each hold one recipe, and a button that turns them
 * into the day's plan. A card under the pointer takes the highlight, and while the left button is
 * held it records itself in planGlobal.currentButton_selectRecipes and opens the binder. Both
 * kinds of button ignore input until the panel sets activation. On completion the filled cards are
 * collected by index into shopGlobal.optionalRecipe first, because the panel destroys them once it
 * has slid away.
 */
#include "game/shop/plan/obj_button_selectRecipes_old.hpp"

#include <set>

#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/input/devices.hpp"
#include "engine/runtime/named.hpp"
#include "game/core/audio/sfx.hpp"
#include "game/shop/plan/obj_button_selectRecipes.hpp"
#include "game/shop/plan/obj_selectRecipes.hpp"
#include "game/shop/plan/obj_selectRecipes_menu_old.hpp"
#include "game/shop/plan/plan_globals.hpp"
#include "game/shop/plan/plan_rules.hpp"
#include "game/shop/plan/plan_tables.hpp"
#include "game/shop/plan/plan_ui.hpp"
#include "game/shop/shop_globals.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

std::optional<RecipeRecord> recipeRecordOf(const std::string& id) {
  // The set is static, so an unknown id is logged once per run however often it is asked for;
  // insert reports true just for a new id.
  if (!isPlanRecipeRow(id)) {
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(id).second) log::debugf("recipe plan: no menu row holds the recipe id \"{}\"; left out", id);
    return std::nullopt;
  }
  return RecipeRecord{id, planRecipeCell(id, "Name"), planSprite(planRecipeCell(id, "Sprite")),
                      planRecipeCell(id, "Price")};
}

// --- slot card -----------------------------------------------------------------------------

void obj_button_selectRecipes_old::create() {
  sprite_index = keptSprite<"spr_button_selectRecipes_old">();
  image_speed = 0;
  activation = false;
  usable = true;
}

void obj_button_selectRecipes_old::init_function() {
  if (const auto* panel = rt().first<obj_selectRecipes>()) {
    width = panel->buttonWidth;
    height = panel->buttonHeight;
  }
}

void obj_button_selectRecipes_old::replay() {
  pin_index = 0;
  stars_index = 0;
  expression_spr = keptSprite<"spr_selectRecipes_button_expression">();
  expression_index = 0;
}

void obj_button_selectRecipes_old::empty() {
  recipe.reset();
  count = 0;
  init_function();
}

void obj_button_selectRecipes_old::click_function() {
  selected = true;
  planGlobal.currentButton_selectRecipes = id();
  // The binder is opened from hide alone, so a press on a card while it is already sliding or open
  // can't restart it.
  if (auto* binder = rt().first<obj_selectRecipes_menu_old>())
    if (binder->StateMachine.is(PlanState::hide)) binder->StateMachine.change(PlanState::moveOut);
  play_sfx(keptSound<"sfx_UI_select">());
}

void obj_button_selectRecipes_old::step() {
  stepSlotAnimations(pin_index, stars_index, expression_spr, expression_index, recipe_offset_y);
  if (!activation || ui_input_blocked()) return;
  const double mx = ui_mouse_x(), my = ui_mouse_y();
  if (!usable || !point_in_rectangle(mx, my, x, y, x + width, y + height)) return;
  // Hover is not dropped when the pointer leaves a card, so the last one touched stays highlighted
  // until another takes over. The loop clears this card too, which is why hover is set after it.
  for (InstanceId c : planGlobal.buttonList_selectRecipes)
    if (auto* other = rt().get<obj_button_selectRecipes_old>(c)) other->hover = false;
  hover = true;
  if (auto* panel = rt().first<obj_selectRecipes>()) panel->select_index = index;
  if (ui_left_held()) click_function();
}

void obj_button_selectRecipes_old::endStep() {
  if (const auto* panel = rt().first<obj_selectRecipes>()) {
    // Placed again at the end of each step, so the card follows the panel's slide. Card 2 stands
    // 92 + 2 * 184 = 460 from the panel's left edge.
    x = panel->bgX + 92 + index * (24 + 160);
    y = panel->bgY + 84;
  }
}

void obj_button_selectRecipes_old::drawGui() {
  const double frame = selected || hover ? 1 : 0;
  if (!recipe) {
    if (sprite_index >= 0) draw_sprite_ext(sprite_index, usable ? frame : 2, x, y, 4, 4, 0, c_white, 1);
    return;
  }
  drawSlotContents(SlotContents{x, y, width, keptSprite<"spr_selectRecipes_button">(), recipe->sprite, expression_spr,
                                expression_index, recipe_offset_y, pin_index, stars_index, recipe->name, count,
                                recipe->price},
                   frame);
}

// --- complete button -------------------------------------------------------------------------

void obj_button_selectRecipes_complete::create() {
  sprite_index = keptSprite<"spr_button_selectRecipes_complete">();
  image_speed = 0;
  activation = false;
}

void obj_button_selectRecipes_complete::step() {
  if (!activation || dialogue_box_open()) {
    hover = false;
    return;
  }
  const int spr = sprite_index;
  // The sprite is drawn at four times its size, so the hit area is scaled alike and centred on x,
  // y. Without a sprite it is 64 by 64, reaching 32 to each side.
  const double w = spr >= 0 ? sprite_get_width(spr) * 4.0 : 64, h = spr >= 0 ? sprite_get_height(spr) * 4.0 : 64;
  hover = point_in_rectangle(ui_cursor_x(), ui_cursor_y(), x - w / 2, y - h / 2, x + w / 2, y + h / 2);
  const input::Devices* devices = input::Devices::currentPtr();
  const bool keyF = devices && devices->keyboard().pressed('F');
  if ((hover && ui_left_pressed()) || keyF) complete();
}

void obj_button_selectRecipes_complete::complete() {
  // A filled card writes the slot at its own index, so gaps survive: with cards 0 and 2 filled,
  // slot 1 keeps its default. The range check keeps the write inside the vector.
  std::vector<PlanSlot> slots(static_cast<std::size_t>(kPlanSlots));
  for (InstanceId c : planGlobal.buttonList_selectRecipes)
    if (auto* card = rt().get<obj_button_selectRecipes_old>(c); card && card->recipe && card->index >= 0 &&
                                                                card->index < kPlanSlots)
      slots[static_cast<std::size_t>(card->index)] = PlanSlot{card->recipe->key, card->count};
  shopGlobal.optionalRecipe = planFromSlots(slots);
  if (auto* panel = rt().first<obj_selectRecipes>()) panel->StateMachine.change(PlanState::moveIn);
  activation = false;
}

void obj_button_selectRecipes_complete::drawGui() {
  if (sprite_index >= 0) draw_sprite_ext(sprite_index, hover ? 1 : 0, x, y, 4, 4, 0, c_white, 1);
}

}  // namespace fw::game
