/*
 * Runs the recipe room's menu panel from the click on the cup to the start of making a drink. The
 * cup sends the menu into moveOut, which creates cards, bar and buttons and slides them out; in
 * activation a chosen card writes drinksGlobal.selectedRecipe and make() hands over to the
 * station, while the back button slides the panel away and removes its parts. A few cards serve
 * the whole recipe list: buttonOffset is the first recipe shown and select_index the slot picked.
 * The card ids are shared with the layout code through drinksGlobal.buttonList_recipe.
 */
#include "game/drinks/room/menu.hpp"

#include <algorithm>

#include "engine/collision/instance_collision.hpp"
#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/named.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/core/audio/sfx.hpp"
#include "game/core/game/obj_game.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/localisation.hpp"
#include "game/drinks/drinks_globals.hpp"
#include "game/drinks/room/layout.hpp"
#include "game/drinks/room/room_common.hpp"
#include "game/drinks/room/station.hpp"
#include "game/drinks/sim/recipe_data.hpp"
#include "game/shop/business/shop_travel.hpp"
#include "game/shop/shop_globals.hpp"
#include "game/story/story_globals.hpp"
#include "game/story/text_scale.hpp"
#include "game/town/player/obj_player.hpp"
#include "game/ui/input/touch_layouts.hpp"
#include "game/ui/ui_globals.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

namespace {

template <typename T>
T* first() {
  return rt().first<T>();
}

obj_button_recipe* card(InstanceId id) { return rt().get<obj_button_recipe>(id); }

void setActivation(InstanceId id, bool on) {
  if (Instance* in = rt().find(id)) in->setVar("activation", on);
}

void setPauseable(bool on) {
  if (auto* g = first<obj_game>()) g->pauseable = on;
}

// A centred sprite's rectangle at scale 4 holds the cursor.
bool overCentred(int sprite, double x, double y) {
  if (sprite < 0) return false;
  const double w = sprite_get_width(sprite) * 4.0, h = sprite_get_height(sprite) * 4.0;
  return point_in_rectangle(ui_cursor_x(), ui_cursor_y(), x - w / 2, y - h / 2, x + w / 2, y + h / 2);
}

}  // namespace

// --- the menu ------------------------------------------------------------------------------------

obj_bartending_menu::obj_bartending_menu() {
  StateMachine_menu.setLabel("StateMachine_menu");
  // This state still draws the panel. make() enters it with the panel slid out and its parts
  // alive, while finishMoveIn() enters it after destroying them.
  StateMachine_menu.add(
      PanelState::hide, {}, {}, [this] { drawPanel(); });
  StateMachine_menu.add(
      PanelState::moveOut, [this] { enterMoveOut(); }, [this] { stepSlide(1); }, [this] { drawPanel(); });
  StateMachine_menu.add(
      PanelState::activation,
      [this] {
        // The back button comes on with the state, but the make button waits for choose() to mark
        // a card.
        activation = true;
        setActivation(button_back, true);
        if (storyGlobal.guide && !guideUI_2) {
          openDialogue("BeveragesShop_manager_firstday3");
          guideUI_2 = true;
        }
      },
      [this] {
        if (ui_input_blocked()) return;
        if (selectPressed("Down_Select")) pageDown();
        else if (selectPressed("Up_Select")) pageUp();
        // selectedRecipe holds the number -4 while nothing is picked and a recipe id string
        // afterwards, so its type is the test.
        if (verbPressed("Interact") && !drinksGlobal.selectedRecipe.isNumber()) make();
      },
      [this] {
        drawPanel();
        drawKeyHints({{"hud_guide_PSCon_exit", "Back"}, {"hud_guide_PSCon_confirm", "Interact"},
                      {"hud_guide_PSCon_move", ""}});
      },
      [this] {
        activation = false;
        setActivation(button_make, false);
        setActivation(button_back, false);
      });
  StateMachine_menu.add(
      PanelState::moveIn, {}, [this] { stepSlide(-1); }, [this] { drawPanel(); });
}

// roomEnd() undoes what is changed here: timeFlow, both HUD flags, pausing and the touch layout. A
// global setting added here needs its counterpart there.
void obj_bartending_menu::create() {
  depth = kDepthMenu;
  coreGlobal.timeFlow = false;
  uiGlobal.HUD = false;
  uiGlobal.HUD_taskbar = false;
  const int panel = keptSprite<"spr_background_menu">();
  bgWidth = panel >= 0 ? sprite_get_width(panel) * 4.0 : 600;
  bgHeight = panel >= 0 ? sprite_get_height(panel) * 4.0 : 592;
  posSpd = 1.0 / (moveTime * 60);
  milkTeaList = milkTeaRecipes();
  if (milkTeaList.empty()) log::debug("BeveragesShop_Menu.csv: no \"MilkTea\" row; the recipe menu opens empty");
  drinksGlobal.buttonList_recipe.clear();
  drinksGlobal.selectedRecipe = Value(-4);
  select_index = -1;
  StateMachine_menu.change(PanelState::hide);
  setPauseable(false);
  virtualButton_create_selected();
}

void obj_bartending_menu::step() {
  if (!init) {
    init = true;
    rt().deactivateObject(obj_player::objectIndex());
    if (const int light = objects().findQuiet("obj_lighting"); light >= 0) rt().deactivateObject(light);
  }
  if (storyGlobal.guide && !room_transition_running() && !guideUI_1) {
    openDialogue("BeveragesShop_manager_firstday2");
    guideUI_1 = true;
  }
  if (const int hl = keptSprite<"spr_background_singleMenu_selected">(); hl >= 0) {
    // The highlight's speed is taken as frames per second: a speed of 6 advances the frame by 0.1
    // per step at a Delta_time of 1. The selected card reads this counter when it draws, so the
    // animation runs on when the selection moves.
    selected_frame_index += sprite_get_speed(hl) / 60 * coreGlobal.Delta_time;
    if (selected_frame_index >= sprite_get_number(hl)) selected_frame_index = 0;
  }
  StateMachine_menu.step();
}

void obj_bartending_menu::roomEnd() {
  if (const int light = objects().findQuiet("obj_lighting"); light >= 0) rt().activateObject(light);
  coreGlobal.timeFlow = true;
  uiGlobal.HUD = true;
  uiGlobal.HUD_taskbar = true;
  setPauseable(true);
  virtualButton_create();
  // The town player was put to sleep on the first step; wake it standing, so the next
  // room's manager finds an active one instead of adding a second player beside it.
  rt().activateObject(obj_player::objectIndex());
  rt().each<obj_player>([](obj_player& p) { p.setState(obj_player::State::idle); });
}

void obj_bartending_menu::cleanUp() {
  milkTeaList.clear();
  drinksGlobal.buttonList_recipe.clear();
}

// Fills the visible slots from buttonOffset on: slot 1 at offset 2 shows recipe 3, counted from 0.
// Cards already there are reused, and a slot whose card is gone gets a new one in the same place
// of the list. With fewer recipes than buttonCount, only that many slots are filled.
void obj_bartending_menu::init_buttons() {
  const int n = recipeCount();
  auto& list = drinksGlobal.buttonList_recipe;
  for (int i = 0; i < buttonCount && i < n; ++i) {
    obj_button_recipe* b = i < static_cast<int>(list.size()) ? card(list[static_cast<std::size_t>(i)]) : nullptr;
    if (!b) {
      b = rt().create<obj_button_recipe>(bgX + buttonX, bgY + buttonY + buttonHeight * i, "Instances");
      b->parent_activation = id();
      if (i < static_cast<int>(list.size())) list[static_cast<std::size_t>(i)] = b->id();
      else list.push_back(b->id());
    }
    // index is the slot on screen, not the recipe's place in the list; choose() and
    // move_function() depend on that.
    b->index = i;
    const int at = i + buttonOffset;
    b->menuID = at < n ? milkTeaList[static_cast<std::size_t>(at)] : std::string();
    b->init_function();
  }
}

// slot is a place on screen; one outside the list, as happens when there are no recipes, does
// nothing.
void obj_bartending_menu::choose(int slot) {
  auto& list = drinksGlobal.buttonList_recipe;
  if (slot < 0 || slot >= static_cast<int>(list.size())) return;
  obj_button_recipe* b = card(list[static_cast<std::size_t>(slot)]);
  if (!b) return;
  if (!b->Selected) {
    play_sfx(keptSound<"sfx_UI_select">());
    unselectCards();
    b->Selected = true;
    select_index = b->index;
    setActivation(button_make, true);
  }
  // Set even when the card was selected already: scrolling puts another recipe into the same slot,
  // so its menuID may have changed.
  drinksGlobal.selectedRecipe = Value(b->menuID);
}

void obj_bartending_menu::unselectCards() {
  for (InstanceId c : drinksGlobal.buttonList_recipe)
    if (obj_button_recipe* b = card(c)) b->Selected = false;
}

// Brings the bar into line after the keys have moved the offset. When the bar itself scrolls, its
// callbacks copy page into buttonOffset instead.
void obj_bartending_menu::syncBar() {
  if (auto* b = rt().get<par_scrollable_bar>(bar)) {
    b->page = buttonOffset;
    b->barY = b->page * b->pageHeight;
  }
}

// With seven recipes and three cards, last is 4. From slot 2 at offset 1 the list moves to offset
// 2 and slot 2 stays picked, now recipe 4; at offset 4 it wraps to offset 0, slot 0. With nothing
// picked select_index is -1 and slot 0 is taken. With fewer recipes than cards the second test
// wraps after the last filled slot.
void obj_bartending_menu::pageDown() {
  const int n = recipeCount();
  const int last = std::max(0, n - buttonCount);
  if (select_index + 1 > buttonCount - 1 || select_index + 1 > n - 1) {
    if (buttonOffset + 1 <= last) {
      ++buttonOffset;
      init_buttons();
      choose(select_index);
    } else {
      buttonOffset = 0;
      init_buttons();
      choose(0);
    }
    syncBar();
  } else {
    choose(select_index + 1);
  }
}

// Mirrors pageDown(): slot 0 at offset 0 wraps to the last recipe, which for seven recipes and
// three cards is offset 4, slot 2. The max and min keep the slot valid when nothing was picked or
// recipes are fewer than cards; with none at all, choose(-1) returns at once.
void obj_bartending_menu::pageUp() {
  const int n = recipeCount();
  if (select_index - 1 < 0) {
    if (buttonOffset - 1 >= 0) {
      --buttonOffset;
      init_buttons();
      choose(std::max(select_index, 0));
    } else {
      buttonOffset = std::max(0, n - buttonCount);
      init_buttons();
      choose(std::min(n, buttonCount) - 1);
    }
    syncBar();
  } else {
    choose(select_index - 1);
  }
}

// Reached from the make button and from Interact in the activation state. In guide mode just one
// recipe is accepted; another choice opens a dialogue and is cleared, and the menu stays open for
// a new pick.
void obj_bartending_menu::make() {
  obj_bartending_makeStation* station = roomStation();
  auto open = [&] {
    StateMachine_menu.change(PanelState::hide);
    if (station) station->StateMachine_makeStation.change(PanelState::moveOut);
  };
  if (storyGlobal.guide) {
    if (drinksGlobal.selectedRecipe.isString() && drinksGlobal.selectedRecipe.str() == "Beverage_Menu_0001") {
      open();
    } else {
      openDialogue("BeveragesShop_manager_firstday6");
      unselectCards();
      drinksGlobal.selectedRecipe = Value(-4);
      setActivation(button_make, false);
    }
  } else {
    open();
  }
  play_sfx(keptSound<"sfx_selection_complete">());
}

// Both buttons start inactive, since the panel is still to slide. The stored ids are needed by the
// closing update_position_menu(), which moves the buttons from (0, 0) onto the panel.
void obj_bartending_menu::enterMoveOut() {
  auto* make = rt().create<obj_button_make>(0, 0, "Instances");
  make->activation = false;
  button_make = make->id();
  auto* back = rt().create<obj_button_back_bartending_menu>(0, 0, "Instances");
  back->activation = false;
  button_back = back->id();
  init_buttons();
  auto* b = rt().create<obj_scrollable_bar_bartending_menu>(0, 0, "Instances");
  b->depth = kDepthMenuControls;
  // Cards are shared between recipes, so there is no instance per row to name: the list carries
  // the number of recipes and nothing else.
  std::vector<InstanceId> rows(milkTeaList.size(), kNoInstance);
  b->init_function(bgX + barX, bgY + barY, barWidth, barHeight, rows, buttonCount, 1, id());
  // Scrolling down moves the recipes up one slot, so taking select_index - 1 keeps the same recipe
  // picked: slot 2 at offset 0 and slot 1 at offset 1 are both recipe 2. A pick in slot 0 stays in
  // slot 0 and passes to the next recipe. The up callback does the reverse and stops at the last
  // slot.
  b->scrollable_down_function = [this] {
    if (auto* bb = rt().get<par_scrollable_bar>(bar)) buttonOffset = static_cast<int>(bb->page);
    init_buttons();
    choose(select_index - 1 >= 0 ? select_index - 1 : 0);
  };
  b->scrollable_up_function = [this] {
    if (auto* bb = rt().get<par_scrollable_bar>(bar)) buttonOffset = static_cast<int>(bb->page);
    init_buttons();
    choose(select_index + 1 <= buttonCount - 1 ? select_index + 1 : buttonCount - 1);
  };
  bar = b->id();
  pos = 0;
  update_position_menu(*this);
}

void obj_bartending_menu::stepSlide(double dir) {
  pos = std::clamp(pos + dir * posSpd * coreGlobal.Delta_time, 0.0, 1.0);
  bgX = kBgXIn + (kBgXOut - kBgXIn) * pos;
  update_position_menu(*this);
  if (dir > 0 && pos >= 1) StateMachine_menu.change(PanelState::activation);
  if (dir < 0 && pos <= 0) finishMoveIn();
}

// Makes the cup and the leave button respond again, and resets the selection and buttonOffset so
// that the next opening begins at the first recipe. In guide mode the cup creates no leave button,
// hence the check.
void obj_bartending_menu::finishMoveIn() {
  if (auto* cup = first<obj_buttonCup>()) {
    cup->activation = true;
    cup->selected = false;
  }
  if (auto* leave = first<obj_button_back_bartending>()) leave->activation = true;
  rt().destroy(button_make);
  rt().destroy(button_back);
  for (InstanceId c : drinksGlobal.buttonList_recipe) rt().destroy(c);
  drinksGlobal.buttonList_recipe.clear();
  rt().destroy(bar);
  bar = button_make = button_back = kNoInstance;
  drinksGlobal.selectedRecipe = Value(-4);
  select_index = -1;
  buttonOffset = 0;
  StateMachine_menu.change(PanelState::hide);
}

void obj_bartending_menu::drawPanel() {
  if (const int panel = keptSprite<"spr_background_menu">(); panel >= 0)
    draw_sprite_ext(panel, 0, bgX, bgY, 4, 4, 0, c_white, 1);
  for (InstanceId c : drinksGlobal.buttonList_recipe)
    if (obj_button_recipe* b = card(c)) b->draw_function();
  if (auto* b = rt().get<par_scrollable_bar>(bar)) b->draw_function();
  if (const int title = keptSprite<"spr_bartending_background_menu_title">(); title >= 0) {
    draw_sprite_ext(title, 0, bgX + titleX, bgY + titleY, 4, 4, 0, c_white, 1);
    drawButtonLabel("bartending_menu_title", bgX + titleX + sprite_get_width(title) * 2.0,
                    bgY + titleY + sprite_get_height(title) * 2.0 + 6, false);
  }
}

void obj_bartending_menu::drawGui() { StateMachine_menu.draw(); }

// --- the cards -------------------------------------------------------------------------------

void obj_button_recipe::create() {
  depth = kDepthMenuControls;
  width = 400;
  height = 176;
  click_function = [this] {
    if (auto* m = roomMenu()) m->choose(index);
  };
}

// Has to run again after each change of menuID, since a reused card would otherwise keep the
// picture, name and ingredients of its former recipe. unlock asks whether the player has every
// ingredient, usable whether the recipe itself is in usableRecipe; the two are independent.
void obj_button_recipe::init_function() {
  const std::string picture = recipeCell(menuID, "Sprite");
  menuSpr = spriteNamed(picture);
  if (menuSpr < 0)
    log::debugf("BeveragesShop_Menu.csv {} Sprite: no sprite \"{}\"; the card shows no picture", menuID, picture);
  ingredients = recipeIngredients(menuID);
  unlock = recipe_unlock(ingredients);
  const auto& usableList = shopGlobal.usableRecipe;
  usable = std::find(usableList.begin(), usableList.end(), menuID) != usableList.end();
  name = loc(recipeCell(menuID, "Name"));
  ingredients_informations.clear();
  const auto& known = shopGlobal.usableIngredients;
  for (const std::string& ing : ingredients) {
    IngredientInfo info;
    const std::string icon = ingredientCell(ing, "Sprite");
    info.icon = spriteNamed(icon);
    if (info.icon < 0) log::debugf("BeveragesShop_Ingredient.csv {} Sprite: no sprite \"{}\"", ing, icon);
    info.name = loc(ingredientCell(ing, "Name"));
    info.known = std::find(known.begin(), known.end(), ing) != known.end();
    ingredients_informations.push_back(std::move(info));
  }
}

void obj_button_recipe::move_function(double bgX, double bgY) {
  x = bgX + 72;
  y = bgY + 56 + 176 * index;
}

void obj_button_recipe::draw_function() const {
  // usable wins over unlock: frame 0 is a usable recipe, 1 one whose ingredients are all at hand
  // but which is not usable, 2 neither. The frame also picks between the two unknown-cup pictures
  // below.
  const int frame = usable ? 0 : (unlock ? 1 : 2);
  if (const int bg = keptSprite<"spr_background_singleMenu">(); bg >= 0) draw_sprite_ext(bg, frame, x, y, 4, 4, 0, c_white, 1);
  if (const int shadow = keptSprite<"spr_cup_shadow">(); shadow >= 0)
    draw_sprite_ext(shadow, 0, x + 88, y + 120, 4, 4, 0, c_white, 1);
  const double picW = menuSpr >= 0 ? sprite_get_width(menuSpr) * 4.0 : 96;
  if (usable && menuSpr >= 0) draw_sprite_ext(menuSpr, 0, x + 24, y + 144, 4, 4, 0, c_white, 1);
  if (!usable) {
    if (const int lockSpr = keptSprite<"spr_cup_unknown">(); lockSpr >= 0)
      draw_sprite_ext(lockSpr, frame == 1 ? 0 : 1, x + 24, y + 144, 4, 4, 0, c_white, 1);
  }
  draw_set_font(coreGlobal.Font);
  draw_set_colour(c_black);
  draw_set_halign(fa_center);
  draw_set_valign(fa_middle);
  const double ts = storyTextScale(0.5);
  draw_text_ext_transformed(x + 24 + picW / 2, y + 152, name, 20, 152 / ts, ts, ts, 0);
  if (Selected) {
    const auto* m = rt().first<obj_bartending_menu>();
    if (const int hl = keptSprite<"spr_background_singleMenu_selected">(); hl >= 0)
      draw_sprite_ext(hl, m ? m->selected_frame_index : 0, x, y, 4, 4, 0, c_white, 1);
  }
  button_draw_ingredients(*this, x, y);
  draw_set_colour(c_white);
  draw_set_halign(fa_left);
  draw_set_valign(fa_top);
}

// --- the scroll bar, the make and back buttons -----------------------------------------------

void obj_scrollable_bar_bartending_menu::step() {
  // The menu's flag is copied before the base step runs, so the bar is off while the panel slides
  // or is hidden.
  if (auto* m = rt().first<obj_bartending_menu>()) activation = m->activation;
  par_scrollable_bar::step();
}

void obj_button_make::create() {
  depth = kDepthMenuControls;
  sprite_index = keptSprite<"spr_button_make">();
  width = sprite_index >= 0 ? sprite_get_width(sprite_index) * 4.0 : 160;
  height = sprite_index >= 0 ? sprite_get_height(sprite_index) * 4.0 : 64;
  activation = false;
  click_function = [] {
    if (auto* m = roomMenu()) m->make();
  };
  hover_function = [this] { image_index = 1; };
  unhover_function = [this] { image_index = 0; };
  deactivation_function = [this] { image_index = 2; };
}

void obj_button_make::step() { par_button::step(); }

void obj_button_make::draw_function() const {
  if (sprite_index >= 0) draw_sprite_ext(sprite_index, image_index, x, y, 4, 4, 0, c_white, 1);
  drawButtonLabel("bartending_make", x + width / 2, y + height / 2 - 4, image_index == 2);
}

void obj_button_back_bartending_menu::create() {
  depth = kDepthMenuControls;
  sprite_index = keptSprite<"spr_button_back">();
  activation = false;
}

bool obj_button_back_bartending_menu::over() const { return overCentred(sprite_index, x, y); }

// Shared with the leave button, which brings its own create() and act(). Frame 2 shows while the
// mouse button is held over it, and act() runs on the press, not on the release.
void obj_button_back_bartending_menu::step() {
  if (!activation || ui_input_blocked()) {
    hover = false;
    image_index = 0;
    return;
  }
  hover = over();
  image_index = hover ? (ui_left_held() ? 2 : 1) : 0;
  if ((hover && ui_left_pressed()) || verbPressed("Back")) act();
}

void obj_button_back_bartending_menu::act() {
  if (auto* m = roomMenu()) m->StateMachine_menu.change(PanelState::moveIn);
  play_sfx(keptSound<"sfx_selection_complete">());
}

void obj_button_back_bartending_menu::drawGui() {
  // The menu's own back button shows only while the panel is on screen.
  if (sprite_index >= 0) draw_sprite_ext(sprite_index, image_index, x, y, 4, 4, 0, c_white, 1);
}

void obj_button_back_bartending::create() {
  // The base create() has to run first, because the sprite and activation it sets are replaced
  // here: this button works from the start.
  obj_button_back_bartending_menu::create();
  sprite_index = keptSprite<"spr_button_leave">();
  activation = true;
  x = coreGlobal._gui_W - 64;
  y = 56;
}

void obj_button_back_bartending::act() {
  beveragesShop_back();
  activation = false;
  play_sfx(keptSound<"sfx_selection_complete">());
}

// --- the cup -----------------------------------------------------------------------------------------

void obj_buttonCup::create() {
  depth = kDepthMenu + 10;  // in the world, under every panel
  sprite_index = keptSprite<"spr_buttonCup">();
  if (!storyGlobal.guide) rt().create<obj_button_back_bartending>(0, 0, "Instances");
}

void obj_buttonCup::step() {
  if (!activation || ui_input_blocked()) {
    // Blocked input alone leaves hover and outline as they were; only the loss of activation
    // clears them.
    if (!activation) {
      hover = false;
      outlineWidth = 0;
    }
    return;
  }
  // Dividing by 4 turns interface pixels into those of the 320 x 180 view, where the cup stands;
  // the result must be this cup's own id.
  hover = sprite_index >= 0 && collision_point(ui_mouse_x() / 4, ui_mouse_y() / 4, id(), true) == id();
  // selected latches: it stays on after the cursor has left, until finishMoveIn() clears it, so
  // Interact works without hovering.
  if (hover || selectPressed("Right_Select") || selectPressed("Left_Select")) selected = true;
  outlineWidth = hover || selected ? 1 : 0;
  if ((hover && ui_left_pressed()) || (verbPressed("Interact") && selected)) {
    if (auto* m = roomMenu()) m->StateMachine_menu.change(PanelState::moveOut);
    activation = false;
    hover = false;
    outlineWidth = 0;
    if (auto* leave = rt().first<obj_button_back_bartending>()) leave->activation = false;
    play_sfx_layered(keptSound<"sfx_selection_cup">());
  }
}

void obj_buttonCup::draw() {
  if (sprite_index < 0) return;
  if (outlineWidth > 0) shader_set_outline(outlineWidth, c_white, 1, 0.3);
  draw_sprite_ext(sprite_index, image_index, x, y, 1, 1, 0, c_white, 1);
  if (outlineWidth > 0) shader_reset();
}

void obj_buttonCup::drawGui() {
  if (activation)
    drawKeyHints({{"hud_guide_PSCon_interact", "Interact"}, {"hud_guide_PSCon_move", ""}});
}

}  // namespace fw::game
