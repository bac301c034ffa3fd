#include "game/story/dialogue/speaker_table.hpp"

#include "engine/runtime/assets.hpp"

namespace fw::game {

namespace {
// Box layout: 1120 wide, text inset 32, portrait column 380 with the text 15 closer to it.
constexpr double kTextInset = 32;
constexpr double kLeftTextX = 352;        // beside the player's portrait
constexpr double kLeftPortraitX = 162;    // the portrait column's middle, shifted to the edge
constexpr double kRightPortraitX = 973;
constexpr double kWrapBeside = 1120 - 380 + 15 - 2 * kTextInset;  // 691
constexpr double kWrapFull = 1120 - 2 * kTextInset;               // 1056
}  // namespace

int findPortraitSprite(std::string_view name) { return assets().findQuiet(AssetKind::Sprite, name); }

Speaker speakerFor(bool hasData, std::string_view data, int (*findSprite)(std::string_view name)) {
  Speaker s;
  if (!hasData) return s;  // no portrait, full width, silent
  s.portrait = findSprite ? findSprite("spr_portrait_" + std::string(data)) : -4;
  const std::string_view id = data.substr(0, data.find('_'));
  s.pitchLow = 0.9;
  s.pitchHigh = 1.1;
  s.wrapWidth = s.portrait >= 0 ? kWrapBeside : kWrapFull;
  if (id == "player") {
    s.side = SpeakerSide::left;
    s.voice = "sfx_conversation_main_old";
    s.pitchLow = 0.7;
    s.pitchHigh = 1.2;
    s.textX = kLeftTextX;
    s.portraitX = kLeftPortraitX;
    // Without its sprite the player's line still starts at the left speaker's text
    // position; it wraps to the width beside the portrait so that it stays inside the box.
    s.wrapWidth = kWrapBeside;
    return s;
  }
  if (s.portrait < 0) {
    s.voice = "sfx_conversation_main";
    return s;
  }
  s.side = SpeakerSide::right;
  s.portraitX = kRightPortraitX;
  if (id == "dianzhang")
    s.voice = "sfx_conversation_dianzhang";
  else if (id == "suzuko")
    s.voice = "sfx_conversation_ling";
  else
    s.voice = "sfx_conversation_main";
  return s;
}

}  // namespace fw::game
