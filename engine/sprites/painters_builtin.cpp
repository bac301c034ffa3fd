/*
 * Runs both groups of built-in registrations once, so later calls undo no replacement.
 */
#include "engine/sprites/painter.hpp"

namespace fw {

void registerInputGlyphPainters();
void registerTilePainters();

void registerBuiltinPainters() {
  static bool done = false;
  if (done) return;
  done = true;
  registerInputGlyphPainters();
  registerTilePainters();
}

}  // namespace fw
