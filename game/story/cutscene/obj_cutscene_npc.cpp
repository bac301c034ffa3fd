/*
 * Runs a cutscene actor through state callbacks registered once in the constructor. Each step, the
 * base entity goes first, then the current state's callback refreshes the frame and scans for
 * interactive entities. A walk begins in startPath, which loads the follower before entering run;
 * that state copies the follower's position into x and y until the path ends. The scan marks other
 * entities through their `select`, while draw reads the actor's own.
 */
#include "game/story/cutscene/obj_cutscene_npc.hpp"

#include "engine/collision/instance_collision.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/globals.hpp"
#include "game/story/story_globals.hpp"
#include "game/town/player/update_sprite.hpp"
#include "game/ui/ui_globals.hpp"

namespace fw::game {

obj_cutscene_npc::obj_cutscene_npc() {
  Collider = false;
  StateMachine_.setLabel("obj_cutscene_npc");
  StateMachine_.add(
      State::idle,
      [this] {
        if (sprite_idle >= 0) showSheet(sprite_idle);
      },
      [this] {
        update_sprite(*this, direction, localImage);
        interact_check();
      });
  StateMachine_.add(
      State::run, [this] { showSheet(sprite_run); },
      [this] {
        update_sprite(*this, direction, localImage);
        interact_check();
        // A null path given to startPath ends here: the follower stays stopped, so the first run
        // step returns to idle.
        if (!follower_.active()) {
          setState(State::idle);
          return;
        }
        // Set anew on each step because Delta_time can change: moveSpd 0.5 with Delta_time 2 gives
        // 1.
        follower_.setSpeed(moveSpd * coreGlobal.Delta_time);
        const double before = follower_.position();
        follower_.step();
        x = follower_.x();
        y = follower_.y();
        // Without progress along the path the old facing stays.
        if (follower_.position() != before) direction = follower_.direction();
        if (follower_.position() >= 1) setState(State::idle);
      });
  StateMachine_.add(State::lock);
}

void obj_cutscene_npc::create() {
  par_entity::create();
  Collider = false;
  image_speed = 0;  // the frame is set by update_sprite
  StateMachine_.change(State::idle);
}

void obj_cutscene_npc::step() {
  par_entity::step();
  StateMachine_.step();
}

void obj_cutscene_npc::showSheet(int sprite) {
  if (sprite < 0) return;
  if (sprite_index != sprite) {
    sprite_index = sprite;
    // Showing the same sheet again keeps its animation position.
    localImage = 0;
  }
  update_sprite(*this, direction, localImage);
}

void obj_cutscene_npc::startPath(std::shared_ptr<const Path> path, double speed) {
  moveSpd = speed;
  follower_.stop();
  // Speed 0 is enough here, as the run step sets the real one before advancing.
  if (path) follower_.start(std::move(path), 0, PathEndAction::Stop, false, x, y);
  setState(State::run);
}

double obj_cutscene_npc::pathPosition() const { return follower_.active() ? follower_.position() : 1; }

void obj_cutscene_npc::interact_check() {
  if (!interactCheck_start) return;
  Runtime& r = runtime();
  InstanceId nearest = kNoInstance;
  // The hits are taken as ordered by distance, so the first interactive one is the nearest.
  for (InstanceId id : collision_circle_list(x, y - bottomDev, kScanRadius, par_entity::objectIndex(), false, this,
                                             true)) {
    auto* e = r.get<par_entity>(id);
    if (e && e->InteractiveEvent) {
      nearest = id;
      break;
    }
  }
  auto deselect = [&r](InstanceId id) {
    if (auto* e = r.get<par_entity>(id)) e->select = false;
    uiGlobal.display_keyNotic = false;
  };
  if (nearest) {
    auto* e = r.get<par_entity>(nearest);
    e->select = true;
    e->notic_button();
    if (!(lastCheck == nearest)) {
      // The entity may have been removed since the last scan.
      if (r.exists(lastCheck)) deselect(lastCheck);
      lastCheck = nearest;
    }
  } else {
    if (r.exists(lastCheck)) deselect(lastCheck);
    lastCheck = kNoInstance;
  }
}

void obj_cutscene_npc::draw() {
  if (sprite_index < 0) return;
  if (select) shader_set_outline(1, static_cast<Colour>(storyGlobal.color_select), 1);
  draw_sprite(sprite_index, image_index, x, y);
  if (select) shader_reset();
}

}  // namespace fw::game
