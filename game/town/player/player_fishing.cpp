// The town player's fishing rod: a chain of states from the charge to the reel-in.
//
//   fishing_charging     Interact held sweeps the charge 0 -> 1 -> 0 (60 frame units each
//                        way); the release throws. Item bar and menus are off.
//   fishing_throwing     the float flies 20 + 15c frame units and lands 10 + 65c pixels out;
//                        on the draw it lands: on "Waters" the wait, else idle
//   fishing_waiting      the float bobs, the slack line sways; after 3..6 whole seconds a
//                        bite of 2 seconds, then a new wait. Interact in a bite strikes,
//                        otherwise it lifts the empty line
//   fishing_beatFishing  the beat-fishing game decides the catch; it puts the player into
//                        fishing_lifting when it ends
//   fishing_lifting      the float (or the fish) comes back in 40 + 10c frame units; on
//                        leaving, a caught fish goes into the backpack as one "Items_2800"
//   fishing_idle         walking with the rod out (nothing enters it)
//
// draw_fishing draws the rod, the line (draw_curve, 50 segments) and the float by the
// facing's row at the cast; facing up or left the rod is under the player, facing up in the
// wait the line and float are too. The waits, the sway and the bite come from the
// "minigames" random stream; the biting float's jitter is a picture only (effects stream).
#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/fx/draw_curve.hpp"
#include "game/core/game/obj_game.hpp"
#include "game/core/game/random_streams.hpp"
#include "game/core/globals.hpp"
#include "game/town/player/obj_player.hpp"
#include "game/town/player/update_sprite.hpp"
#include "game/ui/hud/obj_HUD.hpp"
#include "game/ui/items/item_slots.hpp"
#include "game/ui/ui_globals.hpp"

namespace fw::game {

namespace {

constexpr int kLineSegments = 50;
constexpr const char* kFishItem = "Items_2800";  // every catch is the same fish item

double lerp(double a, double b, double t) { return a + (b - a) * t; }

void setItemBarActive(bool on) {
  if (auto* hud = rt().first<obj_HUD>()) hud->activation = on;
}

void setMenusAllowed(bool on) {
  if (auto* g = rt().first<obj_game>()) g->pauseable = on;
}

bool sideways(int row) { return row == 0 || row == 2; }

}  // namespace

int obj_player::castRow() const {
  const int row = static_cast<int>(fishingDir);
  return row == 4 ? 0 : std::clamp(row, 0, 3);
}

void obj_player::addFishingStates() {
  using S = State;
  StateMachine_.add(
      S::fishing_idle, [this] { fishingIdleEnter(); }, [this] { fishingIdleStep(); }, [this] { draw_fishing(); });
  StateMachine_.add(
      S::fishing_charging, [this] { chargingEnter(); }, [this] { chargingStep(); }, [this] { draw_fishing(); },
      [] { setMenusAllowed(true); });
  StateMachine_.add(
      S::fishing_throwing, [this] { throwingEnter(); },
      [this] { progress = std::min(1.0, progress + coreGlobal.Delta_time / flyTime); }, [this] { draw_fishing(); },
      [] { setItemBarActive(true); });
  StateMachine_.add(
      S::fishing_waiting, [this] { waitingEnter(); }, [this] { waitingStep(); }, [this] { draw_fishing(); });
  StateMachine_.add(
      S::fishing_beatFishing, [this] { strikeEnter(); }, [this] { strikeStep(); }, [this] { draw_fishing(); });
  StateMachine_.add(
      S::fishing_lifting, [this] { liftingEnter(); },
      [this] { progress = std::min(1.0, progress + coreGlobal.Delta_time / flyTime); }, [this] { draw_fishing(); },
      [this] { liftingLeave(); });
}

// --- charging ------------------------------------------------------------------------------

void obj_player::chargingEnter() {
  rodAngle = 0;
  rodAngleMax = 30;
  watersMap = watersLayer_;
  waters = 0;
  fishSprite = -4;
  beatFishing = kNoInstance;
  // The player holds the first frame of its sprite for the facing while it fishes.
  localImage = 0;
  update_sprite(*this, direction, localImage);
  drawX = std::floor(x);
  drawY = std::floor(y);
  moveSpeed = 0;
  rodSpd = -5;  // the rod draws back
  fishingDir = facingRow(direction);
  charge = 0;
  chargeTime = 60;
  chargeSpd = 1 / chargeTime;
  setItemBarActive(false);
  setMenusAllowed(false);
}

void obj_player::chargingStep() {
  if (input.interact_pressing) {
    charge = std::clamp(charge + chargeSpd * coreGlobal.Delta_time, 0.0, 1.0);
    if (charge >= 1) chargeSpd = -std::abs(chargeSpd);
    if (charge <= 0) chargeSpd = std::abs(chargeSpd);
  }
  if (input.interact_released) StateMachine_.change(State::fishing_throwing);
}

// --- throwing ------------------------------------------------------------------------------

void obj_player::throwingEnter() {
  const double c = charge;
  moveSpeed = 0;
  progress = 0;
  floatDis = 10 + 65 * c;
  floatHei = 25;
  floatWid = 3;
  flyTime = 20 + 15 * c;
  const int row = castRow();
  if (sideways(row)) {
    jumpHei = 40 + 40 * c;
    angleStart = 120 - 30 * c;
    angleEnd = -90 + 60 * c;
  } else {
    jumpHei = row == 1 ? 70 + 160 * c : 50 + 200 * c;
    angleMax = 180;
    angleMin = -90;
  }
}

int obj_player::check_waters() const {
  if (watersMap < 0) return 0;
  return runtime().tilemap_get_at_pixel(watersMap, floatX, floatY) != 0 ? 1 : 0;
}

// --- waiting -------------------------------------------------------------------------------

void obj_player::waitingEnter() {
  Random& r = rng(Stream::Minigames);
  moveSpeed = 0;
  floatImaInd = 0;
  floatImaSpd = 0.05;
  floatShake = 1;
  swingAngle = 0;
  swingAngleM = static_cast<double>(r.irandom(5));
  swingSpd = 0.02;
  sw_sign = false;
  waitTimeMin = 3;
  waitTimeMax = 6;
  waitTime = static_cast<double>(r.irandom_range(3, 6));
  runawayTime = 2;
  isBiting = false;
  setItemBarActive(false);
}

void obj_player::bobAndSway() {
  const double f = coreGlobal.Delta_time;
  floatImaInd += floatImaSpd * f;
  if (floatImaInd >= 4) floatImaInd = -3;
  swingAngle += swingSpd * f;
  if (std::abs(swingAngle) >= swingAngleM && !sw_sign) {
    sw_sign = true;
    swingSpd = -swingSpd;
    swingAngleM = static_cast<double>(rng(Stream::Minigames).irandom(5));
  } else {
    sw_sign = false;
  }
}

void obj_player::waitingStep() {
  bobAndSway();
  waitTime -= coreGlobal.Delta_time / 60;
  if (waitTime <= 0) {
    // A bite lasts runawayTime; then the fish is gone and a new wait begins.
    isBiting = !isBiting;
    waitTime = isBiting ? runawayTime
                        : static_cast<double>(rng(Stream::Minigames)
                                                  .irandom_range(static_cast<long long>(waitTimeMin),
                                                                 static_cast<long long>(waitTimeMax)));
  }
  if (input.interact) StateMachine_.change(isBiting ? State::fishing_beatFishing : State::fishing_lifting);
}

// --- the strike: beat fishing ----------------------------------------------------------------

void obj_player::strikeEnter() {
  moveSpeed = 0;
  setMenusAllowed(false);
  Runtime& r = runtime();
  // Given back after a lock (a wipe, a dialogue box): the game under way goes on.
  if (beatFishing != kNoInstance) {
    if (!r.exists(beatFishing)) StateMachine_.change(State::fishing_lifting);
    return;
  }
  const int game = keptObject<"obj_beatFishing">();
  if (game < 0) {
    log::debugf("obj_player: no beat-fishing game to play; the line comes back empty");
    StateMachine_.change(State::fishing_lifting);
    return;
  }
  // Its create reads the float and the player, draws the fish and takes over the input.
  const InstanceId made = r.instance_create_layer(0, 0, "Instances", game);
  // A game that ended inside its own creation has already sent the player on.
  if (is(State::fishing_beatFishing)) beatFishing = made;
}

void obj_player::strikeStep() {
  bobAndSway();
  // The game went with its room: nothing will hand the line back, so it comes in empty.
  if (!runtime().exists(beatFishing)) StateMachine_.change(State::fishing_lifting);
}

// --- lifting -------------------------------------------------------------------------------

void obj_player::liftingEnter() {
  const double c = charge;
  beatFishing = kNoInstance;
  moveSpeed = 0;
  rodSpd = -std::abs(rodSpd);  // the rod pulls back once more
  progress = 0;
  disAdd = 6;
  floatHei = 16;
  floatWid = 3;
  startX = floatX;
  startY = floatY;
  flyTime = 40 + 10 * c;
  const int row = castRow();
  if (sideways(row)) {
    jumpHei = 100 + 50 * c;
    angleStart = -90 + 60 * c;
    angleEnd = 120 - 30 * c;
    liftForce = 100 + 400 * c;
  } else {
    jumpHei = row == 1 ? 100 + 200 * c : 120 + 230 * c;
    angleMax = 180;
    angleMin = -90;
  }
}

void obj_player::liftingLeave() {
  setItemBarActive(true);
  setMenusAllowed(true);
  if (fishSprite != -4) {
    // All or nothing: a full backpack keeps nothing. The fish is landed once, so a lock
    // that leaves and restores the lift does not land it again.
    addItem(uiGlobal.PlayerBackpack, kFishItem, 1);
    fishSprite = -4;
  }
}

// --- the dormant walk with the rod -------------------------------------------------------------

void obj_player::fishingIdleEnter() {
  moveSpeed = 1;
  if (fishingDir != -4) direction = fishingDir * 90;
  showSprite(sprites["idle"]);
  rodAngle = 0;
  rodAngleMax = 30;
  rodSpd = 5;
  watersMap = watersLayer_;
  waters = 0;
  fishSprite = -4;
}

void obj_player::fishingIdleStep() {
  fishingDir = facingRow(direction);
  get_speed_move();
  const int wanted = sprites[InputMagnitude == 1 ? "run" : "idle"];
  if (wanted != sprite_index) {
    sprite_index = wanted;
    localImage = 0;
  }
  move_collision();
  update_sprite(*this, direction, localImage);
  interact_check(par_entity::objectIndex());
}

// --- drawing -------------------------------------------------------------------------------

namespace {

// The rod's pose and its tip by the row at the cast: right, up, left, down.
struct RodPose {
  double dx, dy, xscale, tipX, tipY;
};
constexpr RodPose kRod[4] = {
    {-2, -5, 1, 10, -16}, {5, -5, -0.7, 4, -19}, {2, -5, -1, -10, -16}, {-5, -5, 0.7, -4, -19}};

// The line's heading at the tip from angleCur, by row.
double lineStart(int row, double angle) {
  switch (row) {
    case 1: return -angle;
    case 2: return 180 - angle;
    default: return angle;
  }
}

}  // namespace

void obj_player::drawRod() const {
  const int row = castRow();
  const RodPose& p = kRod[row];
  const double angle = row == 0 ? -40 + rodAngle : row == 1 ? -rodAngle : row == 2 ? 40 - rodAngle : rodAngle;
  draw_sprite_ext(keptSprite<"spr_fishingRod">(), 0, drawX + p.dx, drawY + p.dy, p.xscale, 1, angle, c_white, 1);
}

void obj_player::drawPlayerAgain() const {
  if (sprite_index >= 0)
    draw_sprite_ext(sprite_index, image_index, drawX, drawY, image_xscale, image_yscale, image_angle,
                    static_cast<Colour>(image_blend), image_alpha);
}

void obj_player::draw_fishing() {
  const double f = coreGlobal.Delta_time;
  // The rod draws back while charging and swings forward once it is back.
  if (rodAngle >= rodAngleMax && !is(State::fishing_charging)) rodSpd = std::abs(rodSpd);
  rodAngle = std::clamp(rodAngle - rodSpd * f, 0.0, 30.0);

  const int row = castRow();
  const bool rodUnder = row == 1 || row == 2;
  const int floatSprite = keptSprite<"spr_fishingFloat">();
  const int flightFrame = std::max(0, sprite_get_number(floatSprite) - 1);
  const double tipX = drawX + kRod[row].tipX, tipY = drawY + kRod[row].tipY;
  const double p = progress;
  const double arc = (p - p * p) * jumpHei;

  drawRod();
  if (rodUnder) drawPlayerAgain();
  draw_set_colour(c_white);

  if (is(State::fishing_throwing)) {
    double fx = 0, fy = 0, sx = 1, sy = 1;
    switch (row) {
      case 0: fx = lerp(drawX, drawX + floatDis, p); fy = lerp(drawY - floatHei, drawY, p) - arc; break;
      case 1:
        fx = lerp(drawX + floatWid, drawX, p);
        fy = lerp(drawY - floatHei, drawY - floatDis - 8, p) + arc;
        sy = -1;
        break;
      case 2: fx = lerp(drawX, drawX - floatDis, p); fy = lerp(drawY - floatHei, drawY, p) - arc; sx = -1; break;
      default:
        fx = lerp(drawX - floatWid, drawX, p);
        fy = lerp(drawY - floatHei, drawY + floatDis - 8, p) - arc;
        sx = -1;
        break;
    }
    angleCur = sideways(row) ? lerp(angleStart, angleEnd, p) : lerp(angleMax, angleMin, p);
    floatX = fx;
    floatY = fy;
    draw_curve(tipX, tipY, floatX, floatY, lineStart(row, angleCur), kLineSegments);
    draw_sprite_ext(floatSprite, flightFrame, floatX, floatY, sx, sy, 0, c_white, 1);
    if (p >= 1) {
      waters = check_waters();
      StateMachine_.change(waters == 1 ? State::fishing_waiting : State::idle);
    }
  } else if (is(State::fishing_waiting) || is(State::fishing_beatFishing)) {
    if (isBiting) {
      // A taut line to a float that jitters where it lies.
      Random& jitter = rng(Stream::Effects);
      const double bx = floatX + jitter.random_range(-floatShake, floatShake);
      const double by = floatY + jitter.random_range(-floatShake, floatShake);
      draw_line(tipX, tipY, bx, by);
      draw_sprite_ext(floatSprite, 0, bx, by, row >= 2 ? -1 : 1, 1, 0, c_white, 1);
    } else {
      draw_curve(tipX, tipY, floatX, floatY, lineStart(row, angleCur + swingAngle), kLineSegments);
      // The bobbing counter runs -3..4; its ceiling -2..4 picks bobbing frames 0..6.
      const double bob = std::clamp(std::ceil(floatImaInd) + 2, 0.0, static_cast<double>(flightFrame - 1));
      draw_sprite_ext(floatSprite, bob, floatX, floatY, row >= 2 ? -1 : 1, 1, 0, c_white, 1);
    }
    if (row == 1) drawPlayerAgain();  // facing up, line and float lie under the player
  } else if (is(State::fishing_lifting)) {
    double ex = 0, ey = 0, sx = 1, sy = 1, fishX = 1, fishY = 1;
    switch (row) {
      case 0: ex = drawX - disAdd; ey = drawY - floatHei; break;
      case 1: ex = drawX + floatWid; ey = drawY - floatHei; sy = -1; fishX = -1; fishY = -1; break;
      case 2: ex = drawX + disAdd; ey = drawY - floatHei; sx = -1; fishX = -1; break;
      default: ex = drawX - floatWid; ey = drawY - floatHei; sx = -1; break;
    }
    floatX = lerp(startX, ex, p);
    floatY = lerp(startY, ey, p) + (row == 1 ? arc : -arc);
    angleCur = sideways(row) ? lerp(angleStart, angleEnd, p) + (p - p * p) * liftForce : lerp(angleMin, angleMax, p);
    draw_curve(tipX, tipY, floatX, floatY, lineStart(row, angleCur), kLineSegments);
    if (fishSprite != -4)
      draw_sprite_ext(static_cast<int>(fishSprite), 0, floatX, floatY, fishX, fishY, 0, c_white, 1);
    else
      draw_sprite_ext(floatSprite, flightFrame, floatX, floatY, sx, sy, 0, c_white, 1);
    if (p >= 1) StateMachine_.change(State::idle);
  } else if (is(State::fishing_charging)) {
    const int back = keptSprite<"spr_fishing_chargeBar_bg">();
    const int fill = keptSprite<"spr_fishing_chargeBar_fill">();
    draw_sprite(back, 0, drawX, drawY - 24);
    draw_sprite_ext(fill, 0, drawX - sprite_get_width(fill) / 2.0, drawY - 24, charge, 1, 0, c_white, 1);
  }
}

}  // namespace fw::game
