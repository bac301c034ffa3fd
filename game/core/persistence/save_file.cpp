#include "game/core/persistence/save_file.hpp"

#include <algorithm>

#include "game/core/persistence/saved_values.hpp"

namespace fw::game {

// The keys, their types and defaults are the installed modules' saved-value rows, declared
// in the order of their places: stored files and the day-end save keep that order.
SaveFile::SaveFile(std::string name) : SaveDocument(std::move(name)) {
  SavedValues rows = allSavedValues();
  std::stable_sort(rows.begin(), rows.end(), [](const SavedValue& a, const SavedValue& b) { return a.place < b.place; });
  for (SavedValue& row : rows) declare(row.key, row.type, std::move(row.defaultValue));
}

}  // namespace fw::game
