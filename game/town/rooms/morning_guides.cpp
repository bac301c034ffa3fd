/*
 * Opens the dialogue the story names for the current day, if any.
 */
#include "game/town/rooms/morning_guides.hpp"

#include "engine/runtime/runtime.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/core/globals.hpp"

namespace fw::game {

bool openMorningGuide(Runtime& rt) {
  // Checked before take is called, so a guide is not used up while a transition runs.
  if (rt.exists<obj_transition>()) return false;
  const auto& take = services().takeMorningGuide;
  if (!take) return false;
  const std::string_view node = take(coreGlobal.GameDays);
  if (node.empty()) return false;
  openDialogueBox(node);
  return true;
}

}  // namespace fw::game
