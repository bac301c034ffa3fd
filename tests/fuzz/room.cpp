// Room files (Tiled JSON maps) and the room list.
#include "engine/runtime/room.hpp"
#include "tests/fuzz/fuzz_target.hpp"

// Gives the same bytes to both parsers; a room that parses must hold exactly cols x rows cells in
// each tile layer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fw::fuzz::quiet();
  const std::string_view text = fw::fuzz::text(data, size);
  fw::RoomDef room;
  std::string error;
  if (fw::parseTiledRoom(text, "room_fuzz", room, &error)) {
    for (const fw::LayerDef& l : room.layers)
      if (l.type == fw::LayerType::Tiles)
        fw::fuzz::require(l.cells.size() == static_cast<std::size_t>(l.cols) * static_cast<std::size_t>(l.rows));
  }
  // The list parser runs whether or not the room parsed.
  std::vector<std::string> names;
  fw::parseRoomList(text, names, &error);
  return 0;
}
