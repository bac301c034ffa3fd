#include "game/town/obj_player.hpp"

#include <algorithm>
#include <cmath>

#include "engine/input/verbs.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/display/obj_cameraFollow_player.hpp"
#include "game/core/globals.hpp"
#include "game/ui/hud/obj_arrow_global.hpp"

namespace fw::game {

namespace {
// The direction verbs as a unit vector (0, 0 when none is held or there is no verb layer).
void directionInput(double& dx, double& dy) {
  dx = dy = 0;
  input::Verbs* v = input::Verbs::currentPtr();
  if (!v) return;
  dx = (v->held("Right") ? 1.0 : 0.0) - (v->held("Left") ? 1.0 : 0.0);
  dy = (v->held("Down") ? 1.0 : 0.0) - (v->held("Up") ? 1.0 : 0.0);
  double len = std::hypot(dx, dy);
  if (len > 0) {
    dx /= len;
    dy /= len;
  }
}
}  // namespace

obj_player::obj_player() {
  persistent = true;
  StateMachine_.setLabel("obj_player");
  StateMachine_.add(State::idle, {}, [this] {
    double dx, dy;
    directionInput(dx, dy);
    if ((dx != 0 || dy != 0) && !coreGlobal.gamePause) StateMachine_.change(State::run);
  });
  StateMachine_.add(State::run, {}, [this] { walk(); });
  StateMachine_.add(State::lock);
  StateMachine_.add(State::delivery);
  StateMachine_.addWildcardTransition(Trigger::to_lock, State::lock);
}

void obj_player::create() {
  par_entity::create();
  drawX = x;
  drawY = y;
  StateMachine_.change(State::idle);
}

void obj_player::walk() {
  double dx, dy;
  directionInput(dx, dy);
  if (coreGlobal.gamePause) return;
  if (dx == 0 && dy == 0) {
    StateMachine_.change(State::idle);
    return;
  }
  x += dx * walkSpeed * coreGlobal.Delta_time;
  y += dy * walkSpeed * coreGlobal.Delta_time;
  direction = std::fmod(std::atan2(-dy, dx) * 180.0 / M_PI + 360.0, 360.0);
}

void obj_player::step() {
  StateMachine_.step();
  // Drawn position: eased while moving, whole pixels when still.
  if (x != xprevious || y != yprevious) {
    drawX += (x - drawX) * 0.3;
    drawY += (y - drawY) * 0.3;
  } else {
    drawX = std::round(x);
    drawY = std::round(y);
  }
}

void obj_player::draw() {
  StateMachine_.draw();
  draw_self();
}

void obj_player::roomStart() {
  if (coreGlobal.target_room != -1) {
    x = xprevious = drawX = coreGlobal.target_x;
    y = yprevious = drawY = coreGlobal.target_y;
    direction = coreGlobal.target_direction;
  }
  placeCameraAnchor();
  arrow_global_ensure(runtime(), x, y);
}

// --- camera anchor ------------------------------------------------------------------------

void obj_player::placeCameraAnchor() {
  if (obj_cameraFollow_player::objectIndex() < 0) return;  // a world without the camera
  Runtime& r = runtime();
  auto* anchor = r.get<obj_cameraFollow_player>(coreGlobal.cameraFollow);
  if (!anchor) {
    anchor = r.create<obj_cameraFollow_player>(x, y - obj_cameraFollow_player::kAbove, "Instances");
    if (!anchor) return;
    coreGlobal.cameraFollow = anchor->id();
  }
  anchor->target = Value(objectIndex());
  anchor->x = x;
  anchor->y = y - obj_cameraFollow_player::kAbove;
  // The camera's own room start came before this anchor existed: when the camera follows
  // the anchor, the view is centred on it here, at once, with the last published size.
  const Value& t = coreGlobal._current_target;
  if (t == Value(obj_cameraFollow_player::objectIndex()) || t == Value(anchor->id().real())) {
    if (Camera* c = r.camera(coreGlobal.vorn_cam)) {
      c->x = anchor->x - coreGlobal._cam_W / 2;
      c->y = anchor->y - coreGlobal._cam_H / 2;
    }
  }
}

// --- lock and release --------------------------------------------------------------------

void obj_player::lock(InstanceId owner) {
  // A state set from outside since the last lock (a shop trip puts the player back to
  // "idle") ends the old locks: this lock starts afresh from the state it finds.
  if (lockOwners_.empty() || !is(State::lock)) {
    lockOwners_.clear();
    stateBeforeLock_ = StateMachine_.current();
  }
  for (InstanceId o : lockOwners_)
    if (o == owner) return;
  lockOwners_.push_back(owner);
  if (!is(State::lock)) StateMachine_.trigger(Trigger::to_lock);
}

void obj_player::release(InstanceId owner) {
  auto it = std::find(lockOwners_.begin(), lockOwners_.end(), owner);
  if (it == lockOwners_.end()) return;
  lockOwners_.erase(it);
  if (!lockOwners_.empty() || !is(State::lock)) return;
  StateMachine_.change(stateBeforeLock_.value_or(State::idle));
}


}  // namespace fw::game
