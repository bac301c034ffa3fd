/*
 * Drives the plan panel from its slide in to its own destruction, for both the current board and
 * the earlier one. The state machine decides what runs: entering moveOut builds the cards from
 * shopGlobal.optionalRecipe, activation lets them take input, and moveIn ends by destroying the
 * cards, the menus and the panel. Cards are shared through planGlobal.buttonList_selectRecipes,
 * where a card's position equals its index. The plan has to be written before moveIn starts, since
 * the cards are gone afterwards and destroyEvent reads the plan to choose the closing dialogue.
 */
#include "game/shop/plan/obj_selectRecipes.hpp"

#include <algorithm>

#include "engine/gfx/draw.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/object.hpp"
#include "game/core/audio/sfx.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/game/obj_game.hpp"
#include "game/core/globals.hpp"
#include "game/shop/plan/obj_button_selectRecipes.hpp"
#include "game/shop/plan/obj_button_selectRecipes_old.hpp"
#include "game/shop/plan/obj_selectRecipes_menu_old.hpp"
#include "game/shop/plan/obj_selectRecipes_menu.hpp"
#include "game/shop/plan/plan_globals.hpp"
#include "game/shop/plan/plan_rules.hpp"
#include "game/shop/plan/plan_tables.hpp"
#include "game/shop/plan/plan_ui.hpp"
#include "game/shop/preparation/obj_beveragesShop_ui.hpp"
#include "game/shop/preparation/par_button_beveragesShop.hpp"
#include "game/shop/shop_globals.hpp"
#include "game/story/story_globals.hpp"
#include "game/ui/input/touch_layouts.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

namespace {

// Stricter than the row test used for the earlier board: a recipe that has a row but may not be
// shown is left out here.
bool isRecipeId(const std::string& id) { return isPlanRecipeRow(id) && recipeShowable(id); }

// Gives null for an earlier board's card, so loops using it pass over those cards.
obj_button_selectRecipes* slotCard(InstanceId id) { return rt().get<obj_button_selectRecipes>(id); }

// The preparation room's interface root, which remembers that the opening guide line was
// shown (nullptr in rooms without one).
obj_beveragesShop_ui* preparationRoot() { return rt().first<obj_beveragesShop_ui>(); }

}  // namespace

// The order matters: the panel's create empties the shared card list and rests in hide, the
// catalogue is made next, and only then does moveOut build the cards and start the slide.
obj_selectRecipes* openRecipePlan() {
  auto* panel = rt().create<obj_selectRecipes>(0, 0, "Instances");
  rt().create<obj_selectRecipes_menu>(0, 0, "Instances");
  panel->StateMachine.change(PlanState::moveOut);
  return panel;
}

// The handlers test earlier when they run, not here, because the flag still has its default while
// the constructor runs.
obj_selectRecipes::obj_selectRecipes() {
  StateMachine.setLabel("StateMachine");
  StateMachine.add(PlanState::hide, {}, {}, [this] { drawBackground(); });
  StateMachine.add(
      PlanState::moveOut, [this] { enterMoveOut(); }, [this] { stepSlide(1); }, [this] { drawBackground(); });
  StateMachine.add(
      PlanState::activation,
      [this] { setSlotsActive(true); },
      [this] {
        if (!earlier) stepActivation();
      },
      [this] {
        drawBackground();
        if (earlier) {
          drawPlanHints({{"hud_guide_PSCon_confirm", "Interact"}}, UnknownPad::Keys);
          return;
        }
        drawPlanHints({{"hud_guide_PSCon_exit", "Back"},
                       {"hud_guide_PSCon_clear", "Ing_Clear"},
                       {"hud_guide_PSCon_confirm", "Interact"},
                       {"hud_guide_PSCon_move", ""}},
                      UnknownPad::Keys);
      },
      [this] { setSlotsActive(false); });
  StateMachine.add(PlanState::moveIn, {}, [this] { stepSlide(-1); }, [this] { drawBackground(); });
}

void obj_selectRecipes::create() {
  depth = planPanelDepth();
  bgX = (coreGlobal._gui_W - Width) / 2;
  // The panel starts exactly its own height above the top edge and ends centred. With an interface
  // height of 720 it travels from -496 to (720 - 496) / 2 = 112.
  bgYStart = -Height;
  bgYEnd = (coreGlobal._gui_H - Height) / 2;
  bgY = bgYStart;
  // Share of the slide covered per step at a Delta_time of 1: 0.5 s gives 1 / 30, so thirty steps.
  posSpd = 1.0 / (moveTime * 60);
  planGlobal.buttonList_selectRecipes.clear();
  planGlobal.currentButton_selectRecipes = kNoInstance;
  StateMachine.change(PlanState::hide);
  // World and clock stand still while the panel is open; the clock flag itself stays.
  coreGlobal.gamePause = true;
  guideUI_2 = false;
  virtualButton_create_selected();
  if (earlier) {
    rt().create<obj_selectRecipes_menu_old>(0, 0, "Instances");
    StateMachine.change(PlanState::moveOut);
  }
}

void obj_selectRecipes::setSlotsActive(bool on) {
  if (auto* back = rt().get<obj_button_back_selectRecipes>(button_back)) back->activation = on;
  if (auto* done = rt().get<obj_button_selectRecipes_complete>(button_complete)) done->activation = on;
  // The list holds cards of one kind or the other, so both lookups are tried and the one that
  // doesn't match gives null. This also runs when activation is left, which stops the cards taking
  // clicks while the catalogue is open.
  for (InstanceId c : planGlobal.buttonList_selectRecipes) {
    if (auto* card = slotCard(c)) card->activation = on;
    if (auto* card = rt().get<obj_button_selectRecipes_old>(c)) card->activation = on;
  }
}

void obj_selectRecipes::buildEarlierSlots() {
  auto* complete = rt().create<obj_button_selectRecipes_complete>(0, 0, "Instances");
  complete->depth = depth - 1;
  button_complete = complete->id();
  planGlobal.buttonList_selectRecipes.clear();
  for (int i = 0; i < buttonCountMax; ++i) {
    auto* card = rt().create<obj_button_selectRecipes_old>(0, 0, "Instances");
    card->depth = depth - 1;
    card->index = i;
    const PlanSlot slot = planSlotAt(shopGlobal.optionalRecipe, i, isPlanRecipeRow);
    if (!slot.empty()) card->recipe = recipeRecordOf(slot.recipe);
    // A slot whose id gave no record gets a count of 0, so an empty card doesn't carry a leftover
    // number.
    card->count = card->recipe ? slot.count : 0;
    card->init_function();
    planGlobal.buttonList_selectRecipes.push_back(card->id());
  }
}

void obj_selectRecipes::step() {
  // The faces of all filled slots share one looping frame.
  if (const int loop = keptSprite<"spr_selectRecipes_button_expression_loop">(); loop >= 0) {
    // The frame is held at the last one before it wraps. With 8 frames, 6.9 plus 0.2 is capped at
    // 7, and the next step starts again at 0.
    const double last = sprite_get_number(loop) - 1;
    if (expression_loop_index >= last) expression_loop_index = 0;
    else expression_loop_index = std::min(last, expression_loop_index + sprite_get_speed(loop) / 60 * coreGlobal.Delta_time);
  }
  StateMachine.step();
}

void obj_selectRecipes::drawGui() { StateMachine.draw(); }

void obj_selectRecipes::destroyEvent() {
  coreGlobal.gamePause = false;
  if (auto* g = rt().first<obj_game>()) g->pauseable = true;  // at once, not through the game's alarm
  // The preparation room's shop buttons come back on their first frame.
  if (const int buttons = keptObject<"par_button_beveragesShop">(); buttons >= 0)
    rt().forEach(buttons, [](Instance& b) {
      b.image_index = 0;
      if (auto* button = dynamic_cast<par_button_beveragesShop*>(&b)) button->activation = true;
    });
  // Filled plan entries are arrays, so one array is enough to count as planned.
  const auto& plan = shopGlobal.optionalRecipe;
  const bool planned = std::any_of(plan.begin(), plan.end(), [](const Value& v) { return v.isArray(); });
  // The manager's next word belongs to the first day's lesson in the shop's own preparation
  // room; the older board behind the older door is not part of it.
  if (!earlier && storyGlobal.guide && planned && !guideUI_2 && !room_transition_running() &&
      !storyGlobal.guideUI_beveragesShop_2) {
    openDialogueBox("BeveragesShop_manager_firstday11");
    guideUI_2 = true;
  }
  virtualButton_create();
}

// finishMoveIn has already emptied the list on the usual way out; this covers a panel that is
// destroyed any other way.
void obj_selectRecipes::cleanUp() { planGlobal.buttonList_selectRecipes.clear(); }

void obj_selectRecipes::enterMoveOut() {
  pos = 0;
  moveTime = 0.5;
  posSpd = 1.0 / (moveTime * 60);
  if (earlier) {
    buildEarlierSlots();
    update_position_selectRecipes();
    return;
  }
  auto* back = rt().create<obj_button_back_selectRecipes>(0, 0, "Instances");
  back->depth = depth - 1;
  button_back = back->id();
  planGlobal.buttonList_selectRecipes.clear();
  // Cards are appended in index order, and stepActivation and clearChosen rely on that when they
  // use select_index as a position in the list.
  for (int i = 0; i < buttonCountMax; ++i) {
    auto* card = rt().create<obj_button_selectRecipes>(0, 0, "Instances");
    card->depth = depth - 1;
    card->index = i;
    const PlanSlot slot = planSlotAt(shopGlobal.optionalRecipe, i, isRecipeId);
    card->menuID = slot.recipe;
    card->count = slot.count;
    card->init_function();
    planGlobal.buttonList_selectRecipes.push_back(card->id());
  }
  pos = 0;
  moveTime = 0.5;
  posSpd = 1.0 / (moveTime * 60);
  update_position_selectRecipes();
}

void obj_selectRecipes::update_position_selectRecipes() {
  // This button's x, y is its centre, so half its drawn size is taken off along with the margins.
  // At the fallback size of 64 it stands at 1088 - 32 - 24 = 1032 across and 496 - 32 - 16 = 448
  // down.
  if (Instance* complete = rt().find(button_complete)) {
    const int spr = complete->sprite_index;
    const double w = spr >= 0 ? sprite_get_width(spr) * 4.0 : 64, h = spr >= 0 ? sprite_get_height(spr) * 4.0 : 64;
    complete->x = bgX + Width - w / 2 - 24;
    complete->y = bgY + Height - h / 2 - 16;
  }
  if (Instance* back = rt().find(button_back)) {
    const int spr = back->sprite_index >= 0 ? back->sprite_index.get()
                                            : keptSprite<"spr_button_back_bartending_makeStation">();
    const double w = spr >= 0 ? sprite_get_width(spr) * 4.0 : 64, h = spr >= 0 ? sprite_get_height(spr) * 4.0 : 64;
    back->x = bgX + Width - w;
    back->y = bgY + h / 2;
  }
  // The earlier cards are skipped here; they place themselves in their own endStep.
  for (InstanceId c : planGlobal.buttonList_selectRecipes)
    if (auto* card = slotCard(c)) {
      card->x = bgX + 92 + card->index * 184;
      card->y = bgY + 84;
    }
}

// dir is +1 to slide in and -1 to slide out. Clamping pos makes both ends exact, so the end tests
// can't be missed: from -496 to 112, a pos of 0.5 puts the panel at -192.
void obj_selectRecipes::stepSlide(double dir) {
  pos = std::clamp(pos + dir * posSpd * coreGlobal.Delta_time, 0.0, 1.0);
  bgY = bgYStart + (bgYEnd - bgYStart) * pos;
  update_position_selectRecipes();
  if (dir > 0 && pos >= 1) {
    obj_beveragesShop_ui* root = preparationRoot();
    if (storyGlobal.guide && root && !root->guideUI_selectRecipes && !room_transition_running() &&
        !storyGlobal.guideUI_beveragesShop_2) {
      openDialogueBox("BeveragesShop_manager_firstday9");
      // The flag is kept on the room's root, not on this panel, because a panel lasts for one
      // opening and the line would otherwise repeat at the next.
      root->guideUI_selectRecipes = true;
    }
    StateMachine.change(PlanState::activation);
  }
  if (dir < 0 && pos <= 0) finishMoveIn();
}

void obj_selectRecipes::finishMoveIn() {
  rt().destroy(button_back);
  button_back = kNoInstance;
  rt().destroy(button_complete);
  button_complete = kNoInstance;
  // Ids are gathered first and destroyed afterwards, so instances aren't removed while each is
  // still walking them.
  std::vector<InstanceId> binders;
  rt().each<obj_selectRecipes_menu_old>([&](obj_selectRecipes_menu_old& m) { binders.push_back(m.id()); });
  for (InstanceId m : binders) rt().destroy(m);
  for (InstanceId c : planGlobal.buttonList_selectRecipes) rt().destroy(c);
  planGlobal.buttonList_selectRecipes.clear();
  planGlobal.currentButton_selectRecipes = kNoInstance;
  select_index = -1;
  std::vector<InstanceId> menus;
  rt().each<obj_selectRecipes_menu>([&](obj_selectRecipes_menu& m) { menus.push_back(m.id()); });
  for (InstanceId m : menus) rt().destroy(m);
  // The panel goes last, once the shared list and ids are reset, because destroying it leads to
  // destroyEvent and cleanUp.
  rt().destroy(id());
}

void obj_selectRecipes::highlight(int i) {
  for (InstanceId c : planGlobal.buttonList_selectRecipes)
    if (auto* card = slotCard(c)) card->hover = card->index == i;
  select_index = i;
}

void obj_selectRecipes::stepActivation() {
  if (ui_input_blocked()) return;
  if (selectPressed("Right_Select")) {
    highlight(stepSlot(select_index, +1));
    play_sfx(keptSound<"sfx_UI_hover">());
  } else if (selectPressed("Left_Select")) {
    highlight(stepSlot(select_index, -1));
    play_sfx(keptSound<"sfx_UI_hover">());
  }
  // With no slot chosen, select_index is -1 and the press does nothing here. After a handled press
  // the return keeps a clear in the same step from emptying the slot just opened.
  if (verbPressed("Interact") && select_index >= 0) {
    const auto& list = planGlobal.buttonList_selectRecipes;
    if (select_index < static_cast<int>(list.size()))
      if (auto* card = slotCard(list[static_cast<std::size_t>(select_index)]); card && card->click_function)
        card->click_function();
    return;
  }
  if (verbPressed("Ing_Clear")) clearChosen();
}

// Empties the card only; the day's plan keeps the old entry until writePlan runs. The sound plays
// even when no slot is chosen or the card isn't usable.
void obj_selectRecipes::clearChosen() {
  const auto& list = planGlobal.buttonList_selectRecipes;
  if (select_index >= 0 && select_index < static_cast<int>(list.size()))
    if (auto* card = slotCard(list[static_cast<std::size_t>(select_index)]); card && card->usable) card->empty();
  play_sfx(keptSound<"sfx_UI_select">());
}

void obj_selectRecipes::writePlan() {
  // Slots are filled by card index, not in list order, so an empty card between two filled ones
  // leaves its slot at the default.
  std::vector<PlanSlot> slots(static_cast<std::size_t>(buttonCountMax));
  for (InstanceId c : planGlobal.buttonList_selectRecipes)
    if (auto* card = slotCard(c); card && card->filled() && card->index >= 0 && card->index < buttonCountMax)
      slots[static_cast<std::size_t>(card->index)] = PlanSlot{card->menuID, card->count};
  shopGlobal.optionalRecipe = planFromSlots(slots);
  StateMachine.change(PlanState::moveIn);
  play_sfx(keptSound<"sfx_selection_complete">());
}

void obj_selectRecipes::drawBackground() {
  if (const int bg = keptSprite<"spr_background_selectRecipes">(); bg >= 0) {
    draw_sprite_ext(bg, 0, bgX, bgY, 4, 4, 0, c_white, 1);
    return;
  }
  // Without the background sprite a plain rounded panel of the same size is drawn; the colour is
  // set back to white because later drawing shares it.
  draw_set_colour(make_colour_rgb(250, 236, 214));
  draw_roundrect_ext(bgX, bgY, bgX + Width, bgY + Height, 24, 24, false);
  draw_set_colour(c_white);
}

}  // namespace fw::game
