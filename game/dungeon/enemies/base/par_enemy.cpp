/*
 * Gives the enemies their shared life: create resets the state, stepBase runs the buff and freeze
 * timers, and drawBase paints the body, fades the hit flash and places the buff marker. Hits
 * arrive through hurt_event, which lowers Health; event_dead leaves the death effect and destroys
 * the instance, and the drops follow in destroyEvent. A buff's marker is an instance of its own,
 * made while drawing and removed when the buff runs out or in cleanUp.
 */
#include "game/dungeon/enemies/base/par_enemy.hpp"

#include <algorithm>
#include <cmath>

#include "engine/collision/instance_shape.hpp"
#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/core_globals.hpp"
#include "game/core/fx/obj_animationEffect.hpp"
#include "game/dungeon/combat/player/flash_shader.hpp"
#include "game/dungeon/dungeon_globals.hpp"
#include "game/dungeon/enemies/base/enemy_drops.hpp"

namespace fw::game {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kFlashFade = 0.05;     // a frame unit: a full flash lasts 20
constexpr double kBuffMarkerGap = 17;   // px between the sprite's box and the marker
constexpr int kBlue = 16711680, kWhite = 16777215;


// The werewolf's buff: a marker that plays once over the enemy and stays on its last frame,
// one depth unit in front of it.
void drawWerewolfBuff(par_enemy& e, ActiveBuff& b) {
  Runtime& r = e.runtime();
  auto* marker = r.get<obj_animationEffect_buff>(b.marker);
  // The stored id may name no living marker, on the first draw for instance, so one is made then
  // and its id kept.
  if (!marker) {
    const InstanceId id = r.instance_create_depth(e.x + e.drawBuffX, e.y + e.drawBuffy, e.depth - 1,
                                                  obj_animationEffect_buff::objectIndex());
    marker = r.get<obj_animationEffect_buff>(id);
    if (!marker) return;
    marker->sprite_index = keptSprite<"spr_buffMarker_werewolf">();
    b.marker = id;
  }
  marker->x = e.x + e.drawBuffX;
  marker->y = e.y + e.drawBuffy;
  marker->depth = e.depth - 1;
}

}  // namespace

BuffDrawFunction draw_buff_function(std::string_view id) {
  if (id == "Buff_0000") return drawWerewolfBuff;
  return nullptr;
}

void par_enemy::create() {
  image_speed = 0;
  image_index = 0;
  damageList.clear();
  damageList_terrain.clear();
  dungeonGlobal.enemyCount += 1;
  target = keptObject<"obj_player_dungeonGame">();
  contRoom = -4;
  knockbackTimer = knockbackCD = knockbackSpd_self = konckbackDir = 0;
  flash = 0;
  alpha = 0;
  alphaSpd = 0.02;
  bottomDev = 8;
  frozen = false;
  frozenTimer = 0;
  // HealthMax and sprite_index must be set before this runs: Health and the marker's offset are
  // taken from them once.
  Health = HealthMax;
  drawBuffX = 0;
  // Top minus bottom is minus the box's height: a box from 60 to 100 gives -40 - 17 = -57.
  drawBuffy = sprite_index >= 0 ? bbox_top(*this) - bbox_bottom(*this) - kBuffMarkerGap : -kBuffMarkerGap;
}

bool par_enemy::stepBase() {
  if (coreGlobal.gamePause) return false;
  Runtime& r = runtime();
  buffs.tick(coreGlobal.Delta_time, [&](InstanceId marker) { r.destroy(marker); });
  if (frozenTimer > 0) frozenTimer -= coreGlobal.Delta_time / 60;
  // Clearing frozen makes frozen_end run once per freeze; a Delta_time of 1 takes 1/60 second off
  // the timer.
  if (frozenTimer <= 0 && frozen) {
    frozen_end();
    frozen = false;
  }
  return true;
}

void par_enemy::endStep() { depth = -bbox_bottom(*this); }

void par_enemy::draw() { drawBase(); }

void par_enemy::drawBase() {
  if (sprite_index >= 0) {
    draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, image_blend, alpha);
    if (flash > 0) {
      flash -= kFlashFade * coreGlobal.Delta_time;
      // The fade comes first and can take flash below 0, hence the clamp.
      draw_flashed(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, std::max(0.0, flash));
    }
  } else if (flash > 0) {
    flash -= kFlashFade * coreGlobal.Delta_time;
  }
  draw_buff("Buff_0000");
}

void par_enemy::draw_buff(std::string_view id) {
  ActiveBuff* b = buffs.find(id);
  if (!b) return;
  if (BuffDrawFunction f = draw_buff_function(id)) f(*this, *b);
}

void par_enemy::destroyEvent() {
  enemy_souls_drop(*this);
  enemy_restore_drop(*this);
  enemy_ingredients_drop(*this);
  enemy_delete(*this);
}

void par_enemy::cleanUp() {
  Runtime& r = runtime();
  for (ActiveBuff& b : buffs.list())
    if (b.marker) r.destroy(b.marker);
  buffs.list().clear();
  damageList.clear();
  damageList_terrain.clear();
}

void par_enemy::hurt_event(Instance& hitter) {
  if (!hitter.alive()) return;
  const auto* h = dynamic_cast<const DungeonHitter*>(&hitter);
  flash = 1;
  // A hitter of another type still sets off the flash but costs no health; Health may go below 0
  // here.
  if (h) Health -= h->Damage;
}

void par_enemy::event_dead() {
  if (dead_) return;
  dead_ = true;
  const int effect = keptSprite<"spr_deadEffect">();
  if (effect >= 0)
    animation_creat(effect, x, y, depth);
  else
    log::debug("par_enemy: no death effect sprite spr_deadEffect");
  instance_destroy();
}

void par_enemy::frozen_start() { image_blend = kBlue; }
void par_enemy::frozen_end() { image_blend = kWhite; }

void par_enemy::get_speed_knockback() {
  // With speed 4 and konckbackDir 90 the angle is 270 degrees, so hSpeed is about 0 and vSpeed is
  // 4, down the screen.
  const double a = (konckbackDir + 180) * kPi / 180;
  hSpeed = knockbackSpd_self * std::cos(a);
  vSpeed = -knockbackSpd_self * std::sin(a);
}

Instance* par_enemy::targetInstance() const {
  if (target < 0) return nullptr;
  // Looked up at each call, so callers must expect null once the player is gone.
  return runtime().find(runtime().instance_find(target, 0));
}

}  // namespace fw::game
