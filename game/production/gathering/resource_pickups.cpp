/*
 * Draws and runs two kinds of pickup: a fruit that drops from a tree to a landing line, and a
 * resource already lying in the room. For the fruit, init_function takes the sprite and landing
 * line from the tree and starts the fall; step then drives the state machine, which moves it and
 * opens it for interaction on landing. init_function_onGround goes straight to that last state.
 * Both kinds draw through drawPickup and destroy themselves when picked up, the scattered one
 * after clearing its record in the resource manager.
 */
#include "game/production/gathering/resource_pickups.hpp"

#include <algorithm>
#include <cmath>

#include "engine/gfx/draw.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/game/random_streams.hpp"
#include "game/core/globals.hpp"
#include "game/production/gathering/obj_resource.hpp"
#include "game/production/gathering/par_resourcesPoint.hpp"
#include "game/story/story_globals.hpp"

namespace fw::game {

void drawPickup(const par_entity& e) {
  if (e.sprite_index < 0) return;
  if (e.select) shader_set_outline(1, static_cast<Colour>(storyGlobal.color_select), 1);
  draw_sprite(e.sprite_index, 0, e.x, e.y);
  if (e.select) shader_reset();
}

// --- fallen fruit -------------------------------------------------------------------------------

obj_resource_fixedPosition::obj_resource_fixedPosition() {
  Collider = false;
  InteractiveEvent = false;  // not while it falls
  StateMachine_.add(State::init);
  StateMachine_.add(State::fall, {}, [this] {
    // Capping pos at 1 keeps a long frame from carrying the fruit past yEnd. At pos 0.5 it has
    // covered 0.5^5, about 3 percent, of the drop.
    pos = std::min(pos + fallSpd * coreGlobal.Delta_time, 1.0);
    y = yStart + (yEnd - yStart) * std::pow(pos, 5);  // slow start, fast end
    if (pos >= 1) StateMachine_.change(State::onGround);
  });
  StateMachine_.add(State::onGround, [this] { InteractiveEvent = true; });
  StateMachine_.change(State::init);
}

void obj_resource_fixedPosition::init_function(const par_resourcesPoint& tree) {
  resourcesPoint = tree.id();
  resourceID = tree.resourceID;
  sprite_index = tree.resourceSpr;
  // The fall starts from the current y, so the instance has to stand at its place on the tree
  // before this call.
  yStart = y;
  // The casts cut the fraction of the range: 4.7 draws a whole offset from -4 to 4.
  yEnd = tree.y + tree.fallEndY +
         static_cast<double>(rng(Stream::Production).irandom_range(static_cast<long long>(-tree.fallRangeY),
                                                                   static_cast<long long>(tree.fallRangeY)));
  StateMachine_.change(State::fall);
}

void obj_resource_fixedPosition::init_function_onGround() {
  // resourceID must be set before this call, as the sprite is looked up from it.
  sprite_index = resourceSprite(resourceID);
  yStart = yEnd = y;
  pos = 1;
  StateMachine_.change(State::onGround);
}

void obj_resource_fixedPosition::step() {
  if (coreGlobal.gamePause) return;
  StateMachine_.step();
}

void obj_resource_fixedPosition::endStep() { depth = falling() ? -yEnd : -bboxBottom(*this); }

void obj_resource_fixedPosition::draw() { drawPickup(*this); }

void obj_resource_fixedPosition::interactive_event() {
  if (!StateMachine_.is(State::onGround)) return;
  instance_destroy();  // nothing goes into the backpack, and the tree is not told
}

// --- scattered resources ------------------------------------------------------------------------

void obj_resource_scattered::init_function() { sprite_index = resourceSprite(resourceID); }

void obj_resource_scattered::draw() { drawPickup(*this); }

void obj_resource_scattered::interactive_event() {
  if (obj_resource* m = resourceManager()) {
    auto room = m->resourceScattered.find(runtime().roomName());
    // The count drops only if a record was erased at this position, so a resource the manager does
    // not list leaves it alone. The key comes from x and y, so the instance must still stand where
    // it was recorded.
    if (room != m->resourceScattered.end() && room->second.erase(positionKey(x, y)) > 0)
      m->resourceScatteredCount[resourceID] = std::max(0, m->resourceScatteredCount[resourceID] - 1);
  }
  instance_destroy();
}

}  // namespace fw::game
