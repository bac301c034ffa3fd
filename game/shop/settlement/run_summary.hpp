#pragma once
// The run summary's fields and reveal, as the shop's result screen lends them to the
// dungeon: RunSummaryScreen is the base of the dungeon's obj_summary_dungeon (which lays it
// out and draws it), and setup_summy_dungeon fills it and starts its reveal on a cutscene
// runner. The steps, each called every frame until it ends itself:
//
//   ingredients     one icon after another, each from 0 to 1 at ingredientSpd (none: ends
//                   at once)
//   enemies, rooms, souls   each shows its count and ends at once (three frames in a row)
//   button          the continue button becomes active; the runner is done
//
// The runner's hold-to-skip runs only the button step: the button is active and what was
// not revealed yet stays hidden.
#include <string>
#include <vector>

#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "game/shop/settlement/reveal_layout.hpp"
#include "game/shop/settlement/screen_button.hpp"
#include "game/story/cutscene/cutscene_action.hpp"

namespace fw::game {

class RunSummaryScreen : public Instance {
  FW_BASE(RunSummaryScreen, Instance)
 public:
  // The five steps on this screen, in order (made once the instance has its id).
  void makeRevealSteps();
  // Lays out `count` icons: progress 0 each, the reveal speed.
  void layoutIcons(std::size_t count);
  const StateMachine* stateMachine() const override { return &reveal.machine; }

  FW_FIELD(double, ingredientInd, 0);
  FW_FIELD(double, ingredientSpd, 0);
  FW_FIELD(bool, enemyDefeatDraw, false);
  FW_FIELD(bool, clearRoomsDraw, false);
  FW_FIELD(bool, getSoulsDraw, false);

  std::vector<std::string> ingredientSprs;  // one icon per ingredient picked up, in order
  std::vector<double> ingredientPos;        // each one's reveal, 0..1
  screen_button conButton;
  CutsceneList t_scene_info;
  // icons, enemies, rooms, souls, waiting, leaving
  RevealStates reveal{"icons", "enemies", "rooms", "souls"};
};

// Fills the icons from the ingredient table's "Sprite_Icon" of each picked-up id (in pick-up
// order, repeats kept) and starts the reveal.
void setup_summy_dungeon(RunSummaryScreen& screen, const std::vector<std::string>& pickedUp);

CutsceneAction action_settlement_beveragesShop_ingredient(InstanceId screen);
CutsceneAction action_settlement_beveragesShop_enemyDefeat(InstanceId screen);
CutsceneAction action_settlement_beveragesShop_clearRooms(InstanceId screen);
CutsceneAction action_settlement_beveragesShop_getSouls(InstanceId screen);

}  // namespace fw::game
