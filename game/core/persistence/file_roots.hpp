#pragma once
// Where the game keeps its files: the per-user folder "fizzlewick" for settings and saves,
// and the folder beside the executable for its read-only data, each overridable by the
// runner's --storage and --data flags. The storage folder is prepared at once (made 0700
// when missing, left-over temporary files of unfinished saves removed).
#include <filesystem>
#include <optional>

namespace fw::game {

void setupFileRoots(const std::optional<std::filesystem::path>& storage,
                    const std::optional<std::filesystem::path>& data);

}  // namespace fw::game
