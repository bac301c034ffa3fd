/*
 * Chooses a sprite name from the input source and the pad family, then looks up its index. The
 * choice depends on its arguments alone; interact_glyph supplies the current state.
 */
#include "game/ui/hud/interact_glyph.hpp"

#include "engine/input/verbs.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/named.hpp"
#include "game/ui/ui_globals.hpp"

namespace fw::game {

std::string_view interact_glyph_name(InputSource source, std::string_view padFamily) {
  switch (source) {
    case InputSource::Touch: return "spr_gp_face2_xbox";
    case InputSource::Gamepad:
      if (padFamily == "ps5" || padFamily == "ps4" || padFamily == "psx") return "spr_gp_face2_ps";
      if (padFamily == "xbox one" || padFamily == "xbox 360") return "spr_gp_face2_xbox";
      if (padFamily == "switch") return "spr_gp_face2_switch";
      return "spr_vk_F";
    default: return "spr_vk_F";
  }
}

int interact_glyph() {
  const input::Verbs* verbs = input::Verbs::currentPtr();
  // Without a verb layer the family is empty, so a gamepad source falls through to spr_vk_F.
  const std::string_view family = verbs ? std::string_view(verbs->gamepadFamily()) : std::string_view();
  // The names are literals: each glyph's index is kept after its first use.
  return keptSpriteAt(interact_glyph_name(uiGlobal.input_source, family).data());
}

}  // namespace fw::game
