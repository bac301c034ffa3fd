/*
 * Turns a grid of cells into a text table and answers lookups from it. Loading gives each language
 * column a position; its name, its locale cell and its text in every row stand at that same
 * position. Choosing a language finds the position for its name, and each lookup uses it as an
 * index. Loading also drops the language in force, so a language has to be chosen after the table
 * is loaded.
 */
#include "engine/localisation/localisation.hpp"

namespace fw {

namespace {
const std::string kSeparator(18, '-');
}

void LocalisationTable::clear() {
  languages_.clear();
  localeCells_.clear();
  rows_.clear();
  current_ = -1;
  language_.clear();
}

void LocalisationTable::load(const Grid<std::string>& g) {
  clear();
  if (g.height() < 1) return;
  std::vector<int> columns;  // grid column of each language
  for (int c = 1; c < g.width(); ++c) {
    const std::string& head = g.at(c, 0);
    if (head.empty() || head == "Comments") continue;
    languages_.push_back(head);
    columns.push_back(c);
    // A grid of one row has no locale cells; the empty text keeps this list in step with
    // languages_.
    localeCells_.push_back(g.height() > 1 ? g.at(c, 1) : "");
  }
  for (int r = 2; r < g.height(); ++r) {
    const std::string& key = g.at(0, r);
    if (key.empty() || key == kSeparator || rows_.count(key)) continue;
    std::vector<std::string> texts;
    for (int c : columns) texts.push_back(g.at(c, r));
    rows_.emplace(key, std::move(texts));
  }
}

bool LocalisationTable::hasLanguage(std::string_view language) const {
  for (const std::string& l : languages_)
    if (l == language) return true;
  return false;
}

bool LocalisationTable::setLanguage(std::string_view language) {
  current_ = -1;
  language_ = std::string(language);
  // The scan runs to the end, so of two columns with the same name the last one is used.
  for (std::size_t i = 0; i < languages_.size(); ++i)
    if (languages_[i] == language) current_ = static_cast<int>(i);
  return current_ >= 0;
}

std::vector<std::string> LocalisationTable::locales(std::string_view language) const {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < languages_.size(); ++i) {
    if (languages_[i] != language) continue;
    const std::string& cell = localeCells_[i];
    if (cell.find('[') == std::string::npos) {
      if (!cell.empty()) out.push_back(cell);
      return out;
    }
    // A JSON array of codes: the quoted texts inside it.
    std::size_t p = 0;
    // p and q are the quotes around one code; an opening quote without a partner ends the scan.
    while ((p = cell.find('"', p)) != std::string::npos) {
      std::size_t q = cell.find('"', p + 1);
      if (q == std::string::npos) break;
      out.push_back(cell.substr(p + 1, q - p - 1));
      p = q + 1;
    }
  }
  return out;
}

bool LocalisationTable::hasKey(std::string_view key) const { return rows_.count(std::string(key)) > 0; }

std::string LocalisationTable::text(std::string_view key) const { return text(key, {}); }

std::string LocalisationTable::text(std::string_view key, std::span<const std::string> args) const {
  if (current_ < 0) return "unknown." + std::string(key);
  auto it = rows_.find(std::string(key));
  if (it == rows_.end()) return std::string(key);
  return fill(it->second[static_cast<std::size_t>(current_)], args);
}

// Scans the pattern only, so a "%s" inside an argument is not filled again. "%s of %s" with the
// single argument "3" gives "3 of %s".
std::string LocalisationTable::fill(std::string_view text, std::span<const std::string> args) {
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 's' && next < args.size()) {
      out += args[next++];
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace fw
