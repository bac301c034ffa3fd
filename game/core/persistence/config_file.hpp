#pragma once
// ConfigFile: the settings document ("config.ssave" once loaded with the prefix "config").
// Its keys are the rows of settingRows(), declared in that order: a row is the key, its
// type, the value a fresh install starts from and the owner that reads it. The document is
// the settings' only store: each owner reads its key when it needs it and writes it back
// on a change (the settings panel saves the file).
//
//   "Language"      text    "Chinese"  language controller
//   "FullScreen"    flag    true       display
//   "Multply"       number  4          display scale (the key's spelling is the file's)
//   "GlobalVolume"  number  100        music controller, 0..100
//   "MusicVolume"   number  100
//   "SFXVolume"     number  100
//   "Account"       record  {}         the local account table, one member per account
//
// Adding a setting is one row.
#include <string>
#include <vector>

#include "engine/savestore/save_document.hpp"

namespace fw::game {

struct SettingRow {
  std::string key;
  SaveDocument::Type type;
  Value defaultValue;  // built afresh for every table
};

// The settings in file order.
std::vector<SettingRow> settingRows();

class ConfigFile : public SaveDocument {
 public:
  ConfigFile();
};

}  // namespace fw::game
