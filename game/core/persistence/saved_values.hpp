#pragma once
// Saved values: each module describes the run state it keeps in the save document as one
// table, a row per document key: the key and its place in the document, the member, the
// value a new game starts from, how the member becomes the document's value (the day-end
// save) and how the document's value becomes the member again (loading), and the name
// scripts and dumps know the member by. Everything else walks the rows:
//   - SaveFile declares its keys from them, in the order of their places;
//   - save_game writes every installed row; nothing else names a save key for writing;
//   - registerGlobals binds each named row's member in the run-state registry, so the
//     headless dump lists it too.
// Adding a saved global is one row: its place is the next number after the last.
//
// A value is read back by the object that owns it, when that object is made (the game
// manager, the item stores, the day clock, the quest system, the farm, the shop's level
// manager), so each comes in at the moment of the run it always did: that object reads the
// rows marked with its reader.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/value.hpp"
#include "engine/savestore/save_document.hpp"

namespace fw {
class VarRegistry;
}

namespace fw::game {

class SaveFile;

enum class SaveReader : std::uint8_t { GameStart, ItemStores, DayClock, QuestSystem, Farming, LevelManager };

// Where a row sits: its place in the document (from 1; stored files keep the order), the
// document's key and the registry's name for the member ("" when scripts reach the member
// some other way, or not at all).
struct SaveKey {
  int place = 0;
  std::string key;
  std::string name;
};

struct SavedValue {
  int place = 0;
  std::string key;
  std::string name;
  SaveReader readBy = SaveReader::GameStart;
  SaveDocument::Type type = SaveDocument::Type::Number;
  Value defaultValue;  // a new game's document value, built afresh for every table
  std::function<Value()> toDocument;
  std::function<void(const Value&)> fromDocument;
  // Binds `name` in the registry (empty for an unnamed row).
  std::function<void(VarRegistry&)> bind;
};
using SavedValues = std::vector<SavedValue>;

// Rows for members kept as they are: a number (the document's number, 0 for anything else),
// a text, a list of texts (the document's array of texts), and a Value stored as is (the
// document's array or record itself, shared, not copied). The registry binds them as
// VarRegistry::bind does the member's type.
SavedValue savedNumber(SaveKey at, SaveReader readBy, double* member, double defaultValue);
SavedValue savedText(SaveKey at, SaveReader readBy, std::string* member, std::string defaultValue);
SavedValue savedTexts(SaveKey at, SaveReader readBy, std::vector<std::string>* member,
                      std::vector<std::string> defaultValue);
SavedValue savedAsIs(SaveKey at, SaveReader readBy, SaveDocument::Type type, Value* member, Value defaultValue);

// A row whose member is typed C++: its conversions both ways. Scripts see the document's
// value; what they set goes through `fromScript` when given (false: refused, the member
// unchanged), else through `fromDocument`.
SavedValue savedConverted(SaveKey at, SaveReader readBy, SaveDocument::Type type, Value defaultValue,
                          std::function<Value()> toDocument, std::function<void(const Value&)> fromDocument,
                          std::function<bool(const Value&)> fromScript = {});

// Every installed module's rows, in module order.
SavedValues allSavedValues();
// The document's values into the members of every installed row marked with the reader,
// or of the given table's rows only.
void readSavedValues(const SaveFile& save, SaveReader reader);
void readSavedValues(const SaveFile& save, const SavedValues& rows, SaveReader reader);
// Every installed row's member into the document.
void writeSavedValues(SaveFile& save);
// Binds every named row of the table in the registry.
void bindSavedValues(VarRegistry& r, const SavedValues& rows);

}  // namespace fw::game
