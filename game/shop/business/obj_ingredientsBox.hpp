#pragma once
// obj_ingredientsBox: the topping box of the counter. Usable while its carousel is closed
// and a drink that is not finished yet is in hand (and today's plan has toppings). Interact
// opens the carousel: the player is held ("lock") and the menus are kept shut, but the game
// runs on, so the guests keep waiting. Left and Right slide the strip by one topping (Right
// wins when both are pressed), Interact takes the middle one when the backpack still holds
// it, Back closes. The strip is drawn by the shop overlay into a 318 x 62 surface at four
// times the world's resolution and shown on a 10-column band that fades towards its ends.
#include <string>
#include <vector>

#include "engine/runtime/named.hpp"
#include "engine/runtime/object.hpp"
#include "game/shop/business/stations.hpp"

namespace fw::game {

struct ToppingCell {
  std::string sprite;  // the ingredient's picture
  int count = 0;       // items of it in the backpack at the last refresh
  KeptSpriteName picture = {};  // the picture's index, kept for the draw
};

class obj_ingredientsBox : public shop_station {
  FW_OBJECT(obj_ingredientsBox, shop_station)
 public:
  obj_ingredientsBox() { outlineTolerance = 0.3; }
  void create() override;
  void step() override;
  void cleanUp() override;
  void interactive_event() override;
  bool usable() const override;
  const char* picture() const override { return "spr_station_ingredientsBox"; }

  // The carousel in the world (the overlay calls it while `menu` is set).
  void drawCarousel();
  // The topping shown in carousel cell i (0..6; 3 is the middle), wrapping both ways.
  int toppingAt(int cell) const;

  FW_FIELD(bool, menu, false);
  FW_FIELD(bool, menuSwitch, false);
  std::vector<ToppingCell> ingredientsData;
  FW_FIELD(double, ingCount, 0);
  FW_FIELD(double, selectIng, 0);
  FW_FIELD(double, moveDir, 0);
  FW_FIELD(double, movePos, 0);
  FW_FIELD(double, movement, 0);
  FW_FIELD(double, moveSpd, 0.06);
  static constexpr int cellSize = 16, spriteSize = 64, cellCount = 7;
  static constexpr int surfWidth = 318, surfHeight = 62;
  static constexpr double drawWidth = 80, drawHeight = 16;
  static constexpr int segmentNum = 10;
  int surface = -1;

 private:
  void close();
  void take();
};

// The ease-out curve of a slide: 0 at 0, 1 at 1, steep at first.
double easeOutExpo(double t);
// The alpha of band column i (0..9) of the carousel: 0.375 at the ends, 1 in the middle.
double stripAlpha(int column);

}  // namespace fw::game
