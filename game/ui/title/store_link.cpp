/*
 * Reads the store address from a small text file and hands it to the system to open. Nothing is
 * cached here: each call goes back to the file.
 */
#include "game/ui/title/store_link.hpp"

#include "engine/core/log.hpp"
#include "engine/files/file_io.hpp"
#include "engine/files/paths.hpp"
#include "engine/input/devices.hpp"

namespace fw::game {

namespace {
// Carriage return counts as blank, so a file with CRLF line ends leaves no stray character on the
// address.
std::string_view trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}
}  // namespace

std::string parse_store_link(std::string_view text) {
  while (!text.empty()) {
    const auto nl = text.find('\n');
    // On a last line without a newline nl is npos, and substr then takes all that is left.
    const std::string_view line = trim(text.substr(0, nl));
    if (!line.empty() && line.front() != '#') return std::string(line);
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
  return {};
}

std::string store_link() {
  const auto path = files::gameDataPath("store_link.txt");
  const auto text = path ? files::readText(*path) : std::nullopt;
  if (!text) {
    log::debug("store link: data/store_link.txt cannot be read");
    return {};
  }
  return parse_store_link(*text);
}

bool open_store_page() {
  input::Devices* d = input::Devices::currentPtr();
  const std::string url = store_link();
  if (!d || url.empty()) return false;
  return d->os().openUrl(url);
}

}  // namespace fw::game
