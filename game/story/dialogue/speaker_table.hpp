#pragma once
// Who speaks a line, from the data part of "speaker[data]: speech": the portrait is the
// sprite "spr_portrait_" + data, and the part of the data before its first "_" (the
// speaker's id) picks the side and the voice. Rows, tested in this order:
//
//   id "player"                      left   portrait if the sprite exists   main_old  0.7-1.2
//   no data                          none   -                               silent
//   data without a sprite            none   -                               main      0.9-1.1
//   "dianzhang"                      right  the sprite                      dianzhang 0.9-1.1
//   "suzuko"                         right  the sprite                      ling      0.9-1.1
//   any other id                     right  the sprite                      main      0.9-1.1
//
// The player keeps the left side even when its sprite is missing. Positions are interface
// pixels relative to the box's top-left corner (the box is 1120 x 200).
#include <string>
#include <string_view>

namespace fw::game {

enum class SpeakerSide { none, left, right };

struct Speaker {
  SpeakerSide side = SpeakerSide::none;
  int portrait = -4;   // sprite index, -4 for none
  std::string voice;   // sound per revealed character, "" for silent
  double pitchLow = 1, pitchHigh = 1;
  double textX = 32;   // text position from the box's left edge
  double portraitX = 0;  // portrait origin from the box's left edge (when there is one)
  double wrapWidth = 1056;  // 691 beside a portrait
};

// `hasData` false: a line with no data (or malformed data). `findSprite` answers a sprite
// index for a name or -4 (the asset registry in the game).
Speaker speakerFor(bool hasData, std::string_view data, int (*findSprite)(std::string_view name));
// The game's look-up: the sprite registry, quietly.
int findPortraitSprite(std::string_view name);

}  // namespace fw::game
