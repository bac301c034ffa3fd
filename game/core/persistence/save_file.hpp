#pragma once
// SaveFile: the game save, one document per player ("save.ssave", or an account's own
// name under "save/"). Declares the 25 keys that the day-end save writes, in that order,
// each with the value a new game starts from; see save_file.cpp for the defaults.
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
