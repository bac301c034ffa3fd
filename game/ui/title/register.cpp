/*
 * Adds the title screen's object types, in one call, to the registry that objects() returns. The
 * call has to come before title code that relies on an objectIndex(), such as the audio row
 * choosing its slider type.
 */
#include "game/ui/title/register.hpp"

#include "engine/runtime/object.hpp"
#include "game/ui/title/obj_button_website.hpp"
#include "game/ui/title/obj_controls.hpp"
#include "game/ui/title/obj_parallax.hpp"
#include "game/ui/title/obj_title_controller.hpp"
#include "game/ui/title/obj_title_settings.hpp"
#include "game/ui/title/settings_buttons.hpp"
#include "game/ui/title/title_buttons.hpp"
#include "game/ui/title/volume_bars.hpp"
#include "game/ui/widgets/par_button.hpp"
#include "game/ui/widgets/par_scrollable_bar_horizontal.hpp"

namespace fw::game {

void registerTitleObjects() {
  ObjectRegistry& o = objects();
  o.add<obj_title_controller>();
  // The base goes in before the six buttons derived from it.
  o.add<obj_button_parent>();
  o.add<obj_button_play>();
  o.add<obj_button_continue>();
  o.add<obj_button_help>();
  o.add<obj_button_titleSettings>();
  o.add<obj_button_quit>();
  o.add<obj_button_language>();
  o.add<obj_button_website>();
  o.add<obj_button_website_old>();
  o.add<obj_controls>();
  o.add<obj_parallax>();
  // The settings panel, on the interface kit's button and slider.
  o.add<obj_title_settings>();
  o.add<obj_button_settings>();
  // Registered in its own right, ahead of the audio and display rows that derive from it.
  o.add<par_button_setting_right>();
  o.add<obj_button_settings_audio>();
  o.add<obj_button_settings_display>();
  o.add<obj_button_setting_exit>();
  o.add<obj_scrollable_bar_globalVolume>();
  o.add<obj_scrollable_bar_musicVolume>();
  o.add<obj_scrollable_bar_sfxVolume>();
}

}  // namespace fw::game
