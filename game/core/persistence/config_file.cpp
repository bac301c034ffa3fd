#include "game/core/persistence/config_file.hpp"

namespace fw::game {

std::vector<SettingRow> settingRows() {
  using T = SaveDocument::Type;
  return {
      {"Language", T::Text, Value("Chinese")},       {"FullScreen", T::Flag, Value(true)},
      {"Multply", T::Number, Value(4)},              {"GlobalVolume", T::Number, Value(100)},
      {"MusicVolume", T::Number, Value(100)},        {"SFXVolume", T::Number, Value(100)},
      {"Account", T::Record, Value::record()},
  };
}

// The settings document has no name of its own: its file is named by the load prefix.
ConfigFile::ConfigFile() : SaveDocument("") {
  for (SettingRow& row : settingRows()) declare(std::move(row.key), row.type, std::move(row.defaultValue));
}

}  // namespace fw::game
