#pragma once
// The game's random streams: one per system whose numbers must not shift when another system
// draws (see engine/core/random.hpp). obj_game's create reseeds them with the shared
// generator, all from the run's seed, so a scripted run with --seed replays each of them.
// Game code with no such need keeps drawing from rng().
#include <string_view>

#include "engine/core/random.hpp"

namespace fw::game {

// DungeonFurnishing picks which of a random floor's rooms are furnished offices, apart from
// the floor's own stream so that furnishing never moves a room or a hallway.
// Sounds holds the choices of which sound or pitch to play. Those draws may hang on whether a
// voice is still playing, which follows the audio device's clock rather than the game's steps,
// so they must not share a stream with anything the player sees or the game decides.
// Minigames holds the fishing rod's waits and the beat-fishing fish lottery.
enum class Stream { DungeonFloor, DungeonFurnishing, Combat, Townsfolk, ShopCustomers, Production, Effects, Sounds, Minigames };

// The stream's name (also its seed's salt: renaming a stream changes its numbers).
constexpr std::string_view streamName(Stream s) {
  switch (s) {
    case Stream::DungeonFloor: return "dungeon_floor";
    case Stream::DungeonFurnishing: return "dungeon_furnishing";
    case Stream::Combat: return "combat";
    case Stream::Townsfolk: return "townsfolk";
    case Stream::ShopCustomers: return "shop_customers";
    case Stream::Production: return "production";
    case Stream::Effects: return "effects";
    case Stream::Sounds: return "sounds";
    case Stream::Minigames: return "minigames";
  }
  return "other";
}

inline Random& rng(Stream s) { return randomStreams().stream(streamName(s)); }

}  // namespace fw::game
