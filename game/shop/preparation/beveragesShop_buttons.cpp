/*
 * Gives the preparation room's buttons their keys, locks and effects on top of a common parent
 * class. A press first runs onPress, which may refuse; when it calls playPress, the effect itself
 * waits in action. The buttons influence each other through storyGlobal: opening the plan sets
 * guide_startBusiness, and outside the guide the shop does not open until that flag is set.
 */
#include "game/shop/preparation/beveragesShop_buttons.hpp"

#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/audio/sfx.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/game/obj_game.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/core/globals.hpp"
#include "game/shop/business/shop_travel.hpp"
#include "game/shop/plan/obj_selectRecipes.hpp"
#include "game/story/story_globals.hpp"
#include "game/town/player/obj_player.hpp"
#include "game/ui/input/input_globals.hpp"
#include "game/ui/ui_globals.hpp"

namespace fw::game {

namespace {

// GameTime is compared in seconds of the day: 18 * 3600 + 30 * 60 = 66600.
constexpr double kAfterHours = 66600;  // 18:30
constexpr const char* kMenuSound = "sfx_ui_select";
constexpr const char* kOpenShopSound = "sfx_beveragesShop_open";

// False while no verb set exists, so the buttons can be asked at any time.
bool verbPressedNow(std::string_view verb) {
  const input::Verbs* v = input::Verbs::currentPtr();
  return v && v->pressed(verb);
}

// The mouse counts as keyboard use, since the two are used together. Touch and pad do not.
bool keyboardInUse() {
  const InputSource s = uiGlobal.input_source;
  return s == InputSource::Keyboard || s == InputSource::Mouse;
}

}  // namespace

// --- the recipe plan -----------------------------------------------------------------------

obj_button_beveragesShop_selectRecipes::obj_button_beveragesShop_selectRecipes() {
  spriteName_ = "spr_button_beveragesShop_selectRecipes";
  text = "beveragesShopUI_menu";
  depth = -10001;
}

bool obj_button_beveragesShop_selectRecipes::pressVerb() const { return verbPressedNow("Ing_Clear"); }

void obj_button_beveragesShop_selectRecipes::onPress() {
  playPress();
  // Set at the press and not in action, so the requirement for opening the shop is met even if the
  // plan does not come up after the animation.
  storyGlobal.guide_startBusiness = true;
  if (auto* g = runtime().first<obj_game>()) g->pauseable = false;
  play_sfx(keptSoundAt(kMenuSound));
}

void obj_button_beveragesShop_selectRecipes::action() {
  if (!activation) return;  // something else took the room meanwhile
  // Both are cleared before the panel opens, so this button does not react underneath it.
  activation = false;
  selected = false;
  openRecipePlan();
}

// --- opening the shop ----------------------------------------------------------------------

obj_button_beveragesShop_startBusiness::obj_button_beveragesShop_startBusiness() {
  spriteName_ = "spr_button_beveragesShop_startBusiness";
  text = "beveragesShopUI_kaidian";
  depth = -100001;
}

// A finished day locks in either mode, while the time lock applies only outside the guide. The
// comparison is strict: at exactly 66600 the shop can still be opened.
bool obj_button_beveragesShop_startBusiness::locked() {
  if (storyGlobal.guideUI_offWork) return true;
  return !storyGlobal.guide && coreGlobal.GameTime > kAfterHours;
}

bool obj_button_beveragesShop_startBusiness::pressVerb() const { return verbPressedNow("Ing_Add"); }

void obj_button_beveragesShop_startBusiness::onPress() {
  play_sfx(keptSoundAt(kOpenShopSound));
  // The guide and normal play each have their own condition, and just the one for the current mode
  // is read.
  const bool tooEarly = storyGlobal.guide ? !storyGlobal.guideUI_beveragesShop_2 : !storyGlobal.guide_startBusiness;
  // Returning before playPress keeps the animation from starting, so action is not reached and the
  // shop stays shut.
  if (tooEarly) {
    openDialogueBox("BeveragesShop_manager_firstday8");
    return;
  }
  playPress();
}

void obj_button_beveragesShop_startBusiness::action() { beveragesShop_start(); }

// --- the interior --------------------------------------------------------------------------

obj_button_beveragesShop_interior::obj_button_beveragesShop_interior() {
  spriteName_ = "spr_button_beveragesShop_interior";
  text = "beveragesShopUI_interior";
  depth = -10001;
}

void obj_button_beveragesShop_interior::create() {
  par_button_beveragesShop::create();
  // Set after the parent's create so that this value stands. It is worked out once: a change of
  // the guide flags later does not unlock a button that already exists.
  unlock = !(storyGlobal.guide && !storyGlobal.guideUI_offWork);
}

bool obj_button_beveragesShop_interior::pressVerb() const {
  return !keyboardInUse() && verbPressedNow("InHand_Right");
}

void obj_button_beveragesShop_interior::action() {
  Runtime& r = runtime();
  const int room = r.findRoom("room_beveragesShop_0_layout");
  // No room change follows here, so the buttons are put back to rest; otherwise they would stay as
  // the press left them.
  if (room < 0) {
    log::debugf("preparation room: no layout room (room_beveragesShop_0_layout) to go to");
    shopButtonsToRest();
    return;
  }
  // The destination goes into coreGlobal before the transition is created, as createTransition
  // takes no arguments.
  coreGlobal.target_room = room;
  if (r.exists<obj_player>()) {
    coreGlobal.target_x = -1;
    coreGlobal.target_y = -1;
  }
  createTransition();
}

// --- the recipe book -----------------------------------------------------------------------

obj_button_beveragesShop_recipe::obj_button_beveragesShop_recipe() {
  spriteName_ = "spr_button_beveragesShop_recipe";
  depth = -10001;
}

void obj_button_beveragesShop_recipe::create() {
  par_button_beveragesShop::create();
  // Comes after the parent's create so that the button ends up inactive; step also clears selected
  // on each pass.
  activation = false;
}

void obj_button_beveragesShop_recipe::draw() {
  // Draws with the locked tint whatever the state, in place of the parent's drawing.
  if (sprite_index >= 0) draw_sprite_ext(sprite_index, 0, x, y, image_xscale, image_yscale, 0, kLockedTint, 1);
}

}  // namespace fw::game
