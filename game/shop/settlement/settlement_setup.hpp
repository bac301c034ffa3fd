#pragma once
// Filling the settlement screen and the six steps that reveal it.
//
// setup_settlement_beveragesShop, run by allSettlement right after it made the screen (the
// favour and its level not yet booked):
//   bar      from the old total at the old level towards old total + today's points, with
//            the level-ups on the way (obj_levelManager.hpp)
//   score    points / guests settled / 100 x 7.5, the whole part kept and the fraction to the
//            nearest tenth, at most 5; 0 on a day nobody was settled (there is no average, and
//            the score is saved as yesterday's)
//   hearts   the whole part; a fraction of .3 to .7 adds a half heart, .8 and .9 a full one
//   change   above yesterday's or not, and by how much
//   pictures the menu picture of every drink served right; the best recipe is the plan slot
//            that earned most (the first on a tie), the house milk tea for slot 5, none when
//            nothing was earned
// then starts the reveal on a cutscene runner.
//
// The steps, each called every frame until it ends itself:
//   served drinks   one picture after another, each from 0 to 1 at completeSpd
//   bar             20 points a frame unit; at each threshold the level rises and the bar
//                   starts again from empty; ends at the new total
//   hearts          one heart animation of pause, then each heart fills in turn, then the
//                   half heart; the score and its change show at the end
//   revenue, best recipe, button   each shows its part and ends at once
#include <string>

#include "engine/runtime/ids.hpp"
#include "game/story/cutscene/cutscene_action.hpp"

namespace fw::game {

class obj_beveragesShop_controller;
class obj_settlement_beveragesShop;

// The day's score (0 when nobody was settled).
double dayScore(double favour, double guests, double basic);
struct Hearts {
  double full = 0;
  bool half = false;
};
Hearts heartsFor(double score);
// A score or a difference as the screen writes it: the whole number, or the first three
// characters of it with two decimals (4.5, 0.5, 3.3).
std::string scoreText(double value);

void setup_settlement_beveragesShop(obj_settlement_beveragesShop& screen, const obj_beveragesShop_controller& ctl);
// The fixed day for trying the screen out (nothing in the game calls it): 2000 points, a
// score of 5, takings 100, no drinks served, no best recipe.
void setup_settlement_beveragesShop_test(obj_settlement_beveragesShop& screen);
// A screen with the fixed day over the current room (one at a time).
void open_settlement_test();

// The reveal steps of one screen (by its id; a step whose screen is gone ends at once).
CutsceneAction action_settlement_beveragesShop_complete(InstanceId screen);
CutsceneAction action_settlement_beveragesShop_fav(InstanceId screen);
CutsceneAction action_settlement_beveragesShop_score(InstanceId screen);
CutsceneAction action_settlement_beveragesShop_money(InstanceId screen);
CutsceneAction action_settlement_beveragesShop_mvp(InstanceId screen);
// Makes a screen's continue button active: `activate` does it for its screen (and does nothing
// once the screen is gone); shared with the dungeon's run summary.
CutsceneAction action_settlement_button(std::function<void()> activate);

// The heart animations' sprites.
inline constexpr const char* kHeartSprite = "spr_settlement_heart";
inline constexpr const char* kHalfHeartSprite = "spr_settlement_heart_half";

}  // namespace fw::game
