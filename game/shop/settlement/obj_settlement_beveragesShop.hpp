#pragma once
// obj_settlement_beveragesShop: the end-of-day screen over the paused business room, made by
// allSettlement and filled by setup_settlement_beveragesShop (settlement_setup.hpp). Its
// results are revealed one after another by a cutscene runner playing t_scene_info: the
// drinks served right, the favourability bar climbing through its level-ups, the hearts, the
// takings, the best-earning recipe; then the continue button takes Interact anywhere.
//
//   create     depth -70001, origin (144, 112) in interface pixels, the served-drink layout,
//              the continue button across the panel's bottom-right corner (inactive), the
//              six reveal steps; the pause menu is kept shut while the screen is up
//   step       the best recipe's background animates
//   gui draw   panel, clock, boards, bar, hearts, score, takings, pictures, button, hint
//   room end   the pause menu may open again
//
// The continue function is named by continueFunction: "beveragesShop_exit" (back to the
// preparation room, off work) unless a quest pointed it at "beveragesShop_cutScenes".
#include <string>
#include <vector>

#include "engine/runtime/instance.hpp"
#include "engine/runtime/named.hpp"
#include "engine/text/text_element.hpp"
#include "engine/runtime/object.hpp"
#include "game/shop/settlement/reveal_layout.hpp"
#include "game/shop/settlement/screen_button.hpp"
#include "game/story/cutscene/cutscene_action.hpp"

namespace fw::game {

class obj_settlement_beveragesShop : public Instance {
  FW_OBJECT(obj_settlement_beveragesShop, Instance)
 public:
  static constexpr double kDepth = -70001;
  static constexpr double kOriginX = 144, kOriginY = 112;
  static constexpr double kGrowingSpeed = 20;  // favour points per frame unit

  obj_settlement_beveragesShop() { depth = kDepth; }
  void create() override;
  void step() override;
  void drawGui() override;
  void roomEnd() override;

  // Lays out `count` served-drink pictures: positions, progress 0 each, reveal speed.
  void layoutServed(std::size_t count);
  // Runs the continue function by its name.
  void continueOn();
  // The texts the screen writes now (those of the results not yet revealed left out), with
  // where and how: `what` names each for the layout's checks.
  struct PlacedText {
    const char* what;
    std::string text;
    double x, y;
    TextStyle style;
  };
  std::vector<PlacedText> texts() const;
  const StateMachine* stateMachine() const override { return &reveal.machine; }

  // The favourability bar.
  FW_FIELD(double, expCur_fav, 0);
  FW_FIELD(double, expAdd_fav, 0);
  FW_FIELD(double, levelCur_fav, 0);
  FW_FIELD(double, levelAdd_fav, 0);
  FW_FIELD(double, rate_fav, 0);
  FW_FIELD(double, growingSpd_fav, kGrowingSpeed);
  // The hearts and the score.
  FW_FIELD(double, digit_score, 0);  // 0..5, one decimal
  FW_FIELD(double, count_score, 0);  // full hearts to show
  FW_FIELD(bool, halfHeart_score, false);
  FW_FIELD(double, currentCount_score, -1);  // hearts done so far
  FW_FIELD(double, imageInd_score, 0);       // frame of the heart being drawn
  FW_FIELD(double, sprSpd_score, 0);         // heart frames per frame unit
  FW_FIELD(bool, increase_score, false);
  FW_FIELD(double, DValue, 0);
  FW_FIELD(bool, draw_score, false);
  // The takings.
  FW_FIELD(double, digit_money, 0);
  FW_FIELD(bool, draw_money, false);
  // The served drinks.
  FW_FIELD(double, completeCount, 0);
  FW_FIELD(double, completeInd, 0);
  FW_FIELD(double, completeSpd, 0);
  // The best recipe: its picture ("" for none), shown, its background's frame.
  FW_FIELD(std::string, mvpSpr, "");
  FW_FIELD(bool, draw_mvp, false);
  FW_FIELD(double, mvpBGIndex, 0);
  FW_FIELD(std::string, continueFunction, "beveragesShop_exit");
  FW_FIELD(double, width, 0);  // the panel's drawn size
  FW_FIELD(double, height, 0);

  std::vector<std::string> completeSprs;  // pictures of the drinks served right, in order
  std::vector<double> completePos;        // each one's reveal, 0..1
  std::vector<RevealSpot> completeSpots;  // where each one sits, from (68, 168)
  screen_button conButton;
  CutsceneList t_scene_info;
  // served, bar, hearts, revenue, best, waiting, leaving
  RevealStates reveal{"served", "bar", "hearts", "revenue", "best"};

 private:
  // The served drinks' and the best recipe's sprites, kept with the names they were found for.
  std::vector<KeptSpriteName> completeKept_;
  KeptSpriteName mvpKept_;
};

}  // namespace fw::game
