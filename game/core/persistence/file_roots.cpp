#include "game/core/persistence/file_roots.hpp"

#include "engine/files/paths.hpp"

namespace fw::game {

void setupFileRoots(const std::optional<std::filesystem::path>& storage,
                    const std::optional<std::filesystem::path>& data) {
  files::setAppName("fizzlewick");
  if (storage) files::setStorageRoot(*storage);
  if (data) files::setGameRoot(*data);
  // Before anything reads or writes there: the folder exists, private to the player, and
  // holds no temporary file of a save that a killed run never finished.
  files::prepareStorageRoot();
}

}  // namespace fw::game
