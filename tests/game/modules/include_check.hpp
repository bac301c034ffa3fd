#pragma once
// The module check: reads the game's module order from game/CMakeLists.txt and finds every
// #include in a module's sources that reaches a module above it (or the composition root,
// which sits above them all, or a folder that is not a declared module).
#include <filesystem>
#include <string>
#include <vector>

namespace modcheck {

struct Violation {
  std::string file;      // relative to the game folder's parent, as the include names it
  int line = 0;
  std::string included;  // the included path
  std::string reason;
};

// The names of `set(FW_GAME_MODULES ...)`, lowest first; empty when the line is missing.
std::vector<std::string> moduleOrder(const std::filesystem::path& cmakeLists);

// Scans every .hpp and .cpp under root/game/<module>/ for #include "game/..." lines.
std::vector<Violation> upwardIncludes(const std::filesystem::path& root, const std::vector<std::string>& order);

}  // namespace modcheck
