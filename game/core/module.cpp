/*
 * Keeps the module list in a function-local static, built on first use; installing replaces it
 * whole.
 */
#include "game/core/module.hpp"

namespace fw::game {

namespace {
std::vector<GameModule>& installed() {
  static std::vector<GameModule> m;
  return m;
}
}  // namespace

void installModules(std::vector<GameModule> modules) { installed() = std::move(modules); }
const std::vector<GameModule>& gameModules() { return installed(); }

}  // namespace fw::game
