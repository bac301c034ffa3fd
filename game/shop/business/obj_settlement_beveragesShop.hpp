#pragma once
// obj_settlement_beveragesShop: the end-of-day screen over the paused business room. This
// is the plain form: one panel with the day's takings, guests, favour and hearts, and a
// continue prompt (Interact) that runs its continue function, beveragesShop_exit unless a
// quest pointed it at the shop's cutscene room. The full screen with its reveal steps
// replaces it and keeps setup_settlement_beveragesShop's fields.
#include <string>
#include <vector>

#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

class obj_beveragesShop_controller;

class obj_settlement_beveragesShop : public Instance {
  FW_OBJECT(obj_settlement_beveragesShop, Instance)
 public:
  obj_settlement_beveragesShop() { depth = -70001; }
  void step() override;
  void drawGui() override;

  FW_FIELD(double, digit_score, 0);    // 0..5, one decimal
  FW_FIELD(double, count_score, 0);
  FW_FIELD(bool, halfHeart_score, false);
  FW_FIELD(double, digit_money, 0);
  FW_FIELD(double, favourToday, 0);
  FW_FIELD(double, guests, 0);
  FW_FIELD(double, served, 0);
  FW_FIELD(bool, activation, false);   // the continue prompt answers
  FW_FIELD(double, revealTimer, 60);   // frame units before it answers
  FW_FIELD(std::string, continueFunction, "beveragesShop_exit");
};

// The day's score from its favour and graded guests: favour / guests / basic x 7.5, one
// decimal, at most 5; 0 when nobody was graded.
double dayScore(double favour, double guests, double basic);
// Fills the screen from the controller and the day's lists.
void setup_settlement_beveragesShop(obj_settlement_beveragesShop& screen, const obj_beveragesShop_controller& ctl);

}  // namespace fw::game
