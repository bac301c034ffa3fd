#pragma once
// Services that a lower module asks of a higher one. Each is a slot the higher module
// fills when it registers (its entry file); a lower module calls it through the helpers
// below, which answer "nothing happened" while the slot is empty (a world without that
// module, as in a subsystem's tests).
//
//   story      openDialogueBox, showToast, questSign, questMaps
//   ui         keyHint, itemUse (the item bar's use functions, by name)
//   town and dungeon   players (the state, position and bars each player shows)
//   dungeon    enterDungeon, pauseDungeonFor
//   shop       shopFurniture (a furniture piece's record by id)
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.hpp"
#include "engine/runtime/ids.hpp"

namespace fw {
class Instance;
}

namespace fw::game {

// What the interface shows of a player (the town's or the dungeon's).
struct PlayerStatus {
  InstanceId id;
  std::string state;  // its state machine's state
  double x = 0, y = 0;
  double health = 0, healthMax = 0;  // the bars; 0 of 0 where a player has none
  double energy = 0, energyMax = 0;
};

// An item bar use function: called with the slot's item id when the player uses it.
using ItemUse = std::function<void(const std::string& itemId)>;

struct Services {
  std::function<void(std::string_view node)> openDialogueBox;
  std::function<void(const std::string& text)> showToast;
  std::function<void(const Instance& entity)> questSign;   // draws the sign over an entity
  std::function<Value(std::string_view questId)> questMaps;  // a quest's record, undefined if none
  std::function<void(const Instance& entity, std::string_view verb)> keyHint;
  std::map<std::string, ItemUse, std::less<>> itemUse;
  // By module: each answers the players it knows of (none while it has none).
  std::map<std::string, std::function<std::vector<PlayerStatus>()>, std::less<>> players;
  std::function<void()> enterDungeon;
  std::function<void(int steps)> pauseDungeonFor;
  std::function<Value(std::string_view furnitureId)> shopFurniture;
};

Services& services();

// The helpers: false (or an empty answer) when no module filled the slot.
bool openDialogueBox(std::string_view node);
bool showToast(const std::string& text);
bool useItem(std::string_view useFunction, const std::string& itemId);
std::vector<PlayerStatus> playerStatuses();

}  // namespace fw::game
