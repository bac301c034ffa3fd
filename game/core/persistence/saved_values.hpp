#pragma once
// Saved values: each module describes the run state it keeps in the save document as one
// table, a row per document key: the key, how the member becomes the document's value
// (the day-end save) and how the document's value becomes the member again (loading).
// save_game writes every installed module's rows; nothing else names a save key for writing.
//
// A value is read back by the object that owns it, when that object is made (the game
// manager, the item stores, the day clock, the quest system, the farm, the shop's level
// manager), so each comes in at the moment of the run it always did: that object reads the
// rows marked with its reader.
//
// The document's own declaration (type, default, and the order of its keys, which stored
// files rely on) is save_file.cpp.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/value.hpp"

namespace fw::game {

class SaveFile;

enum class SaveReader : std::uint8_t { GameStart, ItemStores, DayClock, QuestSystem, Farming, LevelManager };

struct SavedValue {
  std::string key;
  SaveReader readBy;
  std::function<Value()> toDocument;
  std::function<void(const Value&)> fromDocument;
};
using SavedValues = std::vector<SavedValue>;

// Rows for members kept as they are: a number (the document's number, 0 for anything else),
// a text, a list of texts (the document's array of texts), and a Value stored as is (the
// document's array or record itself, shared, not copied).
SavedValue savedNumber(std::string key, SaveReader readBy, double* member);
SavedValue savedText(std::string key, SaveReader readBy, std::string* member);
SavedValue savedTexts(std::string key, SaveReader readBy, std::vector<std::string>* member);
SavedValue savedAsIs(std::string key, SaveReader readBy, Value* member);

// Every installed module's rows, in module order.
SavedValues allSavedValues();
// The document's values into the members of every installed row marked with the reader,
// or of the given table's rows only.
void readSavedValues(const SaveFile& save, SaveReader reader);
void readSavedValues(const SaveFile& save, const SavedValues& rows, SaveReader reader);
// Every installed row's member into the document.
void writeSavedValues(SaveFile& save);

}  // namespace fw::game
