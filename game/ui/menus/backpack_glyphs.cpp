/*
 * Chooses among four constant sets of glyph names by input source and, for a pad, by an exact
 * match on its family name.
 */
#include "game/ui/menus/backpack_glyphs.hpp"

namespace fw::game {

BackpackGlyphs backpackGlyphs(InputSource source, std::string_view family) {
  // The names are literals, so their text and addresses outlive the call; the backpack page passes
  // glyph.data() on to keptSpriteAt.
  static constexpr BackpackGlyphs kKeys{"spr_vk_Esc", "spr_vk_C", "spr_vk_F"};
  static constexpr BackpackGlyphs kPs{"spr_gp_face1_ps", "spr_gp_face3_ps", "spr_gp_face2_ps"};
  static constexpr BackpackGlyphs kXbox{"spr_gp_face1_xbox", "spr_gp_face3_xbox", "spr_gp_face2_xbox"};
  static constexpr BackpackGlyphs kSwitch{"spr_gp_face1_switch", "spr_gp_face3_switch", "spr_gp_face2_switch"};
  switch (source) {
    case InputSource::Touch:
      return kXbox;
    case InputSource::Gamepad:
      if (family == "xbox one" || family == "xbox 360") return kXbox;
      if (family == "switch") return kSwitch;
      return kPs;  // "ps5", "ps4", "psx" and any other family
    default:
      return kKeys;  // keyboard, mouse, and before any input
  }
}

}  // namespace fw::game
