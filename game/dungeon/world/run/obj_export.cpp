/*
 * Runs the floor's exit from waiting, through its one animation, to the run's summary. Interacting
 * swaps the sprite, hides and locks the player, and sets two flags: animation stays set for good,
 * while inAnimation lasts until the animation ends. The step reads both to decide who controls the
 * frame. The end handler then settles the run and creates the summary, in that order.
 */
#include "game/dungeon/world/run/obj_export.hpp"

#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/globals.hpp"
#include "game/dungeon/combat/player/obj_player_dungeonGame.hpp"
#include "game/dungeon/combat/weapons/par_gun.hpp"
#include "game/dungeon/dungeon_globals.hpp"
#include "game/dungeon/world/run/carry_back.hpp"
#include "game/dungeon/world/run/obj_summary_dungeon.hpp"
#include "game/shop/settlement/run_summary.hpp"

namespace fw::game {

namespace {

int spriteNamed(const char* name) {
  const int s = assets().findQuiet(AssetKind::Sprite, name);
  if (s < 0) log::debugf("obj_export: no sprite \"{}\"", name);
  return s;
}

// The player steps into the exit: it and its gun leave the screen and the controls.
void takeThePlayerIn() {
  Runtime& r = rt();
  r.forEach(obj_player_dungeonGame::objectIndex(), [&](Instance& in) {
    // Hidden before the cast, so the instance disappears even if it is not the expected class; the
    // lock and gun handling need the cast to succeed.
    in.visible = false;
    auto* p = dynamic_cast<obj_player_dungeonGame*>(&in);
    if (!p) return;
    p->fire(obj_player_dungeonGame::Trigger::to_lock);
    p->gunFireable = false;
    if (auto* gun = r.get<par_gun>(p->weaponIns)) {
      gun->visible = false;
      gun->fireable = false;
      if (Instance* pack = r.find(gun->ammoPack)) pack->visible = false;
    }
  });
}

}  // namespace

void obj_export::create() {
  par_entity::create();
  sprite_index = spriteNamed(kIdleSprite);
  // The idle frames stand for selected and unselected, so they must not advance by themselves.
  image_speed = 0;
  image_index = 0;
}

void obj_export::step() {
  par_entity::step();
  if (inAnimation) {
    image_speed = coreGlobal.gamePause ? 0 : 1;
    // Returning here keeps the selection from overwriting the frame being played.
    return;
  }
  if (coreGlobal.gamePause) return;
  // Once used, neither branch writes image_index, which leaves the last frame showing.
  if (!animation) image_index = select ? 1 : 0;
}

void obj_export::interactive_event() {
  // Comes before the used check, so a later interaction opens the dialogue again without
  // restarting the exit.
  if (StartNode != "empty") openDialogueBox(StartNode);
  if (animation) return;
  sprite_index = spriteNamed(kTriggerSprite);
  image_index = 0;
  image_speed = 1;
  animation = true;
  // Must be set before the direct animationEnd call below, which returns at once while it is
  // false.
  inAnimation = true;
  takeThePlayerIn();
  // Without its picture there is no animation to wait for: the run ends at once.
  if (sprite_index < 0) animationEnd();
}

void obj_export::notic_button() { showInteractHint("notic_button_interact"); }

void obj_export::animationEnd() {
  if (!inAnimation) return;
  const SpriteMeta* m = assets().sprite(sprite_index);
  image_speed = 0;
  // Frames count from 0, so a sprite of 12 frames rests on 11.
  image_index = m ? m->frames - 1 : 0;
  // Cleared before the run is counted, so a repeated end event cannot count it or create a summary
  // twice.
  inAnimation = false;
  carry_back(RunEnd::exit);
  auto* summary = runtime().create<obj_summary_dungeon>(0, 0, "Instances");
  if (summary) setup_summy_dungeon(*summary, dungeonGlobal.dungeonGetIngredients);
}

}  // namespace fw::game
