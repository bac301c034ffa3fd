#pragma once
// The glyph of the Interact verb for the input source in use: what every key hint of a
// thing in reach shows (townsfolk, signs, doors, the bed, crops, pickups, the skill choice).
//
//   keyboard or mouse, no source yet     spr_vk_F
//   touch                                spr_gp_face2_xbox (the on-screen face buttons
//                                        carry the Xbox look)
//   pad of family "ps5", "ps4", "psx"    spr_gp_face2_ps
//   pad of family "xbox one", "xbox 360" spr_gp_face2_xbox
//   pad of family "switch"               spr_gp_face2_switch
//   any other pad                        spr_vk_F
#include <string_view>

#include "game/ui/input/input_globals.hpp"

namespace fw::game {

// The glyph's sprite name for a source and the family of the pad used last.
std::string_view interact_glyph_name(InputSource source, std::string_view padFamily);
// The glyph's sprite for the source in use now (uiGlobal.input_source and the verb layer's
// pad family); -4 when the sprite set has no such sprite.
int interact_glyph();

}  // namespace fw::game
