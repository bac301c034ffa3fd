#include "engine/files/csv.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/files/file_io.hpp"

namespace fw::files {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// One pass over the text; each row is a list of cells.
class CsvReader {
 public:
  explicit CsvReader(std::string_view text) : s_(text) {
    if (s_.substr(0, kBom.size()) == kBom) s_.remove_prefix(kBom.size());
  }

  // Rows up to the cell limit: the grid is as wide as the widest row, so the limit holds for
  // rows x width, checked before each cell is added. `cut` says where reading stopped.
  std::vector<std::vector<std::string>> rows(std::size_t& width, std::string& cut) {
    std::vector<std::vector<std::string>> out;
    std::vector<std::string> row;
    width = 0;
    while (i_ < s_.size()) {
      const std::size_t w = std::max(width, row.size() + 1);
      if ((out.size() + 1) * w > kMaxCsvCells) {
        cut = fmt::format("row {}, column {}", out.size() + 1, row.size() + 1);
        break;
      }
      row.push_back(cell());
      width = std::max(width, row.size());
      if (i_ >= s_.size()) break;
      char c = s_[i_++];
      if (c == ',') {
        if (i_ >= s_.size() && (out.size() + 1) * std::max(width, row.size() + 1) <= kMaxCsvCells) {
          row.emplace_back();  // "a," ends in an empty cell
          width = std::max(width, row.size());
        }
        continue;
      }
      // A row break: "\r\n", "\n" or a lone "\r".
      if (c == '\r' && i_ < s_.size() && s_[i_] == '\n') ++i_;
      out.push_back(std::move(row));
      row.clear();
    }
    if (!row.empty()) out.push_back(std::move(row));
    return out;
  }

 private:
  static bool endsCell(char c) { return c == ',' || c == '\n' || c == '\r'; }

  // Reads one cell and stops on the character that ends it (not consumed).
  std::string cell() {
    std::string out;
    if (i_ < s_.size() && s_[i_] == '"') {
      ++i_;
      while (i_ < s_.size()) {
        char c = s_[i_++];
        if (c != '"') {
          out += c;
        } else if (i_ < s_.size() && s_[i_] == '"') {
          out += '"';
          ++i_;
        } else {
          break;  // closing quote
        }
      }
    }
    // Unquoted text, or whatever follows a closing quote, up to the separator.
    while (i_ < s_.size() && !endsCell(s_[i_])) out += s_[i_++];
    return out;
  }

  std::string_view s_;
  std::size_t i_ = 0;
};

}  // namespace

CsvTable parseCsv(std::string_view text, std::string_view what) {
  std::size_t width = 0;
  std::string cut;
  auto rows = CsvReader(text).rows(width, cut);
  if (!cut.empty())
    log::debugf("csv: {}: {}: past {} cells; the rest of the table is left out", what, cut, kMaxCsvCells);
  CsvTable grid(static_cast<int>(width), static_cast<int>(rows.size()));
  for (std::size_t y = 0; y < rows.size(); ++y)
    for (std::size_t x = 0; x < rows[y].size(); ++x)
      grid.at(static_cast<int>(x), static_cast<int>(y)) = std::move(rows[y][x]);
  return grid;
}

std::optional<CsvTable> readCsv(const std::filesystem::path& file) {
  auto text = readText(file);
  if (!text) return std::nullopt;
  return parseCsv(*text, file.generic_string());
}

}  // namespace fw::files
