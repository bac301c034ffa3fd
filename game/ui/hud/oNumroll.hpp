#pragma once
// oNumroll: the money counter of the HUD, ten digit wheels that roll to the amount; in the
// dungeon the same wheels show the souls with the dungeon's digit strip (the dungeon
// controller sets inDungeon and sprite on its first step and back at its room end). A
// placed, persistent singleton of room_parent; the book menu and the post office hide it
// (visible) and it keeps rolling.
//
//   step   the amount (money, or souls in the dungeon; below 0 counts as 0) as ten digits
//          with zeros in front; an amount of more than ten digits shows 9999999999. Each
//          wheel takes the shorter way round when its digit is 5 or more away (at exactly 5
//          it wraps too), then moves a tenth of the way once a step (not scaled by the
//          frame time) and snaps once within 0.1
//   draw   (not in the drink-making, layout and cutscene rooms) the background, each wheel as
//          the glyph it leaves sliding up and the next one rising from below, the money sign
//
// Wheel positions lie between -5 and 14 while rolling; a negative one is read as v + 10.
#include <array>
#include <string>
#include <string_view>

#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

class oNumroll : public Instance {
  FW_OBJECT(oNumroll, Instance)
 public:
  static constexpr int kDigits = 10;
  static constexpr double kX = 920, kY = 160;  // the first wheel's top-left
  static constexpr double kSignX = 1200;

  oNumroll();

  FW_FIELD(double, balance, 0);
  FW_FIELD(bool, inDungeon, false);
  FW_FIELD(int, sprite, -4);  // the digit strip: s_font, or s_font_dungeon in the dungeon
  FW_FIELD(double, scale, 1.5);
  FW_FIELD(double, width, 0);  // one wheel cell: the glyph size times the scale
  FW_FIELD(double, height, 0);
  std::array<double, kDigits> floats{};  // wheel positions, left to right

  void create() override;
  void step() override;
  void drawGui() override;
};

// The ten digits a counter shows for an amount (zeros in front; 9999999999 past ten digits).
std::string numroll_digits(double amount);
// One step of a wheel at v towards digit t.
double numroll_wheel_step(double v, int t);
// Rooms where the counter draws nothing.
bool numroll_hiddenIn(std::string_view room);

}  // namespace fw::game
