// INI documents: parsing, and writing back: what is written reads back as the same document.
#include "engine/files/ini.hpp"
#include "tests/fuzz/fuzz_target.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fw::fuzz::quiet();
  const fw::files::IniFile ini = fw::files::IniFile::parse(fw::fuzz::text(data, size), "fuzz.ini");
  (void)ini.readReal("", "a", 0);
  const std::string once = ini.toText();
  fw::fuzz::require(fw::files::IniFile::parse(once).toText() == once);
  return 0;
}
