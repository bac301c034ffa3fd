#pragma once
// The address of the game's store page, kept in the read-only game data
// ("data/store_link.txt": the first line that is neither blank nor a # comment), so it can
// change without a new build and never sits in the player's settings.
#include <string>
#include <string_view>

namespace fw::game {

// The address as the file gives it; "" when the file is missing or holds no address.
std::string store_link();

// The first address line of a store-link text ("" when there is none).
std::string parse_store_link(std::string_view text);

// Opens the store page in the system's browser (only https:// addresses are handed on).
// Answers whether the page was handed on.
bool open_store_page();

}  // namespace fw::game
