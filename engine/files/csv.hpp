#pragma once
// Comma-separated tables into a Grid<std::string>, cell (column, row).
//
// The reader is forgiving, since table files come out of spreadsheets by hand:
//   - a cell that starts with a double quote is quoted: it may hold commas, line breaks
//     and doubled quotes ("" for one "); text after its closing quote is kept as text,
//     and a quote left open runs to the end of the file;
//   - quotes inside an unquoted cell are ordinary text;
//   - rows end at "\n" or "\r\n" (or a lone "\r"); a final line break adds no row;
//   - a UTF-8 byte-order mark at the start is skipped;
//   - rows shorter than the widest row are padded with empty cells.
// No input makes it fail: the worst is an odd-looking table. A table past kMaxCsvCells
// (rows times the widest row) keeps the rows that fit, with one debug line saying where.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/grid.hpp"

namespace fw::files {

using CsvTable = Grid<std::string>;

// About a thousand times the game's largest table.
inline constexpr std::size_t kMaxCsvCells = 1 << 20;

// `what` names the text in the debug line (a file name).
CsvTable parseCsv(std::string_view text, std::string_view what = "text");
// Nothing when the file cannot be read.
std::optional<CsvTable> readCsv(const std::filesystem::path& file);

}  // namespace fw::files
