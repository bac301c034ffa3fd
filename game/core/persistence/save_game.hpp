#pragma once
// save_game: every installed module's saved values (its table of rows) are written into the
// save document, then the save file is written. Called only by the day end, so
// the file always holds the state at the start of a day. The document keeps its 25 keys in
// their declared order whatever order they are set in; the arrays and records that their
// owners hold (the soils, the quest counters, the backpack, the furniture, the daily lines,
// the shop layout) are stored as they are, not copied. A file that cannot be written is a
// message pop-up ("notic_save_failed", naming the save folder) and false.
namespace fw::game {

bool save_game();

}  // namespace fw::game
