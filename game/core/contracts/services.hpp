#pragma once
// Services that a lower module asks of a higher one. Each is a slot the higher module
// fills when it registers (its entry file); a lower module calls it through the helpers
// below, which answer "nothing happened" while the slot is empty (a world without that
// module, as in a subsystem's tests).
//
//   story      openDialogueBox, showToast, notificationGuide (the key-hint pill), questMaps
//              (the quests themselves: contracts/quests.hpp)
//   ui         keyHint, interactHint (the Interact key hint), itemUse (the item bar's use
//              functions, by name)
//   town and dungeon   players (the state, position and bars each player shows)
//   dungeon    enterDungeon, pauseDungeonFor, holdTimedPause / resumeTimedPause
//   production processingTimerListen (the day clock's call each unpaused frame),
//              openPostOffice (the post office's buy-and-sell window), soilTools (the farm
//              tools' strokes on a cell)
//   shop       shopFurniture (a furniture piece's record by id)
//   ui         showMessage (the message pop-up), menuOpeners (the game manager's menu keys),
//              showHud (the HUD's and the task bar's flags)
//   story      getCutscene (makes a cutscene chain the current one), takeMorningGuide (the
//              first mornings' guide dialogue, once a run)
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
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
  double drawX = 0, drawY = 0;  // where it is drawn (eased towards x, y while it moves)
  double health = 0, healthMax = 0;  // the bars; 0 of 0 where a player has none
  double energy = 0, energyMax = 0;
};

// The dungeon controllers' timed pause (a hit-stop) as a modal window found it: each
// controller's countdown switch, so closing the window sets back exactly what it held.
struct TimedPauseHold {
  std::vector<std::pair<InstanceId, bool>> pauseTimerOn;
};

// A window the game manager's menu keys open (its end step). Asked with the verb pressed
// this frame ("Menu" or "BackPack") while the game may pause: pauseable, no dialogue box,
// no room wipe. Answers whether it opened its window; each opener knows its own rooms.
using MenuOpener = std::function<bool(std::string_view verb)>;

// An item bar use function ("useTools", "plant"), filled by the module that does the work:
// called with the further elements of the item's "UseFunction" cell (texts of the Items
// table), e.g. ("hoe", "1") or ("Crop_0001").
using ItemUse = std::function<void(std::span<const Value> args)>;

// One key-hint pill: a glyph and a localised text in the toast look, its right edge at
// rightX and its bottom at bottomY (interface pixels).
struct KeyHintPill {
  std::string_view key;  // localisation key of the text
  int glyph = -4;        // the glyph's sprite, -4 for none
  double textScale = 0.5, glyphScale = 0.5;
  double rightX = 0, bottomY = 0;
};

// The farm tools' strokes, each on the 16-pixel cell holding the room pixel (x, y) of the
// current room; a cell outside every unlocked plot, or in the wrong state, changes nothing.
struct SoilTools {
  std::function<void(double x, double y)> tilling;   // the hoe
  std::function<void(double x, double y)> watering;  // the watering can
  std::function<void(double x, double y)> destroy;   // the axe
};

struct Services {
  std::function<void(std::string_view node)> openDialogueBox;
  std::function<void(const std::string& text)> showToast;
  std::function<double(const KeyHintPill& pill)> notificationGuide;  // draws it, answers its width
  std::function<Value(std::string_view questId)> questMaps;  // a quest's record, undefined if none
  std::function<void(const Instance& entity, std::string_view verb)> keyHint;
  std::map<std::string, ItemUse, std::less<>> itemUse;
  // By module: each answers the players it knows of (none while it has none).
  std::map<std::string, std::function<std::vector<PlayerStatus>()>, std::less<>> players;
  std::function<void()> enterDungeon;
  std::function<void(int steps)> pauseDungeonFor;
  std::function<Value(std::string_view furnitureId)> shopFurniture;
  std::function<void()> processingTimerListen;
  std::function<void()> openPostOffice;
  SoilTools soilTools;
  // Stops every dungeon controller's timed-pause countdown and answers what each had;
  // resume sets each back to that.
  std::function<TimedPauseHold()> holdTimedPause;
  std::function<void(const TimedPauseHold&)> resumeTimedPause;
  // A message pop-up with this text over whatever is on screen; it outlives a room change.
  std::function<void(const std::string& text)> showMessage;
  // By name of the window.
  std::map<std::string, MenuOpener, std::less<>> menuOpeners;

  // The HUD's key hint for the Interact verb (the glyph of the input source in use) with the
  // text of a localisation key, glyph and text at scale 0.6.
  std::function<void(std::string_view textKey)> interactHint;

  // Sets both the HUD's flag and the quest task bar's (the opening story hides them).
  std::function<void(bool shown)> showHud;
  // Makes chain `chain` of cutscene group `group` the current one.
  std::function<void(std::string_view group, std::string_view chain)> getCutscene;
  // The dialogue node of the morning guide due on that game day, marked as shown; empty when
  // none is due (it was shown this run, or the day has none).
  std::function<std::string_view(int gameDay)> takeMorningGuide;
  // The story's highlight colour (RGB, red in the low byte) that outlines what is in the
  // player's reach; null without the story.
  const int* selectColour = nullptr;
};

Services& services();

// The highlight colour, or `fallback` without the story.
inline int selectColour(int fallback) { return services().selectColour ? *services().selectColour : fallback; }

// The helpers: false (or an empty answer) when no module filled the slot.
// Opens the dialogue box at `node` unless one is open already (one conversation at a time);
// answers whether a box was opened.
bool openDialogueBox(std::string_view node);
// Whether a dialogue box (obj_textbox) is open in the current room.
bool dialogueBoxOpen();
bool showToast(const std::string& text);
// Draws one key-hint pill in the current interface draw and answers its width in whole
// pixels (0 while no module draws pills). A row of hints is drawn right to left:
//   x = W - 10; each pill: w = draw_notification_guide(key, glyph, 0.5, 0.5, x - 10, H - 5);
//   x -= w + 10;
double draw_notification_guide(std::string_view key, int glyph, double textScale, double glyphScale, double rightX,
                               double bottomY);
// Runs the item use function of that name with these arguments; false (a debug line) when
// no module does it.
bool useItem(std::string_view useFunction, std::span<const Value> args);
// Runs an item's use list (global useFunction: [function or its name, arguments ...]);
// false when it names nothing that runs.
bool useItem(const Value& useFunction);
std::vector<PlayerStatus> playerStatuses();
TimedPauseHold holdTimedPause();
void resumeTimedPause(const TimedPauseHold& hold);
bool showMessage(const std::string& text);
// The menu keys: the first opener that opens its window for the verb (false for none).
bool openMenuFor(std::string_view verb);
// The Interact key hint with the text of `textKey` (nothing while no HUD fills the slot).
void showInteractHint(std::string_view textKey);
// The players one module answers for ("town", "dungeon"); none when it registered none.
std::vector<PlayerStatus> playerStatusesOf(std::string_view module);
// The HUD and the task bar on or off (nothing while no HUD module filled the slot).
void setHudShown(bool shown);
// Selects a cutscene chain; false while no story module filled the slot.
bool selectCutscene(std::string_view group, std::string_view chain);

}  // namespace fw::game
