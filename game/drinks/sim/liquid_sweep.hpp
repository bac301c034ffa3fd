#pragma once
// The sweep of the poured liquid: every listed drop is read back; one that has fallen
// below the room is deleted and uncounted, and while toppings exist the first topping
// whose box meets the drop's circle (radius 3) hears a splash. The list keeps its order
// and is compacted in place, so a deletion skips no entry and costs no shifting.
#include <cstdint>
#include <vector>

#include "engine/physics/world.hpp"

namespace fw::game {

inline constexpr float kSplashReach = 3;  // room pixels around a drop

// onGone(category) for each deleted drop; onSplash(body) for the first body met by a drop
// (deleted or not, at the position read in this sweep). `scratch` is reused between calls.
template <typename Gone, typename Splash>
void sweepLiquid(physics::World& world, std::vector<physics::ParticleId>& list, double roomHeight,
                 bool toppingsExist, std::vector<physics::BodyId>& scratch, Gone&& onGone, Splash&& onSplash) {
  physics::Liquid& liquid = world.liquid();
  std::size_t keep = 0;
  physics::ParticleInfo info;
  for (std::size_t i = 0; i < list.size(); ++i) {
    physics::ParticleId id = list[i];
    if (!liquid.read(id, info)) continue;  // gone already: drop it from the list
    bool below = info.position.y > roomHeight;
    if (below) {
      liquid.destroy(id);
      onGone(info.category);
    } else {
      list[keep++] = id;
    }
    if (toppingsExist) {
      world.bodiesMeetingCircle(info.position, kSplashReach, scratch);
      for (physics::BodyId b : scratch) {
        if (onSplash(b)) break;  // the first topping body found
      }
    }
  }
  list.resize(keep);
}

}  // namespace fw::game
