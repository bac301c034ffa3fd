#include "game/town/town_globals.hpp"

namespace fw::game {

void TownGlobals::bind(VarRegistry& r) {
  r.bind("GameTime", &GameTime);
  r.bind("timeSpd", &timeSpd);
  r.bind("timeFlow", &timeFlow);
  r.bind("GameDays", &GameDays);
  r.bind("NPC_dailyText", &NPC_dailyText);
  r.bind("NPCMap", &NPCMap);
}

}  // namespace fw::game
