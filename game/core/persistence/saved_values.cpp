#include "game/core/persistence/saved_values.hpp"

#include "game/core/module.hpp"
#include "game/core/persistence/converters.hpp"
#include "game/core/persistence/save_file.hpp"

namespace fw::game {

SavedValue savedNumber(std::string key, SaveReader readBy, double* member) {
  return {std::move(key), readBy, [member] { return Value(*member); },
          [member](const Value& v) { *member = v.real(); }};
}

SavedValue savedText(std::string key, SaveReader readBy, std::string* member) {
  return {std::move(key), readBy, [member] { return Value(*member); },
          [member](const Value& v) { *member = v.str(); }};
}

SavedValue savedTexts(std::string key, SaveReader readBy, std::vector<std::string>* member) {
  return {std::move(key), readBy, [member] { return textArray(*member); },
          [member](const Value& v) { *member = textList(v); }};
}

SavedValue savedAsIs(std::string key, SaveReader readBy, Value* member) {
  return {std::move(key), readBy, [member] { return *member; }, [member](const Value& v) { *member = v; }};
}

SavedValues allSavedValues() {
  SavedValues out;
  for (const GameModule& m : gameModules())
    if (m.savedValues)
      for (SavedValue& row : m.savedValues()) out.push_back(std::move(row));
  return out;
}

void readSavedValues(const SaveFile& save, const SavedValues& rows, SaveReader reader) {
  for (const SavedValue& row : rows)
    if (row.readBy == reader) row.fromDocument(save.get(row.key));
}

void readSavedValues(const SaveFile& save, SaveReader reader) { readSavedValues(save, allSavedValues(), reader); }

void writeSavedValues(SaveFile& save) {
  for (const SavedValue& row : allSavedValues()) save.set(row.key, row.toDocument());
}

}  // namespace fw::game
