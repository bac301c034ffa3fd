// JSON data files (prefabs, dungeon room data, anything read through parseJson): parsing,
// and writing back: what is written reads back as the same value.
#include "engine/files/json.hpp"
#include "tests/fuzz/fuzz_target.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fw::fuzz::quiet();
  std::string error;
  const fw::Value v = fw::files::parseJsonQuiet(fw::fuzz::text(data, size), &error);
  const std::string once = fw::files::toJson(v);
  std::string again;
  fw::fuzz::require(fw::files::toJson(fw::files::parseJsonQuiet(once, &again)) == once);
  return 0;
}
