#pragma once
// SaveFile: the game save, one document per player ("save.ssave", or an account's own
// name under "save/"). Its keys are the installed modules' saved-value rows
// (saved_values.hpp), in the order of their places, each with the value a new game starts
// from: the 25 keys the day-end save writes. Without installed modules it declares nothing.
#include <string>

#include "engine/savestore/save_document.hpp"

namespace fw::game {

class SaveFile : public SaveDocument {
 public:
  explicit SaveFile(std::string name);

  // Slots in the stored default backpack (the run's backpack itself has 18).
  static constexpr int kDefaultBackpackSlots = 11;
};

}  // namespace fw::game
