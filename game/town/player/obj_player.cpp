#include "game/town/player/obj_player.hpp"

#include <algorithm>
#include <cmath>

#include "engine/collision/instance_shape.hpp"
#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/display/obj_cameraFollow_player.hpp"
#include "game/core/globals.hpp"
#include "game/town/collision/move_collision.hpp"
#include "game/town/player/update_sprite.hpp"
#include "game/ui/hud/obj_arrow_global.hpp"

namespace fw::game {

// --- the machine ---------------------------------------------------------------------------
// Rows in the order of the states; the handlers of walking, rolling and the shop are in
// player_states.cpp.

obj_player::obj_player() {
  persistent = true;
  StateMachine_.setLabel("obj_player");
  addStates();
  using S = State;
  using T = Trigger;
  StateMachine_.addTransition(T::to_run, S::idle, S::run)
      .addTransition(T::to_idle, S::run, S::idle)
      .addTransition(T::to_idle, S::delivery, S::idle)
      .addTransition(T::roll_to_idle, S::roll, S::idle)
      .addTransition(T::to_roll, S::idle, S::roll)
      .addTransition(T::to_roll, S::run, S::roll)
      .addWildcardTransition(T::to_lock, S::lock)
      .addWildcardTransition(T::to_delivery, S::delivery);
}

void obj_player::addStates() {
  using S = State;
  StateMachine_.add(
      S::idle,
      [this] {
        moveSpeed = 0;
        showSprite(get_sprite());
      },
      [this] { walkStep(); });
  StateMachine_.add(
      S::run,
      [this] {
        moveSpeed = 1;
        showSprite(get_sprite());
      },
      [this] { walkStep(); });
  StateMachine_.add(
      S::roll, [this] { rollEnter(); },
      [this] {
        get_speed_roll();
        move_collision();
        roll_step();
        interact_check(par_entity::objectIndex());
      });
  StateMachine_.add(S::lock);
  StateMachine_.add(
      S::beveragesShop,
      [this] {
        moveSpeed = 1;
        showSprite(sprites["idle"]);
      },
      [this] { shopStep(); });
  StateMachine_.add(S::delivery);
  addToolStates();
  addFishingStates();
}

// --- events --------------------------------------------------------------------------------

void obj_player::create() {
  par_entity::create();
  Collider = false;  // movers that stop at solid entities pass through the player
  moveSpeed = 0;
  hSpeed = vSpeed = vSpeed_ramp = 0;
  drawX = x;
  drawY = y;
  localImage = 0;
  bottomDev = 8;
  remainderRollDistance = kRollBudget;
  lastCheck = dialogueCheck = kNoInstance;
  fishingDir = -4;
  plant_x = plant_y = -1;
  sfx_roll = -4;
  input = check_input();
  layer_index = 1;
  fetchCollisionLayer();
  init_sprite({"idle", "run", "roll", "delivery"});
  toolKey = Value(-1);
  toolLevel = Value(-1);
  fetchWatersLayer();
  StateMachine_.change(State::idle);  // the first state's enter runs here
}

void obj_player::step() {
  if (coreGlobal.gamePause) return;
  input = check_input();
  if (input.roll) fire(Trigger::to_roll);
  StateMachine_.step();
  updatePlantPoint();
}

void obj_player::endStep() { depth = -(y * layer_index + 1); }

void obj_player::draw() {
  noteOccludee(*this);  // the silhouette pass shows what tall props in front hide
  if (sprite_index >= 0)
    draw_sprite_ext(sprite_index, image_index, drawX, drawY, image_xscale, image_yscale, image_angle,
                    static_cast<Colour>(image_blend), image_alpha);
  StateMachine_.draw();
  draw_farming();
}

void obj_player::drawMySilhouette() const {
  drawSilhouetteSprite(sprite_index, image_index, drawX, drawY, image_xscale, image_yscale, image_angle);
}

void obj_player::init_sprite(std::initializer_list<std::string_view> names) {
  for (std::string_view n : names)
    sprites[std::string(n)] = assets().find(AssetKind::Sprite, "spr_player_" + std::string(n));
}

int obj_player::get_sprite() const {
  auto it = sprites.find(stateName());
  return it == sprites.end() ? -4 : it->second;
}

// --- room start ------------------------------------------------------------------------------

void obj_player::roomStart() {
  if (coreGlobal.target_room != -1) {
    x = xprevious = drawX = coreGlobal.target_x;
    y = yprevious = drawY = coreGlobal.target_y;
    direction = coreGlobal.target_direction;
  }
  // The layer ids of the room left mean nothing here, so the layer is fetched on every entry.
  fetchCollisionLayer();
  fetchWatersLayer();
  placeCameraAnchor();
  arrow_global_ensure(runtime(), x, y);
}

void obj_player::fetchCollisionLayer() {
  collisionMap = collisionLayerId(layerNumber());
  if (collisionMap >= 0 || !runtime().roomDef(runtime().room())) return;
  // A room without the layer the player walks on: off the footbridge, onto the ground.
  if (layer_index != 1) {
    log::debugf("{}: no {}; the player walks on {}", runtime().roomName(), collisionLayerName(layerNumber()),
                collisionLayerName(1));
    layer_index = 1;
    collisionMap = collisionLayerId(1);
  }
}

void obj_player::fetchWatersLayer() {
  Runtime& r = runtime();
  watersLayer_ = r.layer_get_id("Waters");
  if (watersLayer_ < 0) return;  // a room without water: every cast lands on dry ground
  if (const Layer* l = r.layer(watersLayer_); !l || l->def.type != LayerType::Tiles) {
    log::debugf("{}: the layer Waters is no tile layer; the room has no water to fish in", r.roomName());
    watersLayer_ = -1;
  }
}

void obj_player::changeLayer(int n) {
  if (layer_index == n) return;
  layer_index = n;
  collisionMap = collisionLayerId(n);
}

collision::Box obj_player::walkerBox() const {
  if (auto box = collision::instanceBox(*this)) return *box;
  // Without a sprite: the walking box, the feet.
  return {x - 3.5, y - 7, x + 3.5, y};
}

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
  // The camera's own room start came before this: when it follows the anchor, the view is
  // centred on it now, with the last published size, so it does not slide in.
  const Value& t = coreGlobal._current_target;
  if (t == Value(obj_cameraFollow_player::objectIndex()) || t == Value(anchor->id().real())) {
    if (Camera* c = r.camera(coreGlobal.vorn_cam)) {
      c->x = anchor->x - coreGlobal._cam_W / 2;
      c->y = anchor->y - coreGlobal._cam_H / 2;
    }
  }
}

// --- lock and release ----------------------------------------------------------------------

void obj_player::lock(InstanceId owner) {
  // A state set from outside since the last lock (a shop trip puts the player back to
  // "idle") ends the old locks: this lock starts afresh from the state it finds.
  if (lockOwners_.empty() || !is(State::lock)) {
    lockOwners_.clear();
    stateBeforeLock_ = StateMachine_.current();
  }
  if (std::find(lockOwners_.begin(), lockOwners_.end(), owner) != lockOwners_.end()) return;
  lockOwners_.push_back(owner);
  if (!is(State::lock)) fire(Trigger::to_lock);
}

void obj_player::release(InstanceId owner) {
  auto it = std::find(lockOwners_.begin(), lockOwners_.end(), owner);
  if (it == lockOwners_.end()) return;
  lockOwners_.erase(it);
  if (!lockOwners_.empty() || !is(State::lock)) return;
  StateMachine_.change(stateBeforeLock_.value_or(State::idle));
}

}  // namespace fw::game
