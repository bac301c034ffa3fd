#pragma once
// The shop's reads of the data tables and a few small services the business day's objects
// share. A row or cell that is missing is a debug line naming the table and the place, and
// a neutral answer (0, "", no entries), so a damaged table never stops the day.
//
//   reputation row   "Reputation_" + the reputation level in four digits: the follow-up
//                    chance, the seat extra and the width of the speed bands
//   grade rows       "OrderFinishSpeed_Level_0000".."0005": band minimum, feedback picture,
//                    satisfaction
//   menu rows        a recipe's picture, price and consumable ingredients
//   ingredient rows  an ingredient's item and picture
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/ui/input/select_verbs.hpp"

namespace fw::game {

class obj_player;

struct ReputationRow {
  double twoCustomers = 0;  // "TwoCustomers_Percentage"
  double takeSeatExtra = 0; // "TakeSeat_Extra"
  double speedAmount = 0;   // "OrderFinishSpeed_Level_Amount"
};
ReputationRow reputationRow();
std::string gradeRowKey(int grade);
std::array<double, 4> gradeMinimums();
std::string gradeFeedback(int grade);
double gradeSatisfaction(int grade);

std::string recipePicture(std::string_view recipe);
double recipePrice(std::string_view recipe);
std::vector<std::string> recipeConsumables(std::string_view recipe);
// The first menu row, from the top, whose picture is `picture`; "" when none.
std::string recipeOfPicture(std::string_view picture);

std::string ingredientItem(std::string_view ingredient);
std::string ingredientSprite(std::string_view ingredient);
std::string ingredientIcon(std::string_view ingredient);  // "Sprite_Icon"

// The pause protocol's menu permission: off while a shop menu is open, on again three frames
// after it closes.
void holdPauseable();
void rearmPauseable();
// The town player of the room, or nullptr.
obj_player* townPlayer();
// A sound of the counter: stopped first when it already plays, then once. Its name is a
// literal, kept by address.
void playShopSound(const char* name);
// A sprite's index by asset name (-4 for none), remembered after the first look-up.
int spriteOf(const std::string& name);

}  // namespace fw::game
