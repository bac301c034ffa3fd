#include "game/town/rooms/morning_guides.hpp"

#include "engine/runtime/runtime.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/core/globals.hpp"

namespace fw::game {

namespace {

bool guideDue(const char* flag) {
  VarRegistry& reg = globalRegistry();
  return reg.has(flag) && !reg.get(flag).truthy();
}

bool openGuide(const char* flag, const char* node) {
  globalRegistry().set(flag, Value(true));
  openDialogueBox(node);
  return true;
}

}  // namespace

bool openMorningGuide(Runtime& rt) {
  if (rt.exists<obj_transition>()) return false;
  if (coreGlobal.GameDays == 1) {
    if (guideDue("guideUI_firstDay_morning")) return openGuide("guideUI_firstDay_morning", "Guide_firstday_myroom_morning");
  } else if (coreGlobal.GameDays == 2) {
    if (guideDue("guideUI_secondDay_morning"))
      return openGuide("guideUI_secondDay_morning", "Guide_secondday_myroom_morning");
  }
  return false;
}

}  // namespace fw::game
