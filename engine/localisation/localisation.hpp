#pragma once
// A localisation table: text keys with a column per language, one language in force.
//
// Layout of the table (a grid of cells, as read from CSV):
//   row 0   column 0 heads the keys; every further column is headed by a language name;
//           a column headed "Comments" is not a language;
//   row 1   the locale of each language column: one code, or a JSON array of codes;
//   row 2+  key, then the key's text in each language. Rows whose key is empty or the
//           separator of 18 hyphens are skipped; a key that stands twice counts once (the
//           first row).
// Lookups: the text in the language in force; a key the table lacks answers the key itself;
// with no language in force (the settings named one the table does not have) every lookup
// answers "unknown." followed by the key. "%s" placeholders are filled in order.
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/grid.hpp"

namespace fw {

class LocalisationTable {
 public:
  void load(const Grid<std::string>& cells);
  void clear();

  // Answers false (and leaves no language in force) for a language the table lacks.
  bool setLanguage(std::string_view language);
  const std::string& language() const { return language_; }
  bool hasLanguage(std::string_view language) const;
  const std::vector<std::string>& languages() const { return languages_; }
  std::vector<std::string> locales(std::string_view language) const;
  bool hasKey(std::string_view key) const;

  std::string text(std::string_view key) const;
  std::string text(std::string_view key, std::span<const std::string> args) const;

  // Fills "%s" placeholders in order; placeholders beyond the arguments stay as they are.
  static std::string fill(std::string_view text, std::span<const std::string> args);

 private:
  std::vector<std::string> languages_;
  std::vector<std::string> localeCells_;
  std::unordered_map<std::string, std::vector<std::string>> rows_;  // key -> text per language
  int current_ = -1;
  std::string language_;
};

}  // namespace fw
