/*
 * Turns sprite text into images in one pass over its lines. loadSpr gets the text from
 * readTextFile and gives it to parseSpr, which dispatches on each line's first word and lets
 * readRows consume the pixel rows after a frame line. Both share the line index i, so parsing
 * resumes just past the frame. Keys become colours as rows are read, so a colour line affects only
 * the frames below it. On failure the output may hold the frames parsed so far.
 */
#include "engine/sprites/spr_file.hpp"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/sprites/text_lines.hpp"

namespace fw {

namespace {

// The whole word must be a number: "12x" is refused, though v has then already been set to 12.
bool parseInt(std::string_view s, int& v) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size();
}

// Reads one frame's rows starting at lines[i]; advances i past them.
bool readRows(const std::vector<std::string_view>& lines, std::size_t& i, const Palette& pal, Image& frame,
              std::string& error) {
  for (int y = 0; y < frame.height(); ++y, ++i) {
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(i + 1) + ": " + why;
      return false;
    };
    if (i >= lines.size()) {
      error = "line " + std::to_string(lines.size()) + ": frame ends after " + std::to_string(y) + " of " +
              std::to_string(frame.height()) + " rows";
      return false;
    }
    // Rows are not filtered for blanks or comments: inside a frame such a line counts as a row and
    // must pass the width and key checks.
    std::string_view row = trimRight(lines[i]);
    if (static_cast<int>(row.size()) != frame.width())
      return fail("row is " + std::to_string(row.size()) + " pixels wide, expected " + std::to_string(frame.width()));
    for (int x = 0; x < frame.width(); ++x) {
      auto c = pal.find(row[static_cast<std::size_t>(x)]);
      if (!c) return fail(std::string("unknown palette key '") + row[static_cast<std::size_t>(x)] + "'");
      frame.set(x, y, *c);
    }
  }
  return true;
}

}  // namespace

bool parseSpr(std::string_view text, const Palette& shared, SprData& out, std::string& error) {
  out = SprData{};
  // A copy, so the file's own colours never reach the shared palette or other sprites.
  Palette pal = shared;
  const auto lines = splitLines(text);
  std::size_t i = 0;
  while (i < lines.size()) {
    const std::size_t lineNo = i + 1;
    auto words = splitWords(lines[i]);
    // Advanced before dispatch, so readRows starts on the line after "frame"; lineNo still names
    // the current line for errors.
    ++i;
    if (words.empty() || words[0][0] == '#') continue;
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(lineNo) + ": " + why;
      return false;
    };
    const std::string_view kw = words[0];
    if (kw == "size") {
      if (words.size() != 3 || !parseInt(words[1], out.width) || !parseInt(words[2], out.height))
        return fail("expected: size <width> <height>");
      if (out.width <= 0 || out.height <= 0 || out.width > 4096 || out.height > 4096)
        return fail("size out of range");
      // Every frame has the one size in out, so it may be repeated only until a frame exists.
      if (!out.frames.empty()) return fail("size after the first frame");
    } else if (kw == "colour" || kw == "color") {
      if (words.size() != 3 || words[1].size() != 1) return fail("expected: colour <key> #rrggbb[aa]");
      auto c = Palette::parseHex(words[2]);
      if (!c) return fail("bad colour \"" + std::string(words[2]) + "\"");
      if (!pal.set(words[1][0], *c)) return fail("bad palette key \"" + std::string(words[1]) + "\"");
    } else if (kw == "frame") {
      if (out.width <= 0) return fail("frame before size");
      if (words.size() > 2) return fail("expected: frame [name]");
      Image frame(out.width, out.height);
      if (!readRows(lines, i, pal, frame, error)) return false;
      out.frames.push_back(std::move(frame));
      out.frameNames.emplace_back(words.size() == 2 ? words[1] : std::string_view{});
    } else {
      return fail("unknown keyword \"" + std::string(kw) + "\"");
    }
  }
  if (out.frames.empty()) {
    error = "line " + std::to_string(lines.size()) + ": no frames";
    return false;
  }
  return true;
}

bool readTextFile(const std::string& path, std::string& out) {
  // Only a regular file of a sane size: a manifest may name anything ("/dev/zero" never ends).
  constexpr std::uintmax_t kMaxBytes = 16 * 1024 * 1024;
  std::error_code ec;
  // file_size answers the largest uintmax_t on error, so a failed query is refused by the size
  // test too.
  if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) > kMaxBytes || ec)
    return false;
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  std::ostringstream ss;
  // An empty file inserts nothing and sets the fail state of ss, but str() still gives an empty
  // text and the read counts as a success.
  ss << f.rdbuf();
  out = ss.str();
  return true;
}

bool loadSpr(const std::string& path, const Palette& shared, SprData& out, std::string& error) {
  std::string text;
  if (!readTextFile(path, text)) {
    error = path + ": cannot open";
    return false;
  }
  std::string why;
  if (!parseSpr(text, shared, out, why)) {
    // "line N: reason" -> "path:N: reason"
    error = why.rfind("line ", 0) == 0 ? path + ":" + why.substr(5) : path + ": " + why;
    return false;
  }
  return true;
}

}  // namespace fw
