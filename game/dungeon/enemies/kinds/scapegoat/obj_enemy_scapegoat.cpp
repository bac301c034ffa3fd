/*
 * Supplies the scapegoat's own attack states and sprites to the shared enemy behaviour. The
 * warning and the wind-up each aim direction at the player, the dash steers it, and quadrant turns
 * it into the index that picks both the effect frames and the hit area's mask. The dash creates
 * the hit area on its first step, moves it along afterwards and drops it at the end; destroyEvent
 * drops it too, for a death in mid-dash.
 */
#include "game/dungeon/enemies/kinds/scapegoat/obj_enemy_scapegoat.hpp"

#include <cmath>

#include "engine/collision/instance_shape.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/core_globals.hpp"
#include "game/core/game/random_streams.hpp"
#include "game/dungeon/world/run/movement.hpp"

namespace fw::game {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kSlideFrames = 3;  // the dash's end slides on through its first frames

int sprite(std::string_view name) { return assets().findQuiet(AssetKind::Sprite, name); }
int frameCount(int spr) {
  const SpriteMeta* m = assets().sprite(spr);
  return m ? m->frames : 0;
}
double framesPerSecond(int spr) {
  const SpriteMeta* m = assets().sprite(spr);
  return m ? m->fps : 0;
}

// A variant with a chance of `in` out of `of`.
bool variant(int in, int of) { return rng(Stream::Combat).irandom(of - 1) < in; }

// fmod keeps the sign of its input, so -30 comes out as -30 and needs the added 360 to become 330.
double wrapDegrees(double d) {
  d = std::fmod(d, 360);
  return d < 0 ? d + 360 : d;
}

}  // namespace

obj_enemy_scapegoat::obj_enemy_scapegoat() {
  HealthMax = 20;
  MoveSpd = 0.3;
  DashSpd = 2;
  AngleSpd = 0.5;
  Damage = 1;
  Souls = 5;
  Frozenable = true;
  KnockbackSpd = 3;
  KnockbackTime = 0.05;
  BulletSpd = 1;
  trackDistance = 100;
  wanderDistance = 75;
  moveTime = 2.5;
  idleTime = 2;
}

int obj_enemy_scapegoat::quadrantOf(double direction) {
  if (direction == 0) return 3;
  // 45 gives 0, 90 gives 1 and 359 gives 3. A tiny negative angle can round up to 360 in
  // wrapDegrees, and the % 4 brings the resulting 4 back to 0.
  return static_cast<int>(std::floor(wrapDegrees(direction) / 90)) % 4;
}

void obj_enemy_scapegoat::create() {
  sprite_index = keptSprite<"spr_enemy_scapegoat_idle_0">();
  EnemyBehaviour::create();
}

int obj_enemy_scapegoat::kindSprite(std::string_view state, bool atLoop) {
  const bool idleLook = state == "idle" || state == "idle_warning";
  const bool often = atLoop && (state == "wander" || state == "idle_warning");
  const bool alt = often ? variant(20, 100) : variant(1, 8);
  if (idleLook) return sprite(alt ? "spr_enemy_scapegoat_idle_1" : "spr_enemy_scapegoat_idle_0");
  return sprite(alt ? "spr_enemy_scapegoat_run_1" : "spr_enemy_scapegoat_run_0");
}

void obj_enemy_scapegoat::facePlayer() {
  Instance* p = player();
  if (!p) return;
  // Box edges are inclusive, hence the + 1: top 10 and bottom 25 make 16 px, half 8. Lifting both
  // ends by their halves aims from mid-body to mid-body instead of from feet to feet.
  const double myHalf = (bbox_bottom(*this) - bbox_top(*this) + 1) / 2;
  const double itsHalf = (bbox_bottom(*p) - bbox_top(*p) + 1) / 2;
  direction = point_direction(x, y - myHalf, p->x, p->y - itsHalf);
}

bool obj_enemy_scapegoat::dashMove() {
  const double a = direction * kPi / 180, s = DashSpd * acceleration();
  hSpeed = s * std::cos(a);
  vSpeed = -s * std::sin(a);
  return move_collision_enemy(*this, hSpeed, vSpeed);
}

void obj_enemy_scapegoat::placeHitArea() {
  const double damage = Damage * (1 + final_stats("Damage"));
  Runtime& r = runtime();
  // Null when there is no area yet or it has gone, so a missing one is made anew and an existing
  // one is just moved.
  auto* area = dynamic_cast<DungeonHitter*>(r.find(damageIns));
  if (!area) {
    damageIns = r.instance_create_depth(x, y, depth, par_hurtPlayer::objectIndex());
    area = dynamic_cast<DungeonHitter*>(r.find(damageIns));
    if (!area) return;
    area->mask_index = keptSprite<"spr_enemy_scapegoat_damageMask">();
    area->image_speed = 0;
    area->visible = false;
  }
  area->x = x;
  area->y = y;
  // The frame selects the quadrant's mask; image_speed 0 above keeps the area from animating away
  // from it.
  area->image_index = caridnalDir;
  area->Damage = damage;
}

void obj_enemy_scapegoat::dropHitArea() {
  if (damageIns) runtime().destroy(damageIns);
  // Clearing the id makes a second call harmless and lets the next dash create a fresh area.
  damageIns = InstanceId{};
}

void obj_enemy_scapegoat::drawEffect(int sheet, double frame) {
  if (sheet < 0) return;
  // The sheet holds four equal runs of frames, one per quadrant: with 24 frames, quadrant 2 at
  // frame 3 draws frame 15.
  const int quarter = frameCount(sheet) / 4;
  draw_sprite_ext(sheet, std::floor(frame) + caridnalDir * quarter, x, y, image_xscale, image_yscale, 0,
                  16777215, alpha);
}

void obj_enemy_scapegoat::addKindStates() {
  machine.add(
      "idle_warning",
      [this] {
        facePlayer();
        setSprite(kindSprite("idle_warning", false));
        // Coming back from a knock-back, the warning resumes with the time it had left instead of
        // starting over.
        if (machine.previous() != "knockback") timer = idleTime * 60;
      },
      [this] {
        animateState("idle_warning");
        countDown();
        if (timer <= 0) machine.change(player() ? "attack_start" : "move_judgment");
        damageCheck();
      });

  machine.add(
      "attack_start",
      [this] {
        Knockbackable = false;
        facePlayer();
        setSprite(keptSprite<"spr_enemy_scapegoat_dash_start">());
        quadrant();
      },
      [this] {
        const bool looped = animate();
        quadrant();
        if (looped) machine.change("attack");
        damageCheck();
      },
      [this] { drawEffect(keptSprite<"spr_enemy_scapegoat_effect_dash_start">(), localImage); });

  machine.add(
      "attack",
      [this] {
        setSprite(keptSprite<"spr_enemy_scapegoat_dash">());
        xStart = x;
        yStart = y;
        localImage_effect = 0;
        quadrant();
      },
      [this] {
        animate();
        if (Instance* p = player()) {
          double d = wrapDegrees(direction - point_direction(x, y, p->x, p->y));
          // Folds the difference into -180..180 so the dash turns the short way: heading 350 with
          // the player at 10 gives 340, then -20, and direction grows through 360.
          if (d > 180) d -= 360;
          const double turn = AngleSpd * coreGlobal.Delta_time * acceleration();
          // Within AngleSpd of the aim it holds its course, which avoids swinging from side to
          // side around it.
          if (d > AngleSpd) direction = wrapDegrees(direction - turn);
          else if (d < -AngleSpd) direction = wrapDegrees(direction + turn);
        }
        quadrant();
        const bool stopped = dashMove();
        // Placed after the move, so the area lies where the body now is.
        placeHitArea();
        // This is the straight distance from the start, so a curved dash may cover a longer path.
        if (stopped || std::hypot(x - xStart, y - yStart) > dashDistance) {
          dropHitArea();
          machine.change("attack_end");
        }
        damageCheck();
      },
      [this] {
        const int sheet = keptSprite<"spr_enemy_scapegoat_effect_dash">();
        drawEffect(sheet, localImage_effect);
        if (sheet < 0) return;
        // Its own pace, without the bonus.
        localImage_effect += framesPerSecond(sheet) / 60 * coreGlobal.Delta_time;
        if (localImage_effect >= frameCount(sheet) / 4) localImage_effect = 0;
      });

  machine.add(
      "attack_end",
      [this] {
        setSprite(keptSprite<"spr_enemy_scapegoat_dash_end">());
        quadrant();
      },
      [this] {
        const bool looped = animate();
        quadrant();
        // The step that completes the loop is excluded, as a frame counter back at the start would
        // pass the second test.
        if (!looped && localImage < kSlideFrames) dashMove();
        if (looped) {
          Knockbackable = true;
          machine.change("idle");
        }
        damageCheck();
      },
      [this] { drawEffect(keptSprite<"spr_enemy_scapegoat_effect_dash_end">(), localImage); });
}

void obj_enemy_scapegoat::endStep() {
  // The path moves the body first, so depth is taken from its final y.
  followPath();
  depth = -y;
}

void obj_enemy_scapegoat::destroyEvent() {
  EnemyBehaviour::destroyEvent();
  dropHitArea();
}

}  // namespace fw::game
