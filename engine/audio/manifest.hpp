#pragma once
// The sound manifest (assets/sounds/manifest.txt): one line per sound,
//
//   # name                  group   recipe (relative to the manifest)
//   sfx_ui_select           sfx     ui/select.sfx
//   sfx_BGM_title           music   music/title.song
//
// The order of the lines is the order of the sound indexes. Several names may share one
// recipe (it is rendered once). Bad lines are reported and left out.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/sound_group.hpp"

namespace fw::audio {

struct ManifestEntry {
  int line = 0;
  std::string name;
  Group group = Group::Effects;
  std::string recipe;
};

std::vector<ManifestEntry> parseManifest(std::string_view text, std::vector<std::string>& errors);

}  // namespace fw::audio
