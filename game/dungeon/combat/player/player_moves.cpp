// The dungeon player's walking, ice, slowing, wall contact, rolling, knock-back, aiming and
// the interaction probe (the handlers its states call).
//
//   walkStep (idle, run)  aim -> walk -> move_collision -> animate -> probe -> stamina -> hits
//   roll                  get_speed_roll -> move_collision -> roll_step -> probe
//   knockback             hits -> get_speed_knockback -> move_collision -> stamina -> timer
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/collision/instance_collision.hpp"
#include "engine/input/devices.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/audio/sfx.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/core/globals.hpp"
#include "game/dungeon/combat/player/obj_player_dungeonGame.hpp"
#include "game/dungeon/dungeon_globals.hpp"
#include "game/dungeon/world/props/speed_down_terrain.hpp"
#include "game/dungeon/world/run/movement.hpp"
#include "game/dungeon/world/run/par_item_drop.hpp"
#include "game/town/player/update_sprite.hpp"
#include "game/ui/input/input_globals.hpp"
#include "game/ui/ui_globals.hpp"

namespace fw::game {

namespace {

constexpr double kDegrees = std::numbers::pi / 180.0;
constexpr double kHalfFeet = 3.5;  // the feet box: x - 3.5 .. x + 3.5
constexpr double kFeetHeight = 7;  //               y - 7 .. y
constexpr const char* kFootsteps[4] = {"sfx_footstep_1", "sfx_footstep_2", "sfx_footstep_3", "sfx_footstep_4"};


// Moves v toward target by at most step, never past it.
double approach(double v, double target, double step) {
  return v < target ? std::min(v + step, target) : std::max(v - step, target);
}

// The angle of a verb pair (x right, y down), 0 when both are 0.
double angleOf(double h, double v) {
  if (h == 0 && v == 0) return 0;
  double a = std::atan2(-v, h) / kDegrees;
  return a < 0 ? a + 360 : a;
}

}  // namespace

// --- input and aiming ----------------------------------------------------------------------------

void obj_player_dungeonGame::check_input() {
  input = {};
  const input::Verbs* v = input::Verbs::currentPtr();
  if (!v) return;
  input.right = v->held("Right");
  input.left = v->held("Left");
  input.up = v->held("Up");
  input.down = v->held("Down");
  input.roll = v->pressed("Roll");
  input.interact = v->pressed("Interact");
}

void obj_player_dungeonGame::get_direction() {
  if (isAttack) return;
  double target = direction;
  if (isKeyboardOrMouse(inputGlobals().input_source) || inputGlobals().input_source == InputSource::Undefined ||
      inputGlobals().input_source == InputSource::None) {
    if (const input::Devices* d = input::Devices::currentPtr()) {
      // The cursor in the room: through the camera's view while one is shown, else the
      // view the mouse was told of.
      const input::Mouse& m = d->mouse();
      const CoreGlobals& c = coreGlobal;
      const bool viewed = c._cam_W > 0 && c._cam_H > 0 && m.guiW() > 0 && m.guiH() > 0;
      const double mx = viewed ? c._cam_X + m.guiX() * c._cam_W / m.guiW() : m.roomX();
      const double my = viewed ? c._cam_Y + m.guiY() * c._cam_H / m.guiH() : m.roomY();
      if (mx != x || my != bodyY()) target = angleOf(mx - x, my - bodyY());
    }
  } else {
    const input::Verbs* v = input::Verbs::currentPtr();
    const bool l = v && v->held("Left_Cursor"), r = v && v->held("Right_Cursor");
    const bool u = v && v->held("Up_Cursor"), dn = v && v->held("Down_Cursor");
    magnitude_cursor = l || r || u || dn;
    if (magnitude_cursor) target = angleOf((r ? 1 : 0) - (l ? 1 : 0), (dn ? 1 : 0) - (u ? 1 : 0));
  }
  // Unwrapped: the target within 180 degrees of the facing, so the turn takes the short way
  // and the facing may leave 0 .. 360.
  double diff = std::fmod(target - direction, 360.0);
  if (diff > 180) diff -= 360;
  if (diff < -180) diff += 360;
  direction += diff * rotationRatio;
}

// --- walking -------------------------------------------------------------------------------------

double obj_player_dungeonGame::speedImpact_calculation_player() {
  Runtime& r = runtime();
  double sum = 0;
  slowSources_.clear();
  std::vector<InstanceId> areas;
  for (const int o : {par_speedDownAll_terrain::objectIndex(), par_speedDownPlayer_terrain::objectIndex()})
    for (InstanceId id : collision_point_list(x, y, o, true, this, false)) areas.push_back(id);
  std::vector<Value> sources;
  for (InstanceId id : areas) {
    Instance* a = r.find(id);
    if (!a) continue;
    const Value source = a->getVar("source");
    if (std::find(sources.begin(), sources.end(), source) != sources.end()) continue;
    sources.push_back(source);
    const Value s = a->getVar("speed_down");
    if (s.isNumber()) sum += s.real();
  }
  return std::clamp(sum, 0.0, kMaxSlow);
}

bool obj_player_dungeonGame::onIce() const {
  // The room's "Ice" layer, searched for again only when some layer was made or changed.
  static std::uint64_t runtimeSeen = 0, layersSeen = 0;
  static int ice = -1;
  const Runtime& r = runtime();
  if (r.serial() != runtimeSeen || Runtime::lastLayerVersion() != layersSeen) {
    ice = r.layer_get_id("Ice");
    runtimeSeen = r.serial();
    layersSeen = Runtime::lastLayerVersion();
  }
  return ice >= 0 && collision_point(x, y, Tilemap{ice});
}

void obj_player_dungeonGame::get_speed_move() {
  horizontal = (input.right ? 1 : 0) - (input.left ? 1 : 0);
  vertical = (input.down ? 1 : 0) - (input.up ? 1 : 0);
  InputMagnitude = (horizontal != 0 || vertical != 0) ? 1 : 0;
  InputDirection = angleOf(horizontal, vertical);
  const double s = speedImpact_calculation_player(), m = moderate;
  const double c = std::cos(InputDirection * kDegrees), sn = -std::sin(InputDirection * kDegrees);
  if (!onIce()) {
    hSpeed = InputMagnitude * moveSpeed * m * (1 - s) * c;
    vSpeed = InputMagnitude * moveSpeed * m * (1 - s) * sn;
  } else {
    // Toward twice the walking speed; speeding up away from rest is harder, braking easier,
    // the more the floor slows.
    const double target = moveSpeed * 2 * m * (1 - s);
    const double H = target * c, V = target * sn;
    const double a = acc_ice * m * coreGlobal.Delta_time;
    double stepH = a * (1 + s);
    if (horizontal != 0) {
      const bool growing = (H > hSpeed && hSpeed >= 0) || (H < hSpeed && hSpeed <= 0);
      stepH = growing ? a * (1 - s) : a * (1 + s);
    }
    const double stepV = vertical != 0 ? a * (1 - s) : a * (1 + s);
    hSpeed = approach(hSpeed, H, stepH);
    vSpeed = approach(vSpeed, V, stepV);
  }
  if (InputMagnitude != 0) {
    direction_move = InputDirection;
    fire(Trigger::to_run);
    footstep();
  } else {
    direction_move = std::fmod(std::round(direction / 90) * 90, 360.0);
    if (direction_move < 0) direction_move += 360;
    fire(Trigger::to_idle);
  }
}

void obj_player_dungeonGame::footstep() { play_footstep(kFootsteps); }

void obj_player_dungeonGame::regainStamina() {
  Stamina = std::min(Stamina + recoverySpd_stamina * coreGlobal.Delta_time, StaminaMax);
}

bool obj_player_dungeonGame::move_collision() {
  const bool stopped = move_against_walls(*this, hSpeed, vSpeed, kHalfFeet, kFeetHeight, par_entity::objectIndex());
  // The drawn position trails while walking or sliding (per step, not scaled by the frame
  // factor) and stands on whole pixels otherwise.
  if (InputMagnitude != 0 || onIce()) {
    drawX += (x - drawX) * 0.3;
    drawY += (y - drawY) * 0.3;
  } else {
    drawX = std::floor(x);
    drawY = std::floor(y);
  }
  return stopped;
}

void obj_player_dungeonGame::walkStep() {
  get_direction();
  get_speed_move();
  move_collision();
  update_sprite(*this, direction, localImage);
  interact_check();
  regainStamina();
  takeHits(true);
}

// --- rolling and knock-back ----------------------------------------------------------------------

void obj_player_dungeonGame::rollEnter() {
  moveSpeed = 2;
  sprite_index = get_sprite();
  sfx_roll = play_roll_sound(sfx_roll);
}

void obj_player_dungeonGame::get_speed_roll() {
  const double f = moveSpeed * moderate * (1 - speedImpact_calculation_player());
  hSpeed = f * std::cos(direction_move * kDegrees);
  vSpeed = -f * std::sin(direction_move * kDegrees);
}

void obj_player_dungeonGame::roll_step() {
  // The distance left counts the roll's own pace, not what walls and slowing let through:
  // a roll always lasts 26 frame units.
  remainderRollDistance -= moveSpeed * coreGlobal.Delta_time;
  const int length = rowLength(sprite_index);
  if (length > 0) {
    int k = static_cast<int>(std::lround(direction_move / 90)) % 4;
    if (k < 0) k += 4;
    image_index = k * length + std::min((1 - remainderRollDistance / kRollLength) * length, length - 1.0);
  }
  if (remainderRollDistance <= 0) {
    fire(Trigger::roll_to_idle);
    remainderRollDistance = kRollLength;
  }
}

void obj_player_dungeonGame::get_speed_knockback() {
  const double away = (direction + 180) * kDegrees;
  hSpeed = knockbackSpd_self * std::cos(away);
  vSpeed = -knockbackSpd_self * std::sin(away);
}

// --- the probe and the drops ---------------------------------------------------------------------

void obj_player_dungeonGame::interact_check() {
  Runtime& r = runtime();
  for (InstanceId id : collision_circle_list(x, bodyY(), kProbeRadius, par_entity::objectIndex(), false, this, true)) {
    auto* e = r.get<par_entity>(id);
    if (!e || !e->InteractiveEvent) continue;
    e->select = true;
    e->notic_button();
    if (input.interact && !r.exists<obj_transition>() && !dialogueBoxOpen()) e->interactive_event();
    if (id != lastCheck) {
      if (auto* old = r.get<par_entity>(lastCheck)) old->select = false;
      uiGlobal.display_keyNotic = false;
      lastCheck = id;
    }
    return;
  }
  if (auto* old = r.get<par_entity>(lastCheck)) old->select = false;
  if (lastCheck != kNoInstance) uiGlobal.display_keyNotic = false;
  lastCheck = kNoInstance;
}

void obj_player_dungeonGame::attractDrops() {
  const int drops = par_item_drop::objectIndex();
  if (drops < 0) return;
  Runtime& r = runtime();
  for (InstanceId id : collision_circle_list(x, bodyY(), kAttractRadius, drops, false, this, true))
    if (auto* d = r.get<par_item_drop>(id)) d->attract_condition();
}

}  // namespace fw::game
