#pragma once
// The rules of serving over the business day's lists and the controller's totals. The
// customer functions act on the customer passed (the one whose wait or order ended).
//
//   cus_endOrder          the customer leaves the order queue; the others move up
//   cus_endWaiting        grade, leave the lines (the wait line moves up and the first four
//                         become patient), pay a standing guest, choose the next state
//   cusSettlement         grade by how right and how fast the hand-over was
//   cusSettlement_profit  pay for the drink (nothing for a failed grade)
//   enoughIngredients     refresh the orderable slots; whether any remains
//   enoughCustomers       the standing room is full (6)
//   get_ingredients       today's toppings for the topping box
//   update_ingredientsBox the topping box's pictures and counts
//   allSettlement         open the settlement screen once, book favourability and level,
//                         keep the day's score as yesterday's, clear the plan, tell the quests
#include <string>
#include <vector>

namespace fw::game {

class obj_beveragesShop_customer;

void cus_endOrder(obj_beveragesShop_customer& c);
void cus_endWaiting(obj_beveragesShop_customer& c);
void cusSettlement(obj_beveragesShop_customer& c);
void cusSettlement_profit(obj_beveragesShop_customer& c);
bool enoughIngredients();
bool enoughCustomers();
void get_ingredients();
void update_ingredientsBox();
void allSettlement();

// The hand-over of a drink to a waiting customer: right or wrong by picture (a right one is
// counted for its plan slot), or none for an unfinished drink; the wait ends at its next step.
void handOver(obj_beveragesShop_customer& c, bool finished, const std::string& picture);

// Raises the favourability level while the total reaches the current level's threshold.
double levelFor(double level, double total, const std::vector<double>& thresholds);

}  // namespace fw::game
