/*
 * Opening builds a details panel, a count picker, a back button, a scroll frame and one card per
 * recipe, and the slide then moves the page with the frame and back button following it. Once the
 * page is out, key presses move one index over the cards, and choosing a card runs that card's own
 * click callback. Sliding back destroys what was built and returns control to the board. The card
 * list, frame id and chosen recipe are shared through planGlobal, which the frame's draw callback
 * and the count update read. The slot being edited comes from
 * planGlobal.currentButton_selectRecipes, so it has to be set before moveOut is entered.
 */
#include "game/shop/plan/obj_selectRecipes_menu_old.hpp"

#include <algorithm>

#include "engine/gfx/draw.hpp"
#include "engine/runtime/named.hpp"
#include "game/core/audio/sfx.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/localisation.hpp"
#include "game/story/text_scale.hpp"
#include "game/shop/plan/obj_button_selectRecipes_menu_old.hpp"
#include "game/shop/plan/obj_button_selectRecipes_old.hpp"
#include "game/shop/plan/obj_selectRecipes_menu_details.hpp"
#include "game/shop/plan/plan_globals.hpp"
#include "game/shop/plan/plan_tables.hpp"
#include "game/shop/plan/plan_ui.hpp"
#include "game/ui/input/select_verbs.hpp"
#include "game/ui/widgets/obj_scrollable_frame_bartending.hpp"
#include "game/ui/widgets/scroll_frame_factories.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

namespace {

// The chosen recipe is a string id, or the number -1 for none; anything but a string becomes an
// empty string here, so callers only need to test empty().
std::string chosenRecipe() {
  const Value& v = planGlobal.selectedRecipe_selectRecipes;
  return v.isString() ? v.str() : std::string();
}

}  // namespace

obj_selectRecipes_menu_old::obj_selectRecipes_menu_old() {
  StateMachine.setLabel("StateMachine");
  StateMachine.add(PlanState::hide, {}, {}, {});
  StateMachine.add(
      PlanState::moveOut, [this] { enterMoveOut(); }, [this] { stepSlide(1); }, {});
  StateMachine.add(
      PlanState::activation, [this] { enterActivation(); }, [this] { stepActivation(); },
      [this] {
        // While a count chooser is out, its own keys are shown.
        drawPlanHints({{"hud_guide_PSCon_exit", "Back"},
                       {"hud_guide_PSCon_confirm", "Interact"},
                       {activation ? "hud_guide_PSCon_moveMenu" : "hud_guide_PSCon_selectQuantity", ""}},
                      UnknownPad::Keys);
      },
      [this] {
        if (auto* back = rt().get<obj_button_back_selectRecipes_menu>(button_back)) back->activation = false;
      });
  StateMachine.add(PlanState::moveIn, {}, [this] { stepSlide(-1); }, {});
}

void obj_selectRecipes_menu_old::create() {
  // The children's depths are offsets from this one, so it has to be set before moveOut creates
  // them.
  depth = planPanelDepth() - 3;
  bgX = kHidden;
  // A step of 1/30 per unit of Delta_time: when Delta_time is 1 at 60 steps a second, pos runs
  // from 0 to 1 in 30 steps.
  posSpd = 1.0 / (0.5 * 60);
  // Record cards are larger, so they sit two to a row with rows 248 apart. layout() reads these
  // fields, and with them the content height, key moves and scrolling follow.
  if (recordCards()) {
    buttonWidth = 180;
    buttonHeight = 244;
    buttonCountH = 2;
    buttonSpacingV = 248;
  }
  recipeList = catalogueRecipes();
  planGlobal.currentList_selectRecipes = recipeList;
  planGlobal.buttonList_recipe_selectRecipes.clear();
  planGlobal.selectedRecipe_selectRecipes = Value(-1);
  planGlobal.selectedButton_selectRecipes = -1;
  activation = true;
  StateMachine.change(PlanState::hide);
}

// Also covers a binder destroyed while still open; after a finished slide back, the card list is
// already empty and the ids are reset.
void obj_selectRecipes_menu_old::cleanUp() {
  for (InstanceId c : planGlobal.buttonList_recipe_selectRecipes) rt().destroy(c);
  planGlobal.buttonList_recipe_selectRecipes.clear();
  for (InstanceId made : {frame, button_back, details, picker}) rt().destroy(made);
  planGlobal.frame_selectRecipes = kNoInstance;
  recipeList.clear();
}

BinderLayout obj_selectRecipes_menu_old::layout() const { return BinderLayout{buttonCountH, buttonSpacingV}; }

// Gives null for an index outside the list, including the -1 of no selection, and for an id that
// no longer yields a card, so callers test the result.
OldBinderCard* obj_selectRecipes_menu_old::card(int i) const {
  const auto& list = planGlobal.buttonList_recipe_selectRecipes;
  if (i < 0 || i >= static_cast<int>(list.size())) return nullptr;
  return rt().get<OldBinderCard>(list[static_cast<std::size_t>(i)]);
}

// Null when no slot is being edited; callers then fall back to a count of 0 or skip the
// preselection.
obj_button_selectRecipes_old* obj_selectRecipes_menu_old::editedSlot() const {
  return rt().get<obj_button_selectRecipes_old>(planGlobal.currentButton_selectRecipes);
}

void obj_selectRecipes_menu_old::step() {
  if (const int hl = keptSprite<"spr_background_singleMenu_selected">(); hl >= 0) {
    // The sprite speed is taken as frames per second: a speed of 12 with Delta_time 1 advances 0.2
    // of a frame. This runs in every state, so the highlight's phase does not restart on opening.
    selected_frame_index += sprite_get_speed(hl) / 60 * coreGlobal.Delta_time;
    if (selected_frame_index >= sprite_get_number(hl)) selected_frame_index = 0;
  }
  StateMachine.step();
}

// --- opening, sliding and closing ------------------------------------------------------------

void obj_selectRecipes_menu_old::enterMoveOut() {
  // The board is hidden first, so it has left its active state before the binder's own controls
  // exist.
  if (auto* panel = rt().first<obj_selectRecipes>()) panel->StateMachine.change(PlanState::hide);
  const obj_button_selectRecipes_old* edited = editedSlot();

  auto* d = rt().create<obj_selectRecipes_menu_details>(0, 0, "Instances");
  d->depth = depth - 1;
  // Both choosers start from the count the edited slot already plans, so reopening a slot
  // continues from its present number.
  d->count = edited ? edited->count : 0;
  details = d->id();
  auto* p = rt().create<obj_button_selectCount_old>(0, 0, "Instances");
  p->depth = depth + 1;
  p->count = edited ? edited->count : 0;
  picker = p->id();

  auto* back = rt().create<obj_button_back_selectRecipes_menu>(0, 0, "Instances");
  back->depth = depth - 1;
  button_back = back->id();

  const double H = layout().contentHeight(cardCount());
  // The page is still at its hidden position, so the frame starts at x = -664 + 76 = -588 and is
  // carried in by place().
  frame = create_scrollable_frame_Bartending(H, bgX + kFrameX, bgY + kFrameY, kFrameW, kFrameH);
  planGlobal.frame_selectRecipes = frame;
  auto* f = rt().get<obj_scrollable_frame_bartending>(frame);
  if (f) {
    f->depth = depth - 1;
    f->title = loc("selectRecipes_menu_title");
    f->title_scale = storyTextScale(0.75);
  }

  // Cards are added in recipeList order, so a card's index, its place in the global list and its
  // recipe's place in recipeList agree. card(), hoverCard() and enterActivation() rely on that
  // match.
  planGlobal.buttonList_recipe_selectRecipes.clear();
  for (int i = 0; i < cardCount(); ++i) {
    OldBinderCard* c = recordCards() ? static_cast<OldBinderCard*>(
                                           rt().create<obj_button_selectRecipes_menu_old>(0, 0, "Instances"))
                                     : rt().create<obj_button_selectRecipes_menu_old_2>(0, 0, "Instances");
    c->depth = depth;
    c->index = i;
    c->menuID = recipeList[static_cast<std::size_t>(i)];
    c->scrool_frame = frame;
    c->init_function();
    planGlobal.buttonList_recipe_selectRecipes.push_back(c->id());
  }
  // Has to follow the card loop and the creation of the details panel, because it writes the
  // counts into both.
  ingredients_count_update();
  // The callback captures nothing and reads the global list on each call, so once that list is
  // cleared it draws no cards.
  if (f)
    f->set_contents([](double offset) {
      for (InstanceId c : planGlobal.buttonList_recipe_selectRecipes)
        if (auto* k = rt().get<OldBinderCard>(c)) k->draw_function(offset);
    });
  const int first = planGlobal.selectedButton_selectRecipes >= 0 ? planGlobal.selectedButton_selectRecipes : 0;
  scrollIntoView(first, layout().pitch);
  // Restarts the slide and puts the frame and back button at the page's place before the first
  // slide step.
  pos = 0;
  place();
}

// Opens input, then, if the edited slot already has a recipe, selects that card and runs its click
// as if the player had chosen it. An empty slot, or a recipe missing from recipeList, leaves the
// binder open with nothing preselected.
void obj_selectRecipes_menu_old::enterActivation() {
  if (auto* back = rt().get<obj_button_back_selectRecipes_menu>(button_back)) back->activation = true;
  takeInput(true);
  const obj_button_selectRecipes_old* edited = editedSlot();
  if (!edited || !edited->recipe) return;
  const auto at = std::find(recipeList.begin(), recipeList.end(), edited->recipe->key);
  if (at == recipeList.end()) return;
  const int i = static_cast<int>(at - recipeList.begin());
  hoverCard(i);
  if (OldBinderCard* c = card(i)) {
    c->inMenu = false;
    c->click_function();
  }
}

// A dir of 1 slides out and -1 slides back. bgX runs linearly from -664 to 32, so pos 0.5 gives
// -664 + 696 * 0.5 = -316. The clamp makes pos land exactly on 0 or 1, and the children are placed
// before the state changes, since finishing the slide back destroys them.
void obj_selectRecipes_menu_old::stepSlide(double dir) {
  pos = std::clamp(pos + dir * posSpd * coreGlobal.Delta_time, 0.0, 1.0);
  bgX = kHidden + (kShown - kHidden) * pos;
  place();
  if (dir > 0 && pos >= 1) StateMachine.change(PlanState::activation);
  if (dir < 0 && pos <= 0) finishMoveIn();
}

// The frame and back button are separate instances with their own coordinates, so they have to be
// moved whenever bgX changes. Without a back sprite a height of 16 is used, giving y = 68 + 2 * 16
// = 100.
void obj_selectRecipes_menu_old::place() {
  if (auto* f = rt().get<obj_scrollable_frame_bartending>(frame)) f->update_position(bgX + kFrameX, bgY + kFrameY);
  if (Instance* back = rt().find(button_back)) {
    const int spr = keptSprite<"spr_button_back_bartending_makeStation">();
    back->x = bgX + 544;
    back->y = bgY + 2 * (spr >= 0 ? sprite_get_height(spr) : 16.0);
  }
}

// Hands input back to the board and undoes enterMoveOut. The confirm button is switched off before
// its panel is destroyed, and each id is reset after its instance is destroyed so that later
// lookups do not use a stale one.
void obj_selectRecipes_menu_old::finishMoveIn() {
  for (InstanceId c : planGlobal.buttonList_selectRecipes)
    if (auto* slot = rt().get<obj_button_selectRecipes_old>(c)) slot->selected = false;
  if (auto* panel = rt().first<obj_selectRecipes>()) panel->StateMachine.change(PlanState::activation);
  if (auto* d = rt().get<obj_selectRecipes_menu_details>(details)) d->button_confirm.activation = false;
  for (InstanceId made : {details, picker, button_back}) rt().destroy(made);
  details = picker = button_back = kNoInstance;
  for (InstanceId c : planGlobal.buttonList_recipe_selectRecipes) rt().destroy(c);
  planGlobal.buttonList_recipe_selectRecipes.clear();
  rt().destroy(frame);
  frame = kNoInstance;
  planGlobal.frame_selectRecipes = kNoInstance;
  // Clears the choice, so the next opening scrolls to the first card unless a selection is set
  // beforehand.
  planGlobal.selectedRecipe_selectRecipes = Value(-1);
  planGlobal.selectedButton_selectRecipes = -1;
  select_index = -1;
  StateMachine.change(PlanState::hide);
}

// --- selection -------------------------------------------------------------------------------

void obj_selectRecipes_menu_old::takeInput(bool on) {
  // The binder's flag and the frame's flag are set together, so both stop and resume as one when a
  // chooser takes over the keys.
  activation = on;
  if (auto* f = rt().get<obj_scrollable_frame_bartending>(frame)) f->activation = on;
}

// Each card's flag is set from the comparison, so the previous hover is cleared in the same pass;
// -1 clears all of them.
void obj_selectRecipes_menu_old::hoverCard(int i) {
  for (InstanceId c : planGlobal.buttonList_recipe_selectRecipes)
    if (auto* k = rt().get<OldBinderCard>(c)) k->hover = k->index == i;
  select_index = i;
}

// Does nothing without a frame or for index -1. It uses the frame's real height and content
// height, so the ratio matches what the frame scrolls.
void obj_selectRecipes_menu_old::scrollIntoView(int i, double pitch) {
  auto* f = rt().get<obj_scrollable_frame_bartending>(frame);
  if (!f || i < 0) return;
  f->scroll_ratio_y =
      binderRatioShowing(f->scroll_ratio_y, layout().rowOf(i), pitch, f->height, f->contentHeight());
}

// Builds one passable entry per recipe, a missing card counting as not passable, so positions
// match card indices. binderMove returns an index even when nothing is passable, hence the early
// return while no card can be chosen.
void obj_selectRecipes_menu_old::moveSelection(BinderMove move) {
  std::vector<bool> passable;
  bool someChoosable = false;
  for (int i = 0; i < cardCount(); ++i) {
    const OldBinderCard* c = card(i);
    passable.push_back(c && c->passable());
    someChoosable = someChoosable || (c && c->choosable());
  }
  if (!someChoosable) return;
  const int to = binderMove(select_index, move, passable, layout().perRow);
  hoverCard(to);
  scrollIntoView(to, layout().pitch);
}

// One direction is taken per step, Down before Up, Right and Left. Interact is read after the
// move, so pressing both in one step acts on the newly selected card.
void obj_selectRecipes_menu_old::stepActivation() {
  if (!activation || ui_input_blocked()) return;
  if (selectPressed("Down_Select")) moveSelection(BinderMove::Down);
  else if (selectPressed("Up_Select")) moveSelection(BinderMove::Up);
  else if (selectPressed("Right_Select")) moveSelection(BinderMove::Right);
  else if (selectPressed("Left_Select")) moveSelection(BinderMove::Left);
  if (verbPressed("Interact") && select_index >= 0)
    if (OldBinderCard* c = card(select_index); c && c->click_function) c->click_function();
}

// --- remaining counts --------------------------------------------------------------------------

int obj_selectRecipes_menu_old::countBeingChosen() const {
  // Only a chooser that is out counts, the picker being asked first. With neither out the result
  // is 0, so a recipe merely shown uses up nothing.
  if (const auto* p = rt().get<obj_button_selectCount_old>(picker); p && p->out()) return p->count;
  if (const auto* d = rt().get<obj_selectRecipes_menu_details>(details); d && d->out()) return d->count;
  return 0;
}

// The edited slot is left out of the other slots' use because the chooser's count replaces its
// planned count; including both would subtract the same drinks twice.
void obj_selectRecipes_menu_old::ingredients_count_update() {
  const obj_button_selectRecipes_old* edited = editedSlot();
  std::vector<RecipeUse> others;
  for (InstanceId c : planGlobal.buttonList_selectRecipes) {
    const auto* slot = rt().get<obj_button_selectRecipes_old>(c);
    if (slot && slot != edited && slot->recipe) others.push_back(RecipeUse{planConsumables(slot->recipe->key), slot->count});
  }
  const std::string recipe = chosenRecipe();
  RecipeUse shown;
  if (!recipe.empty()) shown = RecipeUse{planConsumables(recipe), countBeingChosen()};
  RemainingCounts remaining(shown, others);
  for (InstanceId c : planGlobal.buttonList_recipe_selectRecipes)
    if (auto* k = rt().get<OldBinderCard>(c)) {
      // Rebuilt with one entry per consumable in the same order, duplicates included, the pairing
      // by position that countPlusOne expects.
      k->count.clear();
      for (const std::string& id : k->ingredients_consumables) k->count.push_back(remaining(id));
    }
  if (auto* d = rt().get<obj_selectRecipes_menu_details>(details)) {
    // Every position starts uncounted, and only non-empty Bottom ingredients are marked, so the
    // others do not limit countMax.
    d->ingredientsCount.assign(d->ingredients.size(), PositionCount{});
    for (std::size_t i = 0; i < d->ingredients.size(); ++i) {
      const std::string& id = d->ingredients[i];
      if (!id.empty() && planIngredientCell(id, "Type") == "Bottom") d->ingredientsCount[i] = PositionCount{true, remaining(id)};
    }
  }
}

// --- drawing -------------------------------------------------------------------------------------

void obj_selectRecipes_menu_old::drawGui() {
  // Outside hide the page goes down first and the state's own drawing on top. A missing page
  // sprite skips only the page.
  if (StateMachine.is(PlanState::hide)) return;
  if (const int bg = keptSprite<"spr_background_menu">(); bg >= 0) draw_sprite_ext(bg, 0, bgX, bgY, 4, 4, 0, c_white, 1);
  StateMachine.draw();
}

// --- back button ---------------------------------------------------------------------------------

void obj_button_back_selectRecipes_menu::create() {
  // Animation is stopped because drawGui picks the frame from the pointer state.
  sprite_index = keptSprite<"spr_button_back_bartending_makeStation">();
  image_speed = 0;
  activation = false;
}

void obj_button_back_selectRecipes_menu::step() {
  auto* b = rt().first<obj_selectRecipes_menu_old>();
  // Both flags are needed: the binder's drops while a chooser has the keys, the button's own stays
  // off until the slide out ends. Hover is cleared so the button does not stay lit while blocked.
  if (!b || !b->activation || !activation || ui_input_blocked()) {
    hover = false;
    return;
  }
  const int spr = sprite_index;
  // The hit box matches the fourfold drawing scale and is centred on x, y: a 20 by 16 sprite gives
  // 80 by 64. Without a sprite it is 64 by 64.
  const double w = spr >= 0 ? sprite_get_width(spr) * 4.0 : 64, h = spr >= 0 ? sprite_get_height(spr) * 4.0 : 64;
  hover = point_in_rectangle(ui_cursor_x(), ui_cursor_y(), x - w / 2, y - h / 2, x + w / 2, y + h / 2);
  // The Back key works wherever the pointer is; only the mouse press needs the hover.
  if ((hover && ui_left_pressed()) || verbPressed("Back")) {
    b->StateMachine.change(PlanState::moveIn);
    activation = false;
    play_sfx(keptSound<"sfx_selection_complete">());
  }
}

void obj_button_back_selectRecipes_menu::drawGui() {
  if (sprite_index < 0) return;
  const double frame = hover ? (ui_left_held() ? 2 : 1) : 0;
  draw_sprite_ext(sprite_index, frame, x, y, 4, 4, 0, c_white, 1);
}

}  // namespace fw::game
