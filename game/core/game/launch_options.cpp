/*
 * Keeps one shared options record, built on the first call.
 */
#include "game/core/game/launch_options.hpp"

namespace fw::game {

LaunchOptions& launchOptions() {
  static LaunchOptions options;
  return options;
}

}  // namespace fw::game
