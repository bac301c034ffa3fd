#pragma once
// ConfigFile: the settings document ("config.ssave" once loaded with the prefix "config").
//
//   "Language"      text    "Chinese"  language controller
//   "FullScreen"    flag    true       display
//   "Multply"       number  4          display scale (the key's spelling is the file's)
//   "GlobalVolume"  number  100        music controller, 0..100
//   "MusicVolume"   number  100
//   "SFXVolume"     number  100
//   "Account"       record  {}         the local account table, one member per account
#include "engine/savestore/save_document.hpp"

namespace fw::game {

class ConfigFile : public SaveDocument {
 public:
  ConfigFile();
};

}  // namespace fw::game
