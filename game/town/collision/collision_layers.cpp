/*
 * Turns layer numbers into tile layers of the current room and lets each footbridge trigger switch
 * the town players that touch its edges.
 */
#include "game/town/collision/collision_layers.hpp"

#include "engine/runtime/runtime.hpp"
#include "game/core/entity/town_player.hpp"

namespace fw::game {

std::string collisionLayerName(int n) { return "Collision_" + std::to_string(n); }

int collisionLayerId(int n) {
  Runtime* r = Runtime::currentPtr();
  return r ? r->layer_get_id(collisionLayerName(n)) : -1;
}

// Each edge is the area with two coordinates made equal: a 16 x 16 trigger at (32, 48) has the
// bottom edge (32, 63) to (47, 63).
collision::Box par_layerChange::edge(Side s) const {
  const collision::Box a = area();
  switch (s) {
    case Side::top: return {a.left, a.top, a.right, a.top};
    case Side::bottom: return {a.left, a.bottom, a.right, a.bottom};
    case Side::left: return {a.left, a.top, a.left, a.bottom};
    case Side::right: return {a.right, a.top, a.right, a.bottom};
  }
  return a;
}

void par_layerChange::step() {
  eachTownPlayer(runtime(), [this](Instance& in, TownPlayer&) {
    // A town player that is not a LayeredWalker has no layer to switch and is skipped.
    auto* w = dynamic_cast<LayeredWalker*>(&in);
    if (!w) return;
    for (const Edge& e : {firstEdge(), secondEdge()})
      if (collision::boxesOverlap(w->walkerBox(), edge(e.side))) w->changeLayer(e.layer);
  });
}

}  // namespace fw::game
