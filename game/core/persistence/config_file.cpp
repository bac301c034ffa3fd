#include "game/core/persistence/config_file.hpp"

namespace fw::game {

// The settings document has no name of its own: its file is named by the load prefix.
ConfigFile::ConfigFile() : SaveDocument("") {
  using T = Type;
  declare("Language", T::Text, "Chinese");
  declare("FullScreen", T::Flag, true);
  declare("Multply", T::Number, 4);
  declare("GlobalVolume", T::Number, 100);
  declare("MusicVolume", T::Number, 100);
  declare("SFXVolume", T::Number, 100);
  declare("Account", T::Record, Value::record());
}

}  // namespace fw::game
