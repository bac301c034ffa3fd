#include "game/core/persistence/saved_values.hpp"

#include "engine/vars/registry.hpp"
#include "game/core/module.hpp"
#include "game/core/persistence/converters.hpp"
#include "game/core/persistence/save_file.hpp"

namespace fw::game {

namespace {

using Type = SaveDocument::Type;

// The row's place, names and reader; a named row binds its member with the registry's own
// conversion for that member's type.
template <typename Member>
SavedValue rowFor(SaveKey at, SaveReader readBy, Type type, Value defaultValue, Member* member) {
  SavedValue row;
  row.place = at.place;
  row.key = std::move(at.key);
  row.name = std::move(at.name);
  row.readBy = readBy;
  row.type = type;
  row.defaultValue = std::move(defaultValue);
  // The name is copied into the function because the binding may run after this row has been
  // moved. An unnamed row leaves bind empty, and bindSavedValues relies on that to skip it.
  if (!row.name.empty()) row.bind = [name = row.name, member](VarRegistry& r) { r.bind(name, member); };
  return row;
}

}  // namespace

SavedValue savedNumber(SaveKey at, SaveReader readBy, double* member, double defaultValue) {
  SavedValue row = rowFor(std::move(at), readBy, Type::Number, Value(defaultValue), member);
  // Reads the member when the save is made, not when the row is built.
  row.toDocument = [member] { return Value(*member); };
  row.fromDocument = [member](const Value& v) { *member = v.real(); };
  return row;
}

SavedValue savedText(SaveKey at, SaveReader readBy, std::string* member, std::string defaultValue) {
  SavedValue row = rowFor(std::move(at), readBy, Type::Text, Value(std::move(defaultValue)), member);
  row.toDocument = [member] { return Value(*member); };
  row.fromDocument = [member](const Value& v) { *member = v.str(); };
  return row;
}

SavedValue savedTexts(SaveKey at, SaveReader readBy, std::vector<std::string>* member,
                      std::vector<std::string> defaultValue) {
  SavedValue row = rowFor(std::move(at), readBy, Type::Array, textArray(defaultValue), member);
  // The list is turned into an array at each write, so later changes to the vector reach the
  // document only with the next write.
  row.toDocument = [member] { return textArray(*member); };
  row.fromDocument = [member](const Value& v) { *member = textList(v); };
  return row;
}

SavedValue savedAsIs(SaveKey at, SaveReader readBy, Type type, Value* member, Value defaultValue) {
  SavedValue row = rowFor(std::move(at), readBy, type, std::move(defaultValue), member);
  // Hands over the Value itself: for an array or record, the document then sees changes made
  // through the member even before the next write.
  row.toDocument = [member] { return *member; };
  row.fromDocument = [member](const Value& v) { *member = v; };
  return row;
}

SavedValue savedConverted(SaveKey at, SaveReader readBy, Type type, Value defaultValue,
                          std::function<Value()> toDocument, std::function<void(const Value&)> fromDocument,
                          std::function<bool(const Value&)> fromScript) {
  SavedValue row;
  row.place = at.place;
  row.key = std::move(at.key);
  row.name = std::move(at.name);
  row.readBy = readBy;
  row.type = type;
  row.defaultValue = std::move(defaultValue);
  row.toDocument = std::move(toDocument);
  row.fromDocument = std::move(fromDocument);
  if (!row.name.empty()) {
    // Without a script setter, the document's own conversion serves and answers true, so no value
    // is refused. It is taken from the row because the parameter was moved from above.
    if (!fromScript)
      fromScript = [from = row.fromDocument](const Value& v) {
        from(v);
        return true;
      };
    row.bind = [name = row.name, get = row.toDocument, set = std::move(fromScript)](VarRegistry& r) {
      r.bindCustom(name, get, set);
    };
  }
  return row;
}

SavedValues allSavedValues() {
  SavedValues out;
  // Rows come out in module order, not by place; SaveFile sorts them itself. A module without a
  // table adds nothing.
  for (const GameModule& m : gameModules())
    if (m.savedValues)
      for (SavedValue& row : m.savedValues()) out.push_back(std::move(row));
  return out;
}

void readSavedValues(const SaveFile& save, const SavedValues& rows, SaveReader reader) {
  // Rows of other readers are left alone, so an object made later in the run does not overwrite
  // members that were read earlier.
  for (const SavedValue& row : rows)
    if (row.readBy == reader) row.fromDocument(save.get(row.key));
}

void readSavedValues(const SaveFile& save, SaveReader reader) { readSavedValues(save, allSavedValues(), reader); }

void writeSavedValues(SaveFile& save) {
  // This changes the document in memory only; the file is written when save_game calls save
  // afterwards.
  for (const SavedValue& row : allSavedValues()) save.set(row.key, row.toDocument());
}

void bindSavedValues(VarRegistry& r, const SavedValues& rows) {
  for (const SavedValue& row : rows)
    if (row.bind) row.bind(r);
}

}  // namespace fw::game
