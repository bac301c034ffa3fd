/*
 * Returns a whole script as one string, looking under FW_SOURCE_DIR or, if that is unset, the
 * working directory.
 */
#pragma once
// Reads the hand-written test scripts under tests/engine/dialogue/scripts/.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace fw::dialogue::test {

inline std::string readScript(const std::string& name) {
  const char* root = std::getenv("FW_SOURCE_DIR");
  const std::string path = std::string(root ? root : ".") + "/tests/engine/dialogue/scripts/" + name;
  // Binary mode leaves line endings as stored.
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace fw::dialogue::test
