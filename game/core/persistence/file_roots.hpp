#pragma once
// Where the game keeps its files: the per-user folder "fizzlewick" for settings and saves,
// and the folder beside the executable for its read-only data, each overridable by the
// runner's --storage and --data flags.
#include <filesystem>
#include <optional>

namespace fw::game {

void setupFileRoots(const std::optional<std::filesystem::path>& storage,
                    const std::optional<std::filesystem::path>& data);

}  // namespace fw::game
