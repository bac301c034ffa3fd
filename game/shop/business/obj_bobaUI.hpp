#pragma once
// obj_bobaUI: the shop's overlay, placed in the business room on a layer above the figures.
// Its world draw, in order: the bubble of the drink in the player's hands, the bubble of the
// drink the waiter carries, every guest's bubbles (newest first, so the first guest's ends
// on top), the topping carousel and the cart's slot menu while they are open.
#include "engine/runtime/instance.hpp"
#include "engine/runtime/named.hpp"
#include <string>

#include "engine/runtime/object.hpp"

namespace fw::game {

class obj_bobaUI : public Instance {
  FW_OBJECT(obj_bobaUI, Instance)
 public:
  // Over every figure (they sort at minus their feet's y), with the bubbles over actors.
  void create() override { depth = -11000; }
  void draw() override;

 private:
  KeptSpriteName employeeDrink_;  // the picture of what the employee carries
};

// obj_beveragesShop_decor: a picture of the shop's furnishing (the menu board, plants),
// named by its creation value `picture`; it sorts by its feet like the figures unless the
// room gives it `onWall` (then it stays behind them).
class obj_beveragesShop_decor : public Instance {
  FW_OBJECT(obj_beveragesShop_decor, Instance)
 public:
  void create() override;
  FW_FIELD(std::string, picture);
  FW_FIELD(bool, onWall, false);
};

// A drink's bubble over the figure at (x, y) (game/core/fx/drink_bubble.hpp): the bubble at
// (x + 6, y - 8) and the picture at (x + 4, y - 8), both at 5/7 (the picture to whole
// pixels); mirrored for the guests.
void drawDrinkBubble(double x, double y, int picture, bool mirrored);
// The two halves: the empty bubble, and the picture in it.
void drawBubble(double x, double y, bool mirrored);
void drawBubblePicture(double x, double y, int picture, bool mirrored);

}  // namespace fw::game
