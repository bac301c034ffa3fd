#pragma once
// The settings panel's three volume sliders: segmented sliders over 0 .. 100 in steps of
// 10 that start at their settings key's value. After each step of the value the key takes
// it and the gain follows at once (no fade): the master gain, the music group or the
// sound-effect group, at value / 100.
#include <string_view>

#include "game/ui/widgets/par_scrollable_bar_horizontal.hpp"

namespace fw::game {

class par_volume_bar : public par_scrollable_bar_horizontal {
  FW_BASE(par_volume_bar, par_scrollable_bar_horizontal)
 public:
  // The settings key and which gain it drives.
  enum class Gain { Master, Music, Effects };
  par_volume_bar(std::string_view key, Gain gain);

  // Lays out as the slider does, then puts the knob at the stored value.
  void init_function(double x, double y, double width, double height, double barWidth, double segmentSingle,
                     double segmentCount, InstanceId parent) override;
  // Track and knob in the panel's art (shapes without the sprites).
  void draw_function() override;

  // One step up or down from the keys, as a drag would make it; answers whether it moved.
  bool stepUp();
  bool stepDown();

  std::string_view key() const { return key_; }

 private:
  void apply();  // the value into the settings and the gain
  std::string_view key_;
  Gain gain_;
};

class obj_scrollable_bar_globalVolume : public par_volume_bar {
  FW_OBJECT(obj_scrollable_bar_globalVolume, par_volume_bar)
 public:
  obj_scrollable_bar_globalVolume() : par_volume_bar("GlobalVolume", Gain::Master) {}
};

class obj_scrollable_bar_musicVolume : public par_volume_bar {
  FW_OBJECT(obj_scrollable_bar_musicVolume, par_volume_bar)
 public:
  obj_scrollable_bar_musicVolume() : par_volume_bar("MusicVolume", Gain::Music) {}
};

class obj_scrollable_bar_sfxVolume : public par_volume_bar {
  FW_OBJECT(obj_scrollable_bar_sfxVolume, par_volume_bar)
 public:
  obj_scrollable_bar_sfxVolume() : par_volume_bar("SFXVolume", Gain::Effects) {}
};

}  // namespace fw::game
