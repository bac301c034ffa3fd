/*
 * Finds includes that break the module order by matching text line by line, without running a
 * preprocessor. The names read from the CMake list become ranks by position, a source file takes
 * the rank of its first folder under game, and an include is reported when its target ranks higher
 * or has no rank.
 */
#include "include_check.hpp"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace modcheck {

std::vector<std::string> moduleOrder(const fs::path& cmakeLists) {
  std::ifstream in(cmakeLists);
  std::stringstream text;
  text << in.rdbuf();
  // The list runs to the first closing bracket, across line breaks. Names are split at whitespace
  // alone, so a CMake comment inside the brackets would be read as names.
  static const std::regex kSet(R"(set\(FW_GAME_MODULES([^)]*)\))");
  std::smatch m;
  std::vector<std::string> out;
  const std::string s = text.str();
  if (!std::regex_search(s, m, kSet)) return out;
  std::istringstream names(m[1].str());
  for (std::string n; names >> n;) out.push_back(n);
  return out;
}

std::vector<Violation> upwardIncludes(const fs::path& root, const std::vector<std::string>& order) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*"game/([^"]*)\")");
  auto rank = [&](const std::string& name) {
    auto it = std::find(order.begin(), order.end(), name);
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
  };
  std::vector<Violation> out;
  const fs::path game = root / "game";
  if (!fs::is_directory(game)) return out;
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(game))
    if (e.is_regular_file() && (e.path().extension() == ".hpp" || e.path().extension() == ".cpp"))
      files.push_back(e.path());
  // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) {
    const fs::path rel = fs::relative(f, game);
    if (std::distance(rel.begin(), rel.end()) < 2) continue;  // the composition root itself
    const std::string module = rel.begin()->string();
    const int own = rank(module);
    if (own < 0) continue;  // not a module folder
    std::ifstream in(f);
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
      ++lineNo;
      std::smatch m;
      if (!std::regex_search(line, m, kInclude)) continue;
      const std::string path = m[1].str();
      const auto slash = path.find('/');
      Violation v{"game/" + rel.generic_string(), lineNo, "game/" + path, ""};
      if (slash == std::string::npos) {
        v.reason = "the composition root is above every module";
      } else {
        // An equal or lower rank leaves the reason empty and passes: with core, ui, town, a ui
        // file (1) may include core (0) but not town (2).
        const int target = rank(path.substr(0, slash));
        if (target < 0)
          v.reason = "\"" + path.substr(0, slash) + "\" is not a declared module";
        else if (target > own)
          v.reason = module + " may not use " + path.substr(0, slash) + ", which is above it";
      }
      if (!v.reason.empty()) out.push_back(v);
    }
  }
  return out;
}

}  // namespace modcheck
