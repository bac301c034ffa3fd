#pragma once
// What the backpack page reads of an item's row of the Items table: its sprite, its name
// and description (localised), and whether it may be thrown away. Each missing or bad cell
// is one debug line naming the item and the column, and a harmless answer.
#include <string>
#include <string_view>

namespace fw::game {

// The sprite named by "Sprite"; -4 when the cell is missing or names no sprite.
int itemSpriteOf(std::string_view id);
// The localised "Name"; the item id itself when the row has no "Name".
std::string itemNameOf(std::string_view id);
// The localised "Description"; "" when the row has none.
std::string itemDescribeOf(std::string_view id);
// "Dumpable" reads 1: only then may the item go into the bin. A cell without a digit
// keeps the item.
bool itemDumpableOf(std::string_view id);

}  // namespace fw::game
