#include "game/dungeon/combat/skills.hpp"

#include <algorithm>

#include "game/core/globals.hpp"
#include "game/dungeon/dungeon_globals.hpp"

namespace fw::game {

void skillsFunction_init() {
  static const char* keys[] = {"bullet_size_up",      "bullet_speed_up",       "bullet_dmg_up",
                               "bullet_frequency_up", "bullet_range_up",       "bullet_range&speed_up",
                               "bullet_strand_up",    "bounce_amount_up",      "bullet_count_up"};
  for (const char* k : keys) {
    std::string key = k;
    // Until the dungeon player exists there is nothing to raise; the function answers the
    // level it was asked to apply, clamped to 1..5.
    dungeonGlobal.skillsFunction.rec().set(key, Value::function(key, [](std::span<const Value> args) {
      double level = args.empty() ? 1 : args[0].real();
      return Value(std::clamp(level, 1.0, 5.0));
    }));
  }
}

}  // namespace fw::game
