#include "game/core/persistence/file_roots.hpp"

#include "engine/files/paths.hpp"

namespace fw::game {

void setupFileRoots(const std::optional<std::filesystem::path>& storage,
                    const std::optional<std::filesystem::path>& data) {
  files::setAppName("fizzlewick");
  if (storage) files::setStorageRoot(*storage);
  if (data) files::setGameRoot(*data);
}

}  // namespace fw::game
