/*
 * Holds the one town state and converts it for the save and for scripts, which see it through
 * read-only getters.
 */
#include "game/town/town_globals.hpp"

namespace fw::game {

TownGlobals townGlobal;

Value dailyTextsValue() {
  Value r = Value::record();
  for (const auto& [name, node] : townGlobal.NPC_dailyText) r.rec().set(name, node);
  return r;
}

void setDailyTexts(const Value& saved) {
  auto& texts = townGlobal.NPC_dailyText;
  // Lines of an earlier run must not survive a load.
  texts.clear();
  if (saved.isRecord())
    for (const auto& [name, node] : saved.rec())
      if (node.isString()) texts[name] = node.str();
  // Runs after the copy, so a saved line wins over the default.
  for (const char* name : kTownsfolk)
    if (!texts.count(name)) texts[name] = std::string(name) + "_daily_first";
}

// The getters capture this and read the state at each call; a reset assigns into townGlobal, so
// its address stays valid.
void TownGlobals::bind(VarRegistry& r) {
  r.bindReadOnly("NPCMap", [this] { return NPCMap.toValue(); });
  r.bindReadOnly("existNPC", [this] {
    Value out = Value::record();
    for (const auto& [name, id] : existNPC) out.rec().set(name, id.real());
    return out;
  });
  r.bindReadOnly("NPCBehaviour", [this] { return NPCBehaviour.toValue(); });
  // Scripts see -4 until the grid exists, then its cell count.
  r.bindReadOnly("aStarMap_town", [this] {
    return aStarMap_town ? Value(aStarMap_town->columns() * aStarMap_town->rows()) : Value(-4);
  });
}

}  // namespace fw::game
