#include "game/ui/title/volume_bars.hpp"

#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/named.hpp"
#include "game/core/audio/sfx.hpp"
#include "game/core/audio/sound_system.hpp"
#include "game/core/globals.hpp"
#include "game/core/persistence/config_file.hpp"

namespace fw::game {

namespace {
constexpr double kArtScale = 4;  // interface pixels per art pixel
// Values are whole multiples of the step; a little slack keeps float steps exact enough.
constexpr double kSlack = 1e-9;
}  // namespace

par_volume_bar::par_volume_bar(std::string_view key, Gain gain) : key_(key), gain_(gain) {
  // Both directions do the same: the new value goes into the settings and the gain.
  scrollable_down_function = [this] { apply(); };
  scrollable_up_function = [this] { apply(); };
}

void par_volume_bar::init_function(double nx, double ny, double w, double h, double knob, double single,
                                   double count, InstanceId owner) {
  par_scrollable_bar_horizontal::init_function(nx, ny, w, h, knob, single, count, owner);
  curSegment = coreGlobal.Config ? coreGlobal.Config->get(key_).real() : maxValue();
  barX = curSegment * segmentWidth;
}

bool par_volume_bar::stepUp() {
  if (curSegment + segmentSingle > maxValue() + kSlack) return false;
  curSegment += segmentSingle;
  barX = curSegment * segmentWidth;
  if (scrollable_down_function) scrollable_down_function();
  return true;
}

bool par_volume_bar::stepDown() {
  if (curSegment - segmentSingle < -kSlack) return false;
  curSegment -= segmentSingle;
  barX = curSegment * segmentWidth;
  if (scrollable_up_function) scrollable_up_function();
  return true;
}

void par_volume_bar::apply() {
  if (coreGlobal.Config) coreGlobal.Config->set(key_, curSegment);
  if (audio::Mixer* m = mixer()) {
    const double g = curSegment / 100;
    switch (gain_) {
      case Gain::Master: m->setMasterGain(g); break;
      case Gain::Music: m->setGroupGain(audio::Group::Music, g); break;
      case Gain::Effects: m->setGroupGain(audio::Group::Effects, g); break;
    }
  }
  log::debugf("{}", curSegment);
  // A tick at the new level, so the player hears where the sound effects now stand.
  play_sfx(keptSound<"sfx_ui_number_change">());
}

void par_volume_bar::draw_function() {
  const int track = keptSprite<"spr_settings_slider">();
  const int knob = keptSprite<"spr_settings_slider_knob">();
  if (track < 0 || knob < 0) {
    par_scrollable_bar_horizontal::draw_function();
    return;
  }
  // The filled part of the track runs up to the knob's centre.
  draw_sprite_stretched(track, 0, x, y, width, height);
  const double fill = barX + barWidth / 2;
  draw_sprite_part_ext(track, 1, 0, 0, fill / kArtScale, height / kArtScale, x, y, kArtScale, kArtScale, c_white, 1);
  const int frame = dragging ? 2 : hover ? 1 : 0;
  draw_sprite_ext(knob, frame, x + barX, y + barY, kArtScale, kArtScale, 0, c_white, 1);
}

}  // namespace fw::game
